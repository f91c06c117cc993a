/*
 * Two lists, each a macro that applies its argument X to every entry, are the single source of the
 * key constants and of the kAll arrays. A game entry is one token that serves as both name and
 * key; a service entry pairs a name with a separate string, because its keys may hold spaces and
 * punctuation. Each namespace expands its list twice, so a constant and its array element cannot
 * drift apart. Adding a text means adding one X entry, whose position is also its place in kAll.
 * Notes inside a list must be block comments: a line comment would swallow the continued lines
 * after it.
 */
#pragma once

#include <array>
#include <string_view>

// Every key the game asks the language tables for, in one place: code names a text
// by the constant here, never by a string of its own, so the content test can check
// that each of them has its row.

// The game table ("MultiLanguage_train"): the game's own screens. Keys are lower case.
#define RAILWRIGHT_GAME_TEXTS(X)                                                                                     \
    /* main menu, settings, credits, exit pop-up, language list */                                                   \
    X(game_title)                                                                                                    \
    X(menu_tagline)                                                                                                  \
    X(button_play)                                                                                                   \
    X(menu_sign_in)                                                                                                  \
    X(menu_sign_out) X(settings_title) X(settings_hint) X(reminders_on) X(reminders_off) X(button_language)          \
        X(button_back) X(credits_title) X(credits_names) X(exit_question) X(exit_detail) X(button_play_on)           \
            X(button_exit) X(language_title) /* loading page */                                                      \
        X(loading_title) X(did_you_know) X(fact_1) X(fact_2) X(fact_3) X(fact_4) X(fact_5) X(fact_6) X(fact_7)       \
            X(fact_8) X(fact_9) X(fact_10) X(fact_10_evening) X(fact_11) X(fact_12) X(fact_13) /* train page */      \
        X(train_type) X(train_gauge) X(train_power) X(button_free_coins) X(button_buy) X(share_to_unlock)            \
            X(watch_videos) /* level: driving controls, tutorial, pause, quit, result pages and prompts */           \
        X(button_brake) X(button_ok) X(pause_title) X(button_resume) \
            X(button_retry) X(button_home) X(button_sound) X(quit_title) X(level_complete) X(button_next)            \
                X(share_title) X(button_share) X(button_no_thanks) X(rate_title) X(button_rate) X(button_later)      \
                    X(button_never) X(try_again) X(level_refused) /* level: read-outs, warnings, result figures, */ \
    X(power_readout) X(power_top_speed) X(warning_slow_down) X(warning_horn) X(first_run_help) X(level_number) X(result_xp)                \
        X(result_star_reward) X(result_bonus) X(result_damage) X(result_total_coins) X(button_double_bonus)          \
            X(button_coins_video) X(button_more_games) X(fail_crashed) X(fail_time_out) /* settings: 3D detail */    \
        X(detail_auto) X(detail_percent) /* station distance */ X(distance_metres) X(distance_kilometres)         \
            X(decimal_mark) X(thousands_separator) /* cross-promotion */                                                       \
        X(promo_play_free) \
    /* the tutorial's instructions */ \
    X(help_1) X(help_2) X(help_3) X(help_4) X(help_5) X(help_6) X(help_7) X(help_8) X(help_9) X(help_10) X(help_11) \
    X(help_12) X(help_13) X(help_14) \
    /* daily bonus, gifts and the studio's social buttons */ \
    X(daily_title) X(daily_day) X(daily_claim) X(daily_ready) X(daily_next) X(gifts_title) X(gifts_hint) \
    X(gift_facebook) X(gift_youtube) X(gift_instagram) X(gift_download) X(social_title) X(social_like) \
    X(social_subscribe) X(social_follow) X(social_for_coins) \
    /* game services: scores, achievements, player name, account button, cloud copy */                                   \
    X(scores_title) X(scores_none) X(achievements_title) X(achievement_locked) X(achievement_open_level)             \
        X(achievement_own_all_trains) X(achievement_collect_stars) X(achievement_finish_levels)                      \
            X(achievement_buy_train) X(achievement_share_train) X(achievement_own_trains) X(achievement_save_coins)  \
                X(player_name_prompt) X(button_account) X(cloud_copy_off)                                           \
                        X(cloud_copy_on) \
    /* the star-rating popup */ X(ratepop_title) X(ratepop_hint) X(button_submit) \
    /* the older front's rate and share pages */ X(legacy_reward) \
    /* the exit game page */ X(exitgame_try_another) X(exitgame_more_games) \
    /* the friends page */ X(friends_title) X(friends_login) X(friends_select_all) X(friends_ask) \
    X(friends_select_one) X(friends_not_available) X(friends_none) X(friends_send) X(friends_receive)

