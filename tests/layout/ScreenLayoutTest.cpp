#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "layout/LayoutCheck.h"
#include "render/XvfbDisplay.h"

// The game's main screens at a squarer, a wide and a phone-long screen, in a Latin,
// a CJK and a right-to-left language: nothing off the screen, no touch target over
// another, every text inside its box and readable on its panel.
namespace {

using layoutcheck::Screen;

struct Page {
    const char* name;
    std::string (*script)();
    std::vector<std::string> canvases;  // empty: all shown
    const char* under = "";             // a pop-up's path inside its canvas: judged alone
};

const Page kPages[] = {
    {"menu", layoutcheck::scripts::menu, {}},
    {"trainpage", layoutcheck::scripts::trainPage, {}},
    {"trainonsale", layoutcheck::scripts::trainOnSale, {}},
    {"hud", layoutcheck::scripts::levelHud, {}},
    {"pause", layoutcheck::scripts::pausePage, {"PausePopUp"}},
    {"completed", layoutcheck::scripts::completedLevel, {"LevelCompletePopUp"}},
    {"failed", layoutcheck::scripts::failedLevel, {"LevelCompletePopUp"}},
};
const std::pair<int, int> kSizes[] = {{1024, 768}, {1280, 720}, {1560, 720}};
const char* const kLanguages[] = {"english", "japanese", "arabic"};
const std::filesystem::path kKnown = std::filesystem::path(RAILWRIGHT_LAYOUT_DIR) / "known-faults.txt";

using Case = std::tuple<int, int, int>;  // page, size, language

class ScreenLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, IsWholeOnScreenAndReadable) {
    const auto [page, size, language] = GetParam();
    Screen screen;
    screen.name = kPages[page].name;
    screen.script = kPages[page].script();
    screen.width = kSizes[size].first;
    screen.height = kSizes[size].second;
    screen.language = kLanguages[language];
    screen.scope.canvases = kPages[page].canvases;
    for (const std::string& fault : layoutcheck::checkScreen(screen, kKnown)) ADD_FAILURE() << fault;
}

std::string nameOf(const char* page, int size, const char* language) {
    return std::string(page) + "_" + std::to_string(kSizes[size].first) + "x" + std::to_string(kSizes[size].second) +
           "_" + language;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const auto [page, size, language] = info.param;
    return nameOf(kPages[page].name, size, kLanguages[language]);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Combine(::testing::Range(0, 7), ::testing::Range(0, 3), ::testing::Range(0, 3)),
                         caseName);

// The service pages, in English, a long language and a right-to-left one.
const Page kServicePages[] = {
    {"login", layoutcheck::scripts::loginPage, {}},
    {"languageboard", layoutcheck::scripts::languageBoard, {"LanguageSelectionCanvas"}},
    {"languagelist", layoutcheck::scripts::languageList, {}, "LoginPageCanvas/LanguageDropdown/Dropdown List"},
    {"friends", layoutcheck::scripts::friendsPage, {}},
    {"achievements", layoutcheck::scripts::achievementsPage, {"AchievementsPage"}},
    {"leaderboard", layoutcheck::scripts::leaderboardPage, {"LeaderboardPage"}},
};
const char* const kServiceLanguages[] = {"english", "german", "arabic"};

class ServiceScreenLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ServiceScreenLayout, IsWholeOnScreenAndReadable) {
    const auto [page, size, language] = GetParam();
    Screen screen;
    screen.name = kServicePages[page].name;
    screen.script = kServicePages[page].script();
    screen.width = kSizes[size].first;
    screen.height = kSizes[size].second;
    screen.language = kServiceLanguages[language];
    screen.scope.canvases = kServicePages[page].canvases;
    screen.scope.under = kServicePages[page].under;
    for (const std::string& fault : layoutcheck::checkScreen(screen, kKnown)) ADD_FAILURE() << fault;
}

std::string serviceCaseName(const ::testing::TestParamInfo<Case>& info) {
    const auto [page, size, language] = info.param;
    return nameOf(kServicePages[page].name, size, kServiceLanguages[language]);
}

INSTANTIATE_TEST_SUITE_P(Screens, ServiceScreenLayout,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(0, 3), ::testing::Range(0, 3)),
                         serviceCaseName);

// The dump is the screenshot mode's too: the driving interface drawn by the renderer
// under Xvfb is laid out as the check wants it.
TEST(ScreenLayoutDrawn, TheDrivingInterfaceAsDrawnPassesTheCheck) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    Screen screen;
    screen.name = "hud";
    screen.width = 1560;
    screen.height = 720;
    screen.language = "arabic";
    screen.scene = "GreenIland_theme";  // past the opening shots, the first-run help up
    const layoutcheck::Run run = layoutcheck::runScreenshot(screen, 400);
    ASSERT_TRUE(run.ok) << run.error;
    int texts = 0;
    for (const auto& e : run.layout.elements) texts += e.isText && !e.ink.empty();
    EXPECT_GE(texts, 10) << "the drawn interface's texts are not in the dump";
    for (const std::string& fault :
         layoutcheck::unexpectedFaults(screen, layoutcheck::faultsOf(screen, run.layout), kKnown))
        ADD_FAILURE() << fault;
}

}  // namespace
