#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// Reports a moment of play (a "page", optionally with its level number) to both
// analytics services at once: the social network's app events and the attribution
// service. The hub forwards every report here. Lives with the hub for the whole run.
class AnalyticsHandler_Korvane : public engine::Component {
public:
    enum class Page {
        Menu_Page,
        Game_Page,
        LC_page,
        LF_page,
        Pause_To_Home,
        Revive_Clicked,
        Revive_Success,
        KorvaneAd_Clicked,
        Level_Completed,
        Level_Failed,
        None,
    };

    static inline AnalyticsHandler_Korvane* Instance = nullptr;

    Page ReachedPage = Page::None;

    // The event name a page is sent under: the enumerator's own name.
    static std::string_view PageName(Page page);

    void awake() override;
    void onDestroy() override;

    void SetReachedPage(Page page);
    void SetReachedPage(const std::string& page);
    void SetReachedPage(Page page, int levelNo);
    void SetReachedPage(const std::string& page, int levelNo);
};
