/*
 * Plays touches and the Back key into a small scene and checks which button name the page of the
 * current scene is given. A touch is queued with feedTouch and handled on the next tick, where
 * GUIClickEvent looks for a hit among the images it gathered when last activated; the name then
 * goes through ClickEventManager to a RecordingPage. Buttons are therefore made and changed before
 * the click component is attached, unless a test is about late changes. The page registry and the
 * current scene are static state that FrontendTestScene sets up, so two scenes must not be alive
 * at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendTestScene.h"
#include "frontend/GUIClickEvent.h"

namespace {

using engine::GameObject;

std::vector<std::string> none() { return {}; }
std::vector<std::string> only(const std::string& name) { return {name}; }

// Two buttons overlapping over (150..200, 150..200): "Under" at z 0 and "Top" at z 5,
// "Top" made first so that hierarchy order alone would favour "Under".
struct Overlap : FrontendTestScene {
    GameObject* top;
    GameObject* under;
    GUIClickEvent* clicks;
    Overlap(const std::function<void(Overlap&)>& change = {}) {
        top = &button("Top", {100, 100}, {100, 100}, 5.0f);
        under = &button("Under", {150, 150}, {100, 100}, 0.0f);
        // The change has to run before GUIClickEvent is attached, because a button added
        // afterwards would not be among its gathered images. An empty function skips the step.
        if (change) change(*this);
        clicks = &canvas->createChild("Clicks").addComponent<GUIClickEvent>();
    }
};

TEST(ClickPipeline, ReleaseHitTestPicksTheNameThePageReceives) {
    struct Case {
        const char* what;
        std::function<void(Overlap&)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"greater z wins over hierarchy order", {}, only("Top")},
        {"equal z: the first collected",
         [](Overlap& s) {
             // Raises "Under" from z 0 to the 5 that "Top" has and leaves x and y alone, so depth
             // no longer decides and the tie goes to the button made first.
             s.under->transform().setLocalPosition({150, 150, 5});
         },
         only("Top")},
        {"alpha 0 on top is never clicked", [](Overlap& s) { s.top->getComponent<engine::Image>()->setAlpha(0); },
         only("Under")},
        {"disabled image on top", [](Overlap& s) { s.top->getComponent<engine::Image>()->setEnabled(false); },
         only("Under")},
        {"inactive object on top", [](Overlap& s) { s.top->setActive(false); }, only("Under")},
        {"inactive parent",
         [](Overlap& s) {
             // "Inner" spans 150..250 at z 9 and would beat "Top" at 5. Its own active flag stays
             // on and only the parent is switched off, so a check of that flag alone would fail
             // this case.
             GameObject& panel = s.canvas->createChild("Panel");
             s.button("Inner", {150, 150}, {100, 100}, 9.0f, &panel);
             panel.setActive(false);
         },
         only("Top")},
        {"\"NotUi\" never clicks", [](Overlap& s) { s.top->setTag("NotUi"); }, only("Under")},
        {"\"BG\" never clicks", [](Overlap& s) { s.top->setTag("BG"); }, only("Under")},
        {"invisible layer takes no part", [](Overlap& s) { s.top->setLayer(31); }, only("Under")},
        {"only backgrounds: no name",
         [](Overlap& s) {
             s.top->setTag("BG");
             s.under->setTag("BG");
         },
         none()},
        {"a \"MoreGames\" name is never delivered", [](Overlap& s) { s.top->setName("BtnMoreGames2"); }, none()},
        {"under a switched-off canvas",
         [](Overlap& s) {
             GameObject& popup = s.canvas->createChild("Popup");
             // The canvas component is off while its object stays active. "Hidden" thus has an
             // active parent, an enabled image and the highest z, and the disabled canvas alone
             // must rule it out.
             popup.addComponent<engine::Canvas>().setEnabled(false);
             s.button("Hidden", {150, 150}, {100, 100}, 9.0f, &popup);
         },
         only("Top")},
    };
    for (const Case& c : cases) {
        Overlap scene(c.change);
        // (175, 175) lies inside both buttons, 100..200 for "Top" and 150..250 for "Under". In the
        // "BtnMoreGames2" case the renamed button still takes the hit and its name is then
        // dropped, so the click does not fall through to "Under".
        scene.tap({175, 175});
        EXPECT_EQ(scene.menu.names, c.expected) << c.what;
    }
}

// A release clicks only the button the finger went down on: a finger held on one
// control while a page opens under it, or slid onto another button, presses nothing.
TEST(ClickPipeline, AReleaseClicksOnlyTheButtonItWasPressedOn) {
    struct Case {
        const char* what;
        glm::vec2 down, up;
        bool pageOpensBetween;
        std::vector<std::string> expected;
    };
    // (120, 120) lies in "Top" alone and (230, 230) in "Under" alone. The page of the last case
    // puts "NextLevel" over 100..200 at z 9, so the release meets a different button from the
    // press although the finger has not moved.
    const Case cases[] = {
        {"down and up on the same button", {120, 120}, {130, 130}, false, only("Top")},
        {"slid from one button onto another", {120, 120}, {230, 230}, false, none()},
        {"held while a page opens under the finger", {120, 120}, {120, 120}, true, none()},
    };
    for (const Case& c : cases) {
        Overlap scene;
        scene.ui.feedTouch({3, engine::UiTouch::Phase::Began, c.down});
        scene.frame();
        if (c.pageOpensBetween) scene.button("NextLevel", {100, 100}, {100, 100}, 9.0f);
        // Switching the component off and on gathers the images again while the finger is still
        // down. It happens in all three cases, so the first also shows that the remembered press
        // survives it.
        scene.clicks->setEnabled(false);  // the page's button joins the candidates
        scene.clicks->setEnabled(true);
        scene.ui.feedTouch({3, engine::UiTouch::Phase::Ended, c.up});
        scene.frame();
        EXPECT_EQ(scene.menu.names, c.expected) << c.what;
    }
    Overlap scene;  // a second finger's press does not stand for the first's
    scene.ui.feedTouch({1, engine::UiTouch::Phase::Began, {230, 230}});
    scene.ui.feedTouch({2, engine::UiTouch::Phase::Began, {120, 120}});
    scene.frame();
    // Finger 1 went down on "Under" and lifts over "Top", which finger 2 is still holding. A press
    // remembered without its finger number would count this as a click on "Top".
    scene.ui.feedTouch({1, engine::UiTouch::Phase::Ended, {120, 120}});
    scene.frame();
    EXPECT_EQ(scene.menu.names, none());
}

TEST(ClickPipeline, RectanglesAreTestedOnWholePixels) {
    // Edges at 100.4 and 200.4 become 100 and 200; the right edge is outside.
    struct Case {
        glm::vec2 at;
        bool clicked;
    };
    // 100.1 hits although it is left of the unrounded edge at 100.4, and 200.2 misses although it
    // is short of 200.4. 199.9 is still inside, so the touch itself is not rounded up to 200.
    const Case cases[] = {{{100.1f, 150}, true}, {{199.9f, 150}, true}, {{200.2f, 150}, false}, {{99.9f, 150}, false}};
    for (const Case& c : cases) {
        FrontendTestScene scene;
        scene.button("Edge", {100.4f, 100.0f});
        scene.canvas->createChild("Clicks").addComponent<GUIClickEvent>();
        scene.tap(c.at);
        EXPECT_EQ(scene.menu.names, c.clicked ? only("Edge") : none()) << c.at.x;
    }
}

TEST(ClickPipeline, ImagesAddedAfterActivationCountFromTheNextActivation) {
    FrontendTestScene scene;
    // Attached before the button exists, so "Late" is not gathered and the first tap gives
    // nothing.
    auto& clicks = scene.canvas->createChild("Clicks").addComponent<GUIClickEvent>();
    scene.button("Late", {0, 0});
    scene.tap({50, 50});
    EXPECT_TRUE(scene.menu.names.empty());
    // Toggling the whole object makes the component gather anew, just as switching the component
    // itself off and on does in the release test.
    clicks.gameObject().setActive(false);
    clicks.gameObject().setActive(true);
    scene.tap({50, 50});
    EXPECT_EQ(scene.menu.names, only("Late"));
}

TEST(ClickPipeline, DestroyedImagesAreSkipped) {
    FrontendTestScene scene;
    GameObject& gone = scene.button("Gone", {0, 0}, {100, 100}, 5.0f);
    scene.button("Stays", {0, 0});
    scene.canvas->createChild("Clicks").addComponent<GUIClickEvent>();
    scene.runtime.destroy(gone);
    // "Gone" was gathered at z 5, above "Stays" at 0, so it would win if it still counted. The
    // component now has to pass over it and go on to the next image.
    scene.frame();
    scene.tap({50, 50});
    EXPECT_EQ(scene.menu.names, only("Stays"));
}

TEST(ClickEventManager, RoutesToThePageOfTheCurrentScene) {
    FrontendTestScene scene;
    struct Case {
        eCURRENT_SCENE current;
        RecordingPage* receiver;
    };
    // A null receiver equals none of the four pages, so the last row expects that nobody hears the
    // name, even though a page is registered for LevelSelection below.
    const Case cases[] = {{eCURRENT_SCENE::Menu, &scene.menu},
                          {eCURRENT_SCENE::TrainSelection, &scene.trainSelection},
                          {eCURRENT_SCENE::GamePlay, &scene.level},
                          {eCURRENT_SCENE::LevelSelection, nullptr}};
    RecordingPage levelSelection;
    ClickEventManager::RegisterPage(eCURRENT_SCENE::LevelSelection, levelSelection);
    for (const Case& c : cases) {
        // The pages live through all the rows, so names from the row before have to go first.
        for (RecordingPage* p : {&scene.menu, &scene.trainSelection, &scene.level, &levelSelection}) p->names.clear();
        GlobalVariables::mCurrentScene = c.current;
        ClickEventManager::CheckGUIClick(std::string("Play"));
        for (RecordingPage* p : {&scene.menu, &scene.trainSelection, &scene.level, &levelSelection})
            EXPECT_EQ(p->names, p == c.receiver ? only("Play") : none()) << static_cast<int>(c.current);
    }
}

TEST(ClickEventManager, DropsMissingAndMoreGamesNamesAndSurvivesMissingPages) {
    FrontendTestScene scene;
    // The text is matched anywhere in the name: alone, at the end and at the start.
    for (const char* dropped : {"MoreGames", "btnMoreGames", "MoreGames_1"})
        ClickEventManager::CheckGUIClick(std::string(dropped));
    ClickEventManager::CheckGUIClick(std::nullopt);
    ClickEventManager::CheckGUIClick(std::string("moregames"));  // case matters
    EXPECT_EQ(scene.menu.names, only("moregames"));

    // A page that goes after its successor registered leaves the successor in place.
    RecordingPage successor;
    ClickEventManager::RegisterPage(eCURRENT_SCENE::Menu, successor);
    // The call names the page as well as the scene. The menu page is no longer the one registered,
    // so nothing is removed; without that comparison an old page closing late would silence the
    // new one.
    ClickEventManager::UnregisterPage(eCURRENT_SCENE::Menu, scene.menu);
    ClickEventManager::CheckGUIClick(std::string("Play"));
    EXPECT_EQ(successor.names, only("Play"));
    ClickEventManager::UnregisterPage(eCURRENT_SCENE::Menu, successor);
    ClickEventManager::CheckGUIClick(std::string("Play"));  // nobody listening: nothing happens
    EXPECT_EQ(successor.names, only("Play"));
}

// The sound output outlives the scene (a base is made first and goes last).
struct SoundOutput {
    engine::SilentAudioDevice audio;
};

// A scene with the highlight, the press sound and one button, marked per case.
struct PressScene : SoundOutput, FrontendTestScene {
    engine::Image* highlight;
    GameObject* target;
    GUIClickEvent* clicks;
    // The component is handed neither the highlight nor the sound source and has to find them
    // itself, so both are put into the scene before it is attached.
    PressScene(const std::function<void(GameObject&)>& mark, bool popup = false) {
        runtime.setAudio(&audio);
        GameObject& h = button("SelectionEffect", {0, 0}, {10, 10}, 0.0f);
        highlight = h.getComponent<engine::Image>();
        // Starts dark, so a highlight that is lit after a press was lit by that press.
        highlight->setEnabled(false);
        auto& sound = canvas->createChild("AudioEffect").addComponent<engine::AudioSource>();
        // 8000 silent samples at 8000 a second on one channel last one second, far longer than the
        // 1/60 s frames of a press and a release.
        sound.setClip(std::make_shared<engine::AudioClip>("press", 8000, 1, std::vector<std::int16_t>(8000, 0)));
        target = &button("Button", {300, 300});
        if (mark) mark(*target);
        GameObject& holder = canvas->createChild("Clicks");
        clicks = &holder.addComponent<GUIClickEvent>();
        // Setting the flag after attaching is still in time, because no frame has run yet.
        clicks->popupEffect = popup;
    }
    void press(glm::vec2 at) {
        ui.feedTouch({1, engine::UiTouch::Phase::Began, at});
        frame();
    }
    void release(glm::vec2 at) {
        ui.feedTouch({1, engine::UiTouch::Phase::Ended, at});
        frame();
    }
};

TEST(ClickPipeline, PressLightsTheButtonAndPlaysTheSoundByItsMarks) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> mark;
        bool lit, sound, clicked;
    };
    // The button covers 300..400, so (350, 350) is its middle. Light, sound and click are
    // separate: "NotUi" gives up the click alone, "ButtonWithNoTouchEffect" the light alone, while
    // "Blood" and "BOARD" lose light and sound but still click.
    const Case cases[] = {
        {"plain button", {}, true, true, true},
        {"\"NotUi\" lights but never clicks", [](GameObject& o) { o.setTag("NotUi"); }, true, true, false},
        {"\"Blood\" clicks unlit", [](GameObject& o) { o.setTag("Blood"); }, false, false, true},
        {"\"BOARD\" clicks unlit", [](GameObject& o) { o.setName("BOARD"); }, false, false, true},
        {"no touch effect: sound and click, no light", [](GameObject& o) { o.setTag("ButtonWithNoTouchEffect"); },
         false, true, true},
        {"\"BG\" does nothing", [](GameObject& o) { o.setTag("BG"); }, false, false, false},
        {"alpha 0 does nothing", [](GameObject& o) { o.getComponent<engine::Image>()->setAlpha(0); }, false, false,
         false},
    };
    for (const Case& c : cases) {
        PressScene scene(c.mark);
        scene.press({350, 350});
        EXPECT_EQ(scene.highlight->enabled(), c.lit) << c.what;
        if (c.lit) {
            // Lighting makes the highlight a child of the pressed button, so the position below is
            // measured from that button: no offset in x and y, 10 along z.
            EXPECT_EQ(scene.highlight->gameObject().parent(), scene.target) << c.what;
            EXPECT_EQ(scene.highlight->transform().localPosition(), glm::vec3(0, 0, 10)) << c.what;
        }
        EXPECT_EQ(scene.audio.started().size(), c.sound ? 1u : 0u) << c.what;
        scene.release({350, 350});
        // Checked for the unlit cases too: after a release the highlight is off and under the
        // canvas whether or not the press had moved it. Left under the button, it would vanish
        // whenever that button was made inactive.
        EXPECT_FALSE(scene.highlight->enabled()) << c.what;
        EXPECT_EQ(scene.highlight->gameObject().parent(), scene.canvas) << c.what;
        EXPECT_EQ(scene.menu.names, c.clicked ? only(scene.target->name()) : none()) << c.what;
    }
}

TEST(ClickPipeline, PressSoundIsNotRestartedWhileItPlays) {
    PressScene scene({});
    scene.press({350, 350});
    scene.release({350, 350});
    scene.press({350, 350});  // the one-second clip is still sounding
    EXPECT_EQ(scene.audio.started().size(), 1u);
}

TEST(ClickPipeline, ScaleVariantOfTheHighlight) {
    PressScene scene({}, true);
    scene.press({350, 350});
    engine::Transform& ref = scene.highlight->transform();
    // In this variant the press shows the highlight by setting its x and y scale to 0.2; z stays
    // 1.
    EXPECT_EQ(ref.localScale(), glm::vec3(0.2f, 0.2f, 1.0f));
    EXPECT_EQ(scene.highlight->gameObject().parent(), scene.target);
    EXPECT_FALSE(scene.highlight->enabled());  // the scale shows it, not the switch
    scene.release({350, 350});
    // Shrunk to almost nothing rather than to zero, which keeps the transform invertible.
    EXPECT_EQ(ref.localScale(), glm::vec3(0.001f, 0.001f, 1.0f));
    EXPECT_EQ(scene.menu.names, only("Button"));
    EXPECT_EQ(scene.target->transform().localScale(), glm::vec3(1.0f));  // the button keeps its size
}

TEST(ClickPipeline, BackKeyArrivesAsTheBackButtonAndTheFrameIgnoresTouches) {
    for (bool deliver : {true, false}) {
        FrontendTestScene scene;
        engine::InputSystem input(scene.runtime);
        bool backNow = false;
        // The key is pressed from inside the frame once backNow is set, so Back and the queued
        // release meet in the same tick.
        input.setEventSource([&](engine::Input& in) {
            if (backNow) in.pressKey(engine::Key::Back);
        });
        scene.button("Button", {0, 0});
        auto& clicks = scene.canvas->createChild("Clicks").addComponent<GUIClickEvent>();
        clicks.backKeyAsBackButton = deliver;
        scene.ui.feedTouch({1, engine::UiTouch::Phase::Began, {50, 50}});
        scene.frame();
        backNow = true;
        // Without Back this release would click "Button", which was pressed at the same point.
        // With delivery off the page must still get nothing, so touches are dropped whether or not
        // the back name is sent.
        scene.ui.feedTouch({1, engine::UiTouch::Phase::Ended, {50, 50}});
        scene.frame();
        EXPECT_EQ(scene.menu.names, deliver ? only("OvlenBackButton") : none());
    }
}

TEST(ClickPipeline, TextSizesFollowTheScreenWidthAsIfDesigned1280Wide) {
    struct Case {
        float width;
        int size, expected;
    };
    // Sizes are multiplied by width / 1280 and cut to whole numbers: 50 * 720 / 1280 = 28.125
    // gives 28, and 2340 / 1280 = 1.83 gives 1. 1280 is the largest size that is scaled; 1281
    // comes back unchanged.
    const Case cases[] = {
        {1280, 30, 30},     {1920, 30, 45}, {720, 50, 28},
        {1920, 1280, 1920}, {1920, 0, 0},   {1920, 1281, 1281},  // outside the rule: left as it is
        {2340, 1, 1},                                            // 2340 / 1280
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIClickEvent::ScaledFontSize(c.size, c.width), c.expected) << c.width << " " << c.size;
}

TEST(ClickPipeline, TextSizesAreMeasuredInTheirCanvasUnits) {
    FrontendTestScene scene;
    scene.ui.setScreenSize({1920, 1080});
    auto text = [&](engine::GameObject& parent, const char* name) -> engine::Text& {
        auto& t = parent.createChild(name).addComponent<engine::Text>();
        t.setFontSize(30);
        return t;
    };
    engine::Text& pixels = text(*scene.canvas, "OnPixelCanvas");
    engine::GameObject& scaled = scene.runtime.createObject("Scaled");
    // 1920 / 1280 is 1.5 pixels to a unit, which makes this canvas 1280 units wide and the font
    // factor 1. Scaling by pixels here would enlarge the text twice, once by font size and once by
    // the canvas.
    scaled.addComponent<engine::Canvas>().scaleWithScreenSize({1280, 720}, 0.0f);
    engine::Text& designed = text(scaled, "OnScaledCanvas");
    scene.canvas->createChild("Clicks").addComponent<GUIClickEvent>();
    scene.frame();
    EXPECT_EQ(pixels.fontSize(), 45);    // 1920 px wide
    EXPECT_EQ(designed.fontSize(), 30);  // already 1280 units wide
}

}  // namespace
