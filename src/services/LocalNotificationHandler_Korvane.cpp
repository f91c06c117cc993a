/*
 * Turns trips to the background into a batch of dated notifications and takes the batch back on
 * return. Both directions go through bridge(), and the preferences string under kIdsKey links
 * them: scheduling appends each id, cancelling reads the string, cancels id by id and empties it.
 */
#include "services/LocalNotificationHandler_Korvane.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "services/KorvaneLibHandler_Korvane.h"

namespace {

// Null also when the handler exists but has no native functions, so callers need just this one
// test.
KorvaneLibHandler_Korvane* bridge() {
    auto* b = KorvaneLibHandler_Korvane::Instance;
    return b && b->nativeFunctionalities ? b : nullptr;
}

}  // namespace

void LocalNotificationHandler_Korvane::awake() { Instance = this; }

void LocalNotificationHandler_Korvane::onDestroy() {
    // An older component destroyed late must not clear a newer one's registration.
    if (Instance == this) Instance = nullptr;
}

void LocalNotificationHandler_Korvane::onApplicationPause(bool paused) {
    if (!bridge()) return;
    if (paused)
        ScheduleNotifications();
    else
        CancelNotifications();
}

void LocalNotificationHandler_Korvane::onApplicationQuit() {
    // A pause just before has set them already. Only for a player who turned them on:
    // a PC closes without a trip to the background, a phone always has one.
    if (!bridge() || runtime().paused() || !runtime().hasPreferences()) return;
    if (runtime().preferences().getInt(kSwitchKey, 0) == 1) ScheduleNotifications();
}

void LocalNotificationHandler_Korvane::remember(int id) {
    if (!runtime().hasPreferences()) return;
    auto& prefs = runtime().preferences();
    // Appends with a closing '#': "1001#" and id 1002 give "1001#1002#". CancelNotifications
    // relies on that separator.
    prefs.setString(kIdsKey, prefs.getString(kIdsKey, "") + std::to_string(id) + "#");
}

void LocalNotificationHandler_Korvane::ScheduleNotifications() {
    if (notificationTexts.empty()) return;
    const int days = static_cast<int>(notificationTexts.size());
    // With 3 texts this sets ids 1001 to 1003, due 1, 2 and 3 days from now. Day 2 is 172,800,000
    // milliseconds ahead.
    for (int day = 1; day <= days; ++day) {
        notificationId = kFirstId + day;
        remember(notificationId);
        // Each day draws its own text, so the same one can come up on several days.
        const std::string& text = notificationTexts[static_cast<std::size_t>(runtime().random().range(0, days))];
        if (auto* b = bridge())
            b->SetLocalNotification(notificationId, DaysToMilliSeconds(day), textInLanguage ? textInLanguage(text) : text);
    }
}

void LocalNotificationHandler_Korvane::ScheduleNotification(int day, const std::string& notificationText) {
    if (auto* b = bridge()) b->SetLocalNotification(currentNotification, DaysToMilliSeconds(day), notificationText);
}

void LocalNotificationHandler_Korvane::CancelNotifications() {
    if (!runtime().hasPreferences()) return;
    auto& prefs = runtime().preferences();
    const std::string ids = prefs.getString(kIdsKey, "");
    std::size_t from = 0;
    while (from < ids.size()) {
        std::size_t to = ids.find('#', from);
        // A last id without its '#' is still read, up to the end of the string.
        if (to == std::string::npos) to = ids.size();
        int id = 0;
        const char* first = ids.data() + from;
        const char* last = ids.data() + to;
        // A part that is not a whole integer is skipped.
        if (first != last) {
            auto [end, ec] = std::from_chars(first, last, id);
            // from_chars must succeed and use up the whole part: "12x" stops early and an id too
            // large for int reports an error, so neither is cancelled.
            if (ec == std::errc() && end == last)
                if (auto* b = bridge()) b->CancelNotification(id);
        }
        from = to + 1;
    }
    // Emptied once all parts were visited, so the next batch starts a fresh list.
    prefs.setString(kIdsKey, "");
}
