#pragma once

#include <string>
#include <string_view>

// The device's system language as a lower-case English name ("french", "arabic"),
// the way a phone reports it. On a desktop it comes from the locale the game runs
// under: LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not empty.
// "C", "POSIX" and no locale at all read as "english"; a language the game does not
// know comes back as its code ("sv"), which the tables then do not find.
std::string languageNameFromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
std::string deviceLanguageName();
