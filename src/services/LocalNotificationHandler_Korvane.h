#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Daily reminders while the player is away: going to the background schedules one
// notification for each of the following days (as many days as there are texts,
// ids 1000 + day), coming back cancels them all. The ids are kept under
// "NotificationIds" ("1001#1002#") so that a later run can cancel them too.
class LocalNotificationHandler_Korvane : public engine::Component {
public:
    static inline LocalNotificationHandler_Korvane* Instance = nullptr;
    static constexpr const char* kIdsKey = "NotificationIds";
    static constexpr int kFirstId = 1000;
    // The settings page's "Daily reminders" switch (1: on); a PC schedules nothing
    // while it is off, which it is until the player turns it on.
    static constexpr const char* kSwitchKey = "DailyReminders";

    std::vector<std::string> notificationTexts;
    // The player's language for a text at the moment the reminders are set (the texts
    // above are then the language table's keys); unset, the texts go out as they are.
    std::function<std::string(const std::string&)> textInLanguage;
    int notificationId = 0;
    std::vector<int> allNotifications;
    int currentNotification = 0;

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    // Closing the game is its last trip to the background: with the player's switch on,
    // the reminders are set then too.
    void onApplicationQuit() override;

    void ScheduleNotifications();
    void ScheduleNotification(int day, const std::string& notificationText);
    void CancelNotifications();

    static constexpr std::int64_t SecondsToMilliSeconds(std::int64_t s) { return s * 1000; }
    static constexpr std::int64_t MinutesToSeconds(std::int64_t m) { return m * 60; }
    static constexpr std::int64_t HoursToMinutes(std::int64_t h) { return h * 60; }
    static constexpr std::int64_t DaysToHours(std::int64_t d) { return d * 24; }
    static constexpr std::int64_t HoursToMilliSeconds(std::int64_t h) { return h * 3'600'000; }
    static constexpr std::int64_t DaysToMilliSeconds(std::int64_t d) { return d * 86'400'000; }

private:
    void remember(int id);
};
