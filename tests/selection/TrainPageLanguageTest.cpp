#include <gtest/gtest.h>

#include "TrainPageFixture.h"
#include "localisation/LanguageHub.h"
#include "localisation/languageSetup.h"

// The train page speaks the player's language: its captions and the videos-left line
// come from the language table.
namespace {

struct InLanguage {
    explicit InLanguage(const char* name) {
        languageSetup::Reset();
        languageSetup::deviceLanguage = [] { return std::string("english"); };
        languageSetup::RunLanguage = name;
    }
    ~InLanguage() {
        languageSetup::deviceLanguage = nullptr;
        languageSetup::Reset();
    }
};

std::string textOf(TrainPage& p, const std::string& name) {
    engine::GameObject* o = p.object(name);
    if (!o) return "<no " + name + ">";
    if (auto* t = o->getComponent<engine::Text>()) return t->text();
    if (engine::GameObject* label = o->findChild("Label"))
        if (auto* t = label->getComponent<engine::Text>()) return t->text();
    return "<no text>";
}

TEST(TrainPageLanguage, CaptionsAndTheVideoLineFollowTheChosenLanguage) {
    struct Case {
        const char* language;
        const char *gauge, *buy, *freeCoins, *play, *videos;
    };
    for (const Case& c : {Case{"english", "GAUGE", "BUY", "+500 FREE", "PLAY", "Watch 10 Videos to Unlock"},
                          Case{"french", "ÉCARTEMENT", "ACHETER", "+500 GRATUITS", "JOUER",
                               "Regardez 10 vidéos pour débloquer"}}) {
        SCOPED_TRACE(c.language);
        InLanguage language(c.language);
        // The language object is made before the page, as the program makes it at start.
        TrainPage page([&](engine::Preferences&) {}, false);
        createLanguageHub(page.runtime);
        page.runtime.loadScene("TrainSelection");
        page.run(1.2f);
        EXPECT_EQ(textOf(page, "TrainGaugeTitle"), c.gauge);
        EXPECT_EQ(textOf(page, "freeCash"), c.freeCoins);
        EXPECT_EQ(textOf(page, "Play"), c.play);
        // The third train is on sale, for coins or ten videos.
        page.press("Next");
        page.press("Next");
        EXPECT_EQ(textOf(page, "BuyText"), c.buy);
        EXPECT_EQ(textOf(page, "VideoText"), c.videos);
    }
}

}  // namespace
