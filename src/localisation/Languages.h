#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The twelve languages of the game, in the order of every per-language array and of
// the game table's header: 0 English ... 11 Arabic.
namespace languages {

inline constexpr int kCount = 12;
inline constexpr int kEnglish = 0;
inline constexpr int kRussian = 6;
inline constexpr int kArabic = 11;

struct Language {
    std::string_view name;     // the English name, as the device reports it, lower case
    std::string_view caption;  // the language's own name in its own script
    std::string_view code;     // ISO 639-1, as in a locale ("fr_FR.UTF-8")
    std::string_view tag;      // what the text layer is told ("ja", "zh-CN", ...)
};

inline constexpr std::array<Language, kCount> kAll{{
    {"english", "English", "en", "en"},
    {"french", "Fran\u00e7ais", "fr", "fr"},
    {"spanish", "Espa\u00f1ol", "es", "es"},
    {"portuguese", "Portugu\u00eas", "pt", "pt"},
    {"italian", "Italiano", "it", "it"},
    {"dutch", "Nederlands", "nl", "nl"},
    {"russian", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439", "ru", "ru"},
    {"german", "Deutsch", "de", "de"},
    {"korean", "\ud55c\uad6d\uc5b4", "ko", "ko"},
    {"japanese", "\u65e5\u672c\u8a9e", "ja", "ja"},
    {"chinese", "\u4e2d\u6587", "zh", "zh-CN"},
    {"arabic", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629", "ar", "ar"},
}};

// Position of a language by its English name, any case; empty when the game has
// no such language.
std::optional<int> indexOf(std::string_view name);

// ASCII case changes, for language names and table keys.
std::string lowerCase(std::string_view s);
std::string upperCase(std::string_view s);

// Clamps an index into the twelve (anything else reads as English).
inline int clamp(int index) { return index >= 0 && index < kCount ? index : kEnglish; }

}  // namespace languages
