#include <gtest/gtest.h>

#include <string>

#include "LevelSceneRun.h"
#include "localisation/LanguageHub.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"
#include "level/GamePlayManager.h"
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

// The tutorial's instructions as the level shows them: from the game table, in the
// player's language, mended where the old wording was broken, and following a change
// of language while a step is up.
TEST(LevelLanguage, TheTutorialSpeaksThePlayersLanguage) {
    LevelSceneRun run(4);
    ASSERT_TRUE(run.playing());
    createLanguageHub(run.runtime);
    run.tick();
    ASSERT_NE(languageSetup::langObj, nullptr);
    using I = e_INSTRUCTION_STATE;
    struct Case {
        const char* language;
        I step;
        const char* shown;
    };
    const Case cases[] = {
        {"german", I::SpeedLimit, "Achte auf die Geschwindigkeitsbegrenzung und fahre verantwortungsvoll."},
        {"german", I::Signals,
         "Achte genau auf die Signale und bremse rechtzeitig, um Zusammenst\u00f6\u00dfe mit anderen Z\u00fcgen zu "
         "vermeiden."},
        {"dutch", I::XpPoints, "Hier zie je je XP!"},
        {"japanese", I::Horn, "\u8e0f\u5207\u3067\u3053\u308c\u3092\u4f7f\u3063\u3066\u8b66\u7b1b\u3092\u9cf4\u3089"
                              "\u3059\u3068250XP\u304c\u3082\u3089\u3048\u307e\u3059\u3002"},
        {"arabic", I::Reverse,
         "\u200f\u0627\u0633\u062a\u062e\u062f\u0645 \u0647\u0630\u0627 \u0627\u0644\u0632\u0631 "
         "\u0644\u0644\u062a\u062d\u0631\u0643 \u0625\u0644\u0649 \u0627\u0644\u0623\u0645\u0627\u0645 "
         "\u0623\u0648 \u0625\u0644\u0649 \u0627\u0644\u062e\u0644\u0641."},
        {"english", I::TimeForLevels, "Reach the destination before you run out\nof time."},
    };
    for (const Case& c : cases) {
        languageSetup::langObj->setLanguage(c.language);
        run.level().ChangeInstructionState(c.step);
        run.tick();
        EXPECT_EQ(textUnder(run, "TutorialCanvas", "InstructionText"), c.shown) << c.language;
    }
    // A step on screen follows the language chosen while it is up.
    languageSetup::langObj->setLanguage("french");
    run.tick();
    EXPECT_EQ(textUnder(run, "TutorialCanvas", "InstructionText"),
              "Atteignez la destination avant la fin du temps imparti.");
    run.level().ChangeInstructionState(I::NoInstruction);
    run.tick();
    EXPECT_EQ(textUnder(run, "TutorialCanvas", "InstructionText"), "");
    languageSetup::langObj->setLanguage("english");
    languageSetup::Reset();
}

TEST(LevelLanguage, TheStationDistanceIsWrittenTheLanguagesWay) {
    struct Case {
        int language;
        float metres;
        const char* shown;
    };
    // Thousands grouped as each language groups them; the decimal mark likewise.
    for (const Case& c : {Case{0, 1234.0f, "1,230 m"}, Case{7, 1234.0f, "1.230 m"}, Case{1, 1234.0f, "1\u202f230 m"},
                          Case{6, 4321.0f, "4\u00a0320 \u043c"}, Case{9, 1234.0f, "1,230m"}, Case{7, 12340.0f, "12,3 km"},
                          Case{10, 12340.0f, "12.3\u516c\u91cc"}, Case{6, 346.0f, "350 \u043c"}}) {
        languageSetup::Reset();
        languageSetup::CurrentlangIndex = c.language;
        EXPECT_EQ(StationDistance::Format(c.metres), c.shown) << c.language;
    }
    languageSetup::Reset();
}

}  // namespace
