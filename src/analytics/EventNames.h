#pragma once

#include <array>
#include <string_view>

// Every name the game reports to the analytics services, in one table: the pages and
// moments of play (AnalyticsHandler_Korvane::Page, in its order, sent under the
// enumerator's own name) and the rating popup's free-text pages. Code names an event
// by a constant here, never by a string of its own.
namespace eventnames {

inline constexpr std::array<std::string_view, 11> kPages{
    "Menu_Page",       "Game_Page",      "LC_page",           "LF_page",         "Pause_To_Home", "Revive_Clicked",
    "Revive_Success",  "KorvaneAd_Clicked", "Level_Completed", "Level_Failed",    "None",
};

inline constexpr std::string_view kRateButton = "New_RatePop_Rate_Button_Clicked";
inline constexpr std::string_view kThankYouButton = "New_RatePop_Thankyou_Button_Clicked";
inline constexpr std::string_view kLaterButton = "New_RatePop_later_Button_Clicked";
inline constexpr std::array<std::string_view, 3> kRatingPopup{kRateButton, kThankYouButton, kLaterButton};

}  // namespace eventnames
