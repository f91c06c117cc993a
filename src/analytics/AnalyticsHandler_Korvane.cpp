/*
 * Turns a page into its event name and hands it to two analytics singletons. The Page overloads
 * only look up the name; the string overloads do the sending and skip a service whose Instance is
 * null, while the other still gets the event.
 */
#include "analytics/AnalyticsHandler_Korvane.h"

#include "analytics/AppsFlyerHandler.h"
#include "analytics/EventNames.h"
#include "facebook/FacebookHandler_Korvane.h"

std::string_view AnalyticsHandler_Korvane::PageName(Page page) {
    // The enum value is the index into kPages, so both must keep one order: LC_page is 2 and gives
    // "LC_page". A value past the table gives its last entry, "None".
    const auto index = static_cast<std::size_t>(page);
    return index < eventnames::kPages.size() ? eventnames::kPages[index] : eventnames::kPages.back();
}

void AnalyticsHandler_Korvane::awake() { Instance = this; }

void AnalyticsHandler_Korvane::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AnalyticsHandler_Korvane::SetReachedPage(Page page) { SetReachedPage(std::string(PageName(page))); }

void AnalyticsHandler_Korvane::SetReachedPage(Page page, int levelNo) {
    SetReachedPage(std::string(PageName(page)), levelNo);
}

void AnalyticsHandler_Korvane::SetReachedPage(const std::string& page) {
    if (FacebookHandler_Korvane::Instance) FacebookHandler_Korvane::Instance->LogEvent(page);
    if (AppsFlyerHandler::Instance) AppsFlyerHandler::Instance->trackEvent(page, {{page, "Korvane"}});
}

void AnalyticsHandler_Korvane::SetReachedPage(const std::string& page, int levelNo) {
    if (FacebookHandler_Korvane::Instance) FacebookHandler_Korvane::Instance->LogEvent(page, levelNo);
    if (AppsFlyerHandler::Instance) AppsFlyerHandler::Instance->trackEvent(page, {{page, std::to_string(levelNo)}});
}