// The service table ("MultiLanguageData"): the studio service layer's texts, keyed
// by their English wording.
#define RAILWRIGHT_SERVICE_TEXTS(X)                                       \
    X(network_not_available, "Network Not Available")                     \
    X(internet_not_available, "Internet Not Available")                   \
    X(please_wait_ad_loading, "Please Wait Ad Loading")                   \
    X(coins_added, "Coins added successfully")                            \
    X(loading, "Loading")                                                 \
    X(wait, "Wait")                                                       \
    X(please_rate, "Please Rate this game")                               \
    X(rate_us, "Rate US")                                                 \
    X(thank_you_feedback, "Thank You for Your Feedback")                  \
    X(please_update, "Please Update The Game To Latest Version!!!")       \
    X(update, "Update")                                                   \
    X(share, "Share")                                                     \
    X(cancel, "Cancel")                                                   \
    X(later, "Later")                                                     \
    X(yes, "Yes")                                                         \
    X(no, "No")                                                           \
    X(ok, "Ok")                                                           \
    X(want_to_exit, "Do you want to exit?")                               \
    X(sure_to_exit, "Are you sure, Do you want to exit?")                 \
    X(sign_in, "Sign in")                                                 \
    X(sign_out, "Sign out")                                               \
    X(signed_out, "Sign Out Successfully")                                \
    X(guest, "Guest")                                                     \
    X(agree_privacy, "Please Agree Privacy Policy")                       \
    X(agree_user_agreement, "Please Agree User Agreement")                \
    X(privacy_policy, "Privacy Policy")                                   \
    X(user_agreement, "User Agreement")                                   \
    X(authentication_failed, "Authentication Failed")                     \
    X(authentication_not_done, "Authentication not done")                 \
    X(score_updated, "Score updated successfully")                        \
    X(achievement_unlocked, "Achievement unlocked successfully")          \
    X(no_ads, "No Ads")                                                   \
    X(thanks_for_installing, "Thank you for installing, You have earned") \
    X(download_and_get, "Download & get")                                 \
    X(choose_language, "Choose your language")                            \
    X(close, "Close")                                                     \
    X(notification_title, "Your train is waiting")                        \
    X(notification_message, "The next level is ready. Come back and drive!") \
    X(advert, "Advert")                                                   \
    X(skip, "Skip")                                                       \
    X(reward_in, "Reward in")                                             \
    X(reward_earned, "Reward earned") \
    X(reminder_platform, "Your train is waiting at the platform. Time for a run!") \
    X(reminder_signals, "The signals are green: come back and drive a level today.") \
    X(reminder_coins, "Coins are waiting on the line. Drive a level and collect them!") \
    X(cloud_copy_refused, "The cloud copy could not be read; this computer's game data is kept") \
    X(scores_set_aside, "Scores and achievements could not be read. A fresh record was started; the old file is kept as") \
    /* the login page, which follows the service layer's language board */ \
    X(login_title, "Welcome Aboard!") \
    X(login_guest, "Play as Guest") \
    X(login_facebook, "With Facebook") \
    X(login_twitter, "With Twitter") \
    X(login_agree_privacy, "I agree to the Privacy Policy") \
    X(login_agree_terms, "I agree to the User Agreement") \
    X(login_read, "Read") \
    X(language, "Language") \
    /* the login page's way to the friends page */ X(login_friends, "Friends") \
    /* the stand-in exit panel of a PC */                                  \
    X(exit_leaving_already, "Leaving already?")                           \
    X(exit_thanks_for_playing, "Thanks for playing! Rate the game, or play on.") \
    X(exit, "Exit")                                                       \
    X(play_on, "Play on")                                                 \
    /* the share sheet of a PC copies the link */                          \
    X(link_copied, "Link copied to the clipboard")

namespace gametext {
// The # operator turns the token into a string of the same spelling, so X(button_play) declares a
// constant button_play that holds "button_play". Renaming an entry therefore renames the key that
// is looked up, and the table row has to be renamed with it. Entries must be valid identifiers and
// not C++ keywords. Keep them lower case: languageSetup::getNsetText lowers its key before the
// lookup while getTxtFromXml takes it as given, so a key with a capital letter could be found by
// one and missed by the other. The constants point to string literals, which live as long as the
// program.
#define RAILWRIGHT_GAME_TEXT_CONSTANT(key) inline constexpr const char* key = #key;
// The macro is passed by name alone, and the list then sets that name before each bracketed entry,
// giving one declaration per text. The semicolon is part of the helper, so none follows here. An
// entry listed twice would define the same constant twice and stop the build. The helper is
// undefined straight after use because macros ignore namespaces and would otherwise reach every
// file that includes this header. The second expansion ends each element with a comma, which a
// braced list allows after the last one, and the array's type and length are deduced, so there is
// no count to update.
RAILWRIGHT_GAME_TEXTS(RAILWRIGHT_GAME_TEXT_CONSTANT)
#undef RAILWRIGHT_GAME_TEXT_CONSTANT

#define RAILWRIGHT_GAME_TEXT_NAME(key) std::string_view(#key),
inline constexpr std::array kAll{RAILWRIGHT_GAME_TEXTS(RAILWRIGHT_GAME_TEXT_NAME)};
#undef RAILWRIGHT_GAME_TEXT_NAME
}  // namespace gametext

namespace servicetext {
// Name and key are separate here: code writes servicetext::want_to_exit and gets "Do you want to
// exit?". The name can change together with its users and leave the table alone, but the key has
// to match its row exactly, since TextReader::load stores row.key unaltered in a hash map that
// tells capitals, spaces and marks apart. Changing the English wording of a key thus means
// changing the row as well. The key is already a literal, so it takes no # operator, which would
// put the quotes into the string. A comma inside a literal does not split the macro's arguments.
#define RAILWRIGHT_SERVICE_TEXT_CONSTANT(name, key) inline constexpr const char* name = key;
// As with the game list, a repeated name stops the build, but two names with the same key string
// would compile and put that key into kAll twice. The array holds the key strings and not the C++
// names, so a check that walks it compares what is really looked up. Keep the namespace in front
// when using these constants: exit would otherwise meet the C library function of that name, and
// kAll exists in gametext and languages too. The string views in kAll own nothing; they refer to
// literals and stay valid for the whole run.
RAILWRIGHT_SERVICE_TEXTS(RAILWRIGHT_SERVICE_TEXT_CONSTANT)
#undef RAILWRIGHT_SERVICE_TEXT_CONSTANT

#define RAILWRIGHT_SERVICE_TEXT_KEY(name, key) std::string_view(key),
inline constexpr std::array kAll{RAILWRIGHT_SERVICE_TEXTS(RAILWRIGHT_SERVICE_TEXT_KEY)};
#undef RAILWRIGHT_SERVICE_TEXT_KEY
}  // namespace servicetext
