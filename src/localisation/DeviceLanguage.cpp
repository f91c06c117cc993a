/*
 * Picks the first locale setting that is not empty, cuts it to its lower-case language code and
 * looks that up in languages::kAll.
 */
#include "localisation/DeviceLanguage.h"

#include <cstdlib>

#include "localisation/Languages.h"

std::string languageNameFromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // "fr_FR.UTF-8@euro": the language code is everything before the territory,
    // the code set and the modifier.
    locale = locale.substr(0, locale.find_first_of("_.@-"));
    const std::string code = languages::lowerCase(locale);
    // "C.UTF-8" has been cut to "c" by now, so it reads as English too.
    if (code.empty() || code == "c" || code == "posix") return "english";
    for (const auto& l : languages::kAll)
        if (l.code == code) return std::string(l.name);
    return code;
}

std::string deviceLanguageName() {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        // getenv returns null for an unset variable, and a string_view must not be built from
        // null.
        return std::string_view(v ? v : "");
    };
    return languageNameFromLocale(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}
