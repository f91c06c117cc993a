#include <gtest/gtest.h>

#include <string>

#include "LevelSceneRun.h"
#include "localisation/LanguageHub.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"
#include "level/StationDistance.h"
#include "state/LevelData.h"

// The level's words come from the game table in the player's language, follow a
// change of language at once, and keep the numbers written into them.
namespace {

// The text of `child` (or of its label) under the top object `panel`, shown or not.
std::string textUnder(LevelSceneRun& run, const std::string& panel, const std::string& child) {
    engine::GameObject* top = run.runtime.scene().find(panel, true);
    engine::GameObject* o = top ? top->findInDescendants(child) : nullptr;
    if (!o) return "<no " + panel + "/" + child + ">";
    if (auto* t = o->getComponent<engine::Text>()) return t->text();
    if (engine::GameObject* label = o->findChild("Label"))
        if (auto* t = label->getComponent<engine::Text>()) return t->text();
    return "<no text>";
}

std::string inLanguage(const char* key, const std::string& value = {}) {
    std::string t = languageSetup::getTxtFromXml(key);
    for (char& c : t)
        if (c == '_') c = '\n';
    return fillIn(t, value);
}

TEST(LevelLanguage, TheLevelsWordsFollowTheLanguageAndKeepTheirNumbers) {
    LevelSceneRun run(4);
    ASSERT_TRUE(run.playing());
    // The run's language owner arrives with the level up: every text must follow it.
    createLanguageHub(run.runtime);
    run.tick();
    ASSERT_NE(languageSetup::langObj, nullptr);

    struct Shown {
        const char* panel;
        const char* child;
        const char* key;
        const char* value;
    };
    const Shown shown[] = {
        {"GamePlayUICanvas", "PowerText", gametext::power_readout, "0"},
        {"HelpCanvas", "HelpText", gametext::first_run_help, ""},
        {"PausePopUp", "Title", gametext::pause_title, ""},
        {"PausePopUp", "Resume", gametext::button_resume, ""},
        {"ExitPopUp", "PlayOn", gametext::button_play_on, ""},
    };
    for (const char* language : {"german", "japanese", "arabic", "english"}) {
        SCOPED_TRACE(language);
        languageSetup::langObj->setLanguage(language);
        run.tick();
        for (const Shown& s : shown) {
            const std::string expected = inLanguage(s.key, s.value);
            ASSERT_FALSE(expected.empty()) << s.key;
            EXPECT_EQ(textUnder(run, s.panel, s.child), expected) << s.panel << "/" << s.child;
        }
        if (languageSetup::CurrentlangIndex != 0) {
            EXPECT_NE(textUnder(run, "PausePopUp", "Title"), languageSetup::getEnglishTxtFromXml(gametext::pause_title));
        }
    }

    // The result page (asleep while hidden) wakes in the language of the moment and
    // writes the level's number into its line; a language chosen after that keeps it.
    languageSetup::langObj->setLanguage("russian");
    run.level()._scrLevelData->mi_NoOfStops = 1;
    run.level().OnStationStop();
    run.run(12.0f);
    EXPECT_EQ(run.text("LF_LevelNo"), inLanguage(gametext::level_number, "4"));
    EXPECT_EQ(run.text("LF_Title"), inLanguage(gametext::level_complete));
    EXPECT_EQ(run.text("StarRewardLabel"), inLanguage(gametext::result_star_reward));
    EXPECT_EQ(run.text("XReward"), inLanguage(gametext::button_double_bonus));
    languageSetup::langObj->setLanguage("english");
    run.tick();
    EXPECT_EQ(run.text("LF_LevelNo"), "LEVEL 4");
    languageSetup::Reset();
}

}  // namespace

namespace {

TEST(LevelLanguage, TheStationDistanceIsWrittenTheLanguagesWay) {
    struct Case {
        int language;
        float metres;
        const char* shown;
    };
    for (const Case& c : {Case{0, 1234.0f, "1.2 km"}, Case{7, 1234.0f, "1,2 km"}, Case{6, 346.0f, "350 \u043c"},
                          Case{10, 1234.0f, "1.2\u516c\u91cc"}}) {
        languageSetup::Reset();
        languageSetup::CurrentlangIndex = c.language;
        EXPECT_EQ(StationDistance::Format(c.metres), c.shown) << c.language;
    }
    languageSetup::Reset();
}

}  // namespace
