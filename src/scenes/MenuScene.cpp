/*
 * Builds the main menu as a registered scene: a looped 3D backdrop with a train, camera poses, and
 * the page canvases laid over them. The page handler is created first, because each page builder
 * writes the buttons, images and labels it makes into the handler's fields. The camera script is
 * given its two target poses, the fade cover and, in a separate build step, the train's movement.
 * Canvas sort orders decide what covers what: main page 1, settings 2, exit pop-up 3, languages 4,
 * fade 20. The train step reads the finished backdrop world, so it has to come after the world is
 * built.
 */
#include "scenes/MenuScene.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "audio/SoundControllerSetup.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonAnims.h"
#include "frontend/GUIClickEvent.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuPageHandler.h"
#include "frontend/MenuTrainMovement.h"
#include "localisation/TextKeys.h"
#include "scenes/LanguagePage.h"
#include "scenes/ExitGamePageInterface.h"
#include "scenes/MenuBonusPages.h"
#include "scenes/LevelOutdoors.h"
#include "scenes/LevelScenery.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PromotionPanels.h"
#include "scenes/ThemeStyle.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

// The loop's measures, in world units. Two straights of 170 and two half circles of radius 70 give
// 340 + 2 x 3.1416 x 70, about 780 units per lap.
constexpr float kStraight = 170.0f;
constexpr float kTurnRadius = 70.0f;
// Used twice: as the layout's train start, and as the z of the fallback position in backdropTrain.
// Both must agree, so change it only here.
constexpr float kTrainStart = 40.0f;

// The backdrop: a loop of track through the green island, so the train can roll for
// as long as the player stays on the menu.
LevelLayout backdropLayout() {
    // Theme 0 must match the ThemeStyle::of(0) that registerMenuScene passes to the outdoors, or
    // the island and its surroundings would be styled differently.
    LevelLayout layout;
    layout.theme = 0;
    layout.route.start = {0.0f, 0.0f, 0.0f};
    layout.route.heading = 0.0f;
    using Kind = TrackSegment::Kind;
    // The loop closes only while the two straights are equal and the two curves are equal and turn
    // the same way. Each curve turns the line by 180 degrees and moves it sideways by 2 x 70 =
    // 140, so the second straight runs back parallel to the first and the last curve ends at the
    // start. Changing one segment alone leaves a gap the train would meet on every lap.
    layout.route.segments = {{Kind::Straight, kStraight, 0, 0, false},
                             {Kind::Curve, 0, kTurnRadius, 180.0f, false},
                             {Kind::Straight, kStraight, 0, 0, false},
                             {Kind::Curve, 0, kTurnRadius, 180.0f, false}};
    layout.trainStart = kTrainStart;
    return layout;
}

// Makes an empty object that only marks a place and a direction. The camera script keeps pointers
// to these markers, so they have to stay in the scene as long as the camera does. Angles are in
// degrees and are turned into a quaternion here.
GameObject& pose(engine::Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 eulerDegrees) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.transform().setRotation(engine::quatFromEulerDegrees(eulerDegrees));
    return o;
}

// Builds the player's selected train on the backdrop track and swaps its level driver for the
// menu's own movement. Returns null when the catalogue can't be loaded; the menu then goes on
// without a train, so whoever uses the result has to allow for null. The world must already be
// built, since the start position is looked up in it.
MenuTrainMovement* backdropTrain(engine::Scene& scene, GameObject& world) {
    TrainCatalogue trains;
    std::string error;
    if (!trains.load(engine::Resources::shared(), error)) {
        spdlog::error("menu: no backdrop train: {}", error);
        return nullptr;
    }
    // The selection is a global that may lie outside the catalogue, so it is forced into 0 to
    // kTrainCount - 1: a value of -1 picks train 0, and one past the end picks the last train.
    const int index = std::clamp(GlobalVariables::i_CurrentTrainSelected, 0, TrainCatalogue::kTrainCount - 1);
    const TrainEntry& entry = trains.train(index);
    // The world builder's marker gives the place and facing. Without it the train stands at (0, 0,
    // 40) with no rotation, which is on the first straight, as the route starts at the origin with
    // heading 0.
    GameObject* start = world.findChild("TrainPos");
    const glm::vec3 at = start ? start->transform().position() : glm::vec3(0.0f, 0.0f, kTrainStart);
    const glm::quat facing = start ? start->transform().rotation() : glm::quat(1, 0, 0, 0);
    GameObject& train = TrainBuilder::build(scene, entry, at, facing);
    // The driver is looked up because the wheel bodies, the engine body and the skirts are reached
    // through it. If the built train has none, the movement is still added but gets no wheels from
    // here.
    auto* driver = train.getComponent<TrainMovementScript>();
    auto& movement = train.addComponent<MenuTrainMovement>();
    if (driver) {
        // On the menu nobody drives: the backdrop's own movement rolls the wheels.
        movement._WheelRigidBodys = driver->_WheelRigidBodys;
        // Held at its height as in a level, so the couplers keep the cars on the line.
        if (driver->_EngineRigidBody)
            driver->_EngineRigidBody->setConstraints(engine::RigidbodyConstraints::FreezePositionY);
        // The skirts under the bodies only catch a wreck; a level lifts them when it starts.
        for (GameObject* skirt : driver->DummyColliders)
            if (auto* box = skirt ? skirt->getComponent<engine::BoxCollider>() : nullptr) box->setEnabled(false);
        // Two scripts must not drive the same wheel bodies. The driver is switched off rather than
        // removed, after its wheel list has been handed over.
        driver->setEnabled(false);
    }
    movement._iConstantForMoveVelocity = entry.driveConstant * 150;
    movement.currentMaxSpeed = 9.0f;
    // The movement starts switched off, so the train stands still until something enables it. The
    // returned pointer, stored in the camera script, is the handle for that.
    movement.setEnabled(false);
    return &movement;
}

// Fills the main page and hands the handler the page's animation and the sign-in parts. Object
// names such as "Play" and "Settings" are what the click pipeline goes by, so renaming one cuts
// its button off from its action. The popIn delays rise from 0 to 0.4 seconds to bring the
// elements in one after another.
void mainPage(GameObject& root, MenuPageHandler& menu) {
    auto& page = root.addComponent<ButtonAnims>();
    menu._MenuPage = &page;
    GameObject& title = root.createChild("Title");
    title.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {900.0f, 150.0f});
    mw::shadowedLabel(title, "Name", gametext::game_title, 112, {0.5f, 0.5f}, {0.0f, 14.0f}, {900.0f, 130.0f});
    mw::shadowedLabel(title, "Tagline", gametext::menu_tagline, 32, {0.5f, 0.0f}, {0.0f, -8.0f}, {900.0f, 50.0f});
    // popIn comes after the labels are in place, because it walks the children that exist at that
    // moment. A label added later would not fade with the title.
    mw::popIn(title, 0.0f);

    GameObject& play = mw::textButton(root, "Play", gametext::button_play, {0.5f, 0.0f}, {0.0f, 245.0f},
                                      {380.0f, 130.0f}, col::kPlay, 64);
    mw::popIn(play, 0.15f);

    const glm::vec2 side{0.0f, 0.0f};
    mw::popIn(mw::iconButton(root, "Settings", menuart::gearIcon(), side, {90.0f, 95.0f}, 110.0f, col::kBlue), 0.25f);
    mw::popIn(mw::iconButton(root, "Leaderboard", menuart::podiumIcon(), side, {215.0f, 95.0f}, 110.0f, col::kOrange),
              0.3f);
    mw::popIn(mw::iconButton(root, "Achievement", menuart::starIcon(), side, {340.0f, 95.0f}, 110.0f, col::kOrange),
              0.35f);

    // Built from a plain box because it holds an icon beside its caption. The icon is 76 wide and
    // centred 56 from the left edge, so it ends at 94; the caption starts at 96 and stops 14 short
    // of the right edge, leaving 180 of the 290 for the words.
    GameObject& signIn =
        mw::roundedBox(root, "SignIn", {1.0f, 0.0f}, {-180.0f, 95.0f}, {290.0f, 100.0f}, col::kBlue, 34);
    GameObject& icon = signIn.createChild("Icon");
    icon.addComponent<engine::RectTransform>().place({0.0f, 0.5f}, {0.5f, 0.5f}, {56.0f, 0.0f}, {76.0f, 76.0f});
    icon.setTag("BG");
    auto& iconImage = icon.addComponent<engine::Image>();
    GameObject& caption = signIn.createChild("Caption");
    caption.addComponent<engine::RectTransform>().stretch({96.0f, 0.0f}, {14.0f, 0.0f});
    engine::Text& signText = mw::label(caption, "Label", gametext::menu_sign_in, 34);
    menu._GPGSSignInBtn = &iconImage;
    // The order matters: index 0 is the icon for false, index 1 for true. The button starts with
    // index 0.
    menu._GPGSSpr = {menuart::playerIcon(false), menuart::playerIcon(true)};
    iconImage.setSprite(menu._GPGSSpr[0]);
    menu.signnTxt = &signText;
    mw::popIn(signIn, 0.4f);
}

void settingsPage(GameObject& root, MenuPageHandler& menu) {
    // The page is built hidden by turning off its canvas, not the object. The root must already
    // have been through mw::canvas, or there is no canvas to find here.
    root.getComponent<engine::Canvas>()->setEnabled(false);
    auto& page = root.addComponent<ButtonAnims>();
    menu._SettingsPage = &page;
    const glm::vec2 centre{0.5f, 0.5f};

    // The settings and credits panels share one position and size, so one can take the other's
    // place. The buttons are children of the root, not of a panel, and so do not belong to either.
    GameObject& settings = mw::roundedBox(root, "SettingsBG", centre, {0.0f, 10.0f}, {760.0f, 470.0f}, col::kPanel, 40);
    settings.setTag("BG");
    // A label fills its parent when created. Placing it again afterwards moves it to its own box
    // near the panel's top edge.
    mw::label(settings, "Title", gametext::settings_title, 60)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -70.0f}, {700.0f, 90.0f});
    engine::Text& hint = mw::label(settings, "Hint", gametext::settings_hint, 28, {0.85f, 0.90f, 1.0f, 1.0f}, false);
    hint.gameObject().getComponent<engine::RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 102.0f},
                                                                   {680.0f, 76.0f});
    auto* settingsImage = settings.getComponent<engine::Image>();
    // The panel's image starts clear and goes to the handler instead of through popIn, so popIn's
    // fade does not act on it.
    settingsImage->setAlpha(0.0f);
    menu._SettingsBG = settingsImage;

    GameObject& credits = mw::roundedBox(root, "CreditsBG", centre, {0.0f, 10.0f}, {760.0f, 470.0f}, col::kPanel, 40);
    credits.setTag("BG");
    mw::label(credits, "Title", gametext::credits_title, 56)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -62.0f}, {700.0f, 80.0f});
    engine::Text& names = mw::label(credits, "Names", gametext::credits_names, 24, {0.90f, 0.94f, 1.0f, 1.0f}, false);
    names.gameObject().getComponent<engine::RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f},
                                                                    {700.0f, 200.0f});
    auto* creditsImage = credits.getComponent<engine::Image>();
    creditsImage->setAlpha(0.0f);
    menu._CreditsBG = creditsImage;

    GameObject& sound =
        mw::iconButton(root, "Sounds", menuart::soundIcon(true), centre, {-290.0f, -140.0f}, 120.0f, col::kOrange);
    // iconButton names its picture "Icon"; the handler gets that image, not the round button
    // behind it, so that the symbol can be swapped. As with the sign-in icons, index 0 is for
    // false and 1 for true.
    menu._SoundBtn = sound.findChild("Icon")->getComponent<engine::Image>();
    menu._SoundSpr = {menuart::soundIcon(false), menuart::soundIcon(true)};
    mw::popIn(sound, 0.05f);
    // The bottom row has to fit the panel's 760 width, from -380 to 380. Language spans -215 to
    // -5, Credits 5 to 215 and Menu 225 to 375, so a wider button needs its neighbours moved.
    mw::popIn(mw::textButton(root, "Language", gametext::button_language, centre, {-110.0f, -140.0f}, {210.0f, 100.0f},
                             col::kOrange),
              0.08f);
    mw::popIn(mw::textButton(root, "Credits", gametext::credits_title, centre, {110.0f, -140.0f}, {210.0f, 100.0f},
                             col::kBlue),
              0.1f);
    mw::popIn(
        mw::textButton(root, "Menu", gametext::button_back, centre, {300.0f, -140.0f}, {150.0f, 100.0f}, col::kPlay),
        0.15f);
    GameObject& reminders =
        mw::textButton(root, "DailyReminders", "", centre, {-110.0f, -24.0f}, {400.0f, 60.0f}, col::kBlue, 28);
    // The handler writes the switch's state, in the player's language.
    menu._RemindersLabel = reminders.findChild("Label")->getComponent<engine::Text>();
    mw::popIn(reminders, 0.2f);
    // How large the 3D view is drawn, beside the reminders; the caption follows the stored choice.
    GameObject& detail =
        mw::textButton(root, "RenderScale", "", centre, {210.0f, -24.0f}, {200.0f, 60.0f}, col::kBlue, 28);
    menu._RenderScaleLabel = detail.findChild("Label")->getComponent<engine::Text>();
    mw::popIn(detail, 0.2f);
    // Where the cloud copy is kept: the caption names the chosen sync folder.
    GameObject& cloud = mw::textButton(root, "CloudCopy", "", centre, {-110.0f, 40.0f}, {400.0f, 56.0f}, col::kBlue, 28);
    menu._CloudCopyLabel = cloud.findChild("Label")->getComponent<engine::Text>();
    mw::popIn(cloud, 0.2f);
    // The login page: consent to the policies, a guest or a social login.
    mw::popIn(mw::textButton(root, "Account", gametext::button_account, centre, {210.0f, 40.0f}, {200.0f, 56.0f},
                             col::kOrange, 28),
              0.2f);
}

void exitPopUp(GameObject& root, MenuPageHandler& menu) {
    GameObject& popUp = root.createChild("ExitPopUp");
    popUp.addComponent<engine::RectTransform>().stretch();
    // Inactive from the start, which keeps everything built under it hidden until the pop-up
    // object is activated.
    popUp.setActive(false);
    menu._ExitPopUp = &popUp.addComponent<ButtonAnims>();
    // The dimming layer is created before the panel because later children are drawn over earlier
    // ones; the other way round it would darken the question and its buttons.
    GameObject& dim = popUp.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.55f});
    dim.setTag("BG");
    GameObject& panel = mw::roundedBox(popUp, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 340.0f}, col::kPanel, 40);
    panel.setTag("BG");
    mw::label(panel, "Question", gametext::exit_question, 50)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -70.0f}, {600.0f, 70.0f});
    mw::label(panel, "Detail", gametext::exit_detail, 28, {0.85f, 0.90f, 1.0f, 1.0f}, false)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -130.0f}, {600.0f, 50.0f});
    mw::textButton(panel, "PlayOn", gametext::button_play_on, {0.5f, 0.0f}, {-140.0f, 80.0f}, {240.0f, 96.0f},
                   col::kPlay);
    mw::textButton(panel, "Exit", gametext::button_exit, {0.5f, 0.0f}, {140.0f, 80.0f}, {240.0f, 96.0f}, col::kRed);
}

// Starts fully opaque, so the menu opens covered until the returned image is faded out. It is not
// a raycast target: it fills the screen on the topmost canvas and would otherwise catch the
// presses meant for the pages, even when clear.
engine::Image& fadeOverlay(GameObject& root) {
    GameObject& cover = root.createChild("Fade");
    cover.addComponent<engine::RectTransform>().stretch();
    cover.setTag("BG");
    auto& image = cover.addComponent<engine::Image>();
    image.setColor({0.05f, 0.09f, 0.18f, 1.0f});
    image.setRaycastTarget(false);
    return image;
}

}  // namespace

void registerMenuScene(engine::SceneRegistry& registry) {
    registry.add("MenuScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        BuildSoundController(scene, engine::AudioClips::shared());

        GameObject& eye = buildLevelOutdoors(scene, &ThemeStyle::of(0));
        const LevelLayout layout = backdropLayout();
        GameObject& world = scene.createObject("Backdrop");
        LevelWorldBuilder::build(world, layout);
        LevelScenery::build(world, layout);

        // The fly-in starts high over the island and ends beside the line.
        eye.transform().setPosition({90.0f, 75.0f, -110.0f});
        eye.transform().setRotation(engine::quatFromEulerDegrees({30.0f, -40.0f, 0.0f}));
        // This pose stands 30 to the side of the first straight and at z 92, beyond the train's
        // start at 40. The camera comes down to it from a height of 75 to 8.
        GameObject& menuPose = pose(scene, "MenuCameraPose", {30.0f, 8.0f, 92.0f}, {8.0f, -150.0f, 0.0f});
        GameObject& settingsPose = pose(scene, "SettingsCameraPose", {-70.0f, 16.0f, 120.0f}, {16.0f, 0.0f, 0.0f});

        auto& handler = scene.createObject("MenuPageHandler").addComponent<MenuPageHandler>();
        auto& camera = eye.addComponent<MenuPageCamera>();
        camera._MenuposTransform = &menuPose;
        camera._SettingsTransform = &settingsPose;
        handler._cameraScr = &camera;

        GameObject& main = mw::canvas(scene.createObject("MenuPageCanvas"), 1);
        mainPage(main, handler);
        buildMenuPromotion(scene, main);
        GameObject& settings = mw::canvas(scene.createObject("SettingsPageCanvas"), 2);
        settingsPage(settings, handler);
        GameObject& languages = mw::canvas(scene.createObject("LanguagePageCanvas"), 4);
        // The language page is given the main and settings canvases, so both have to exist before
        // this call.
        handler._LanguagePanel = &buildLanguagePage(languages, {&main, &settings});
        GameObject& exit = mw::canvas(scene.createObject("ExitPopUpCanvas"), 3);
        exitPopUp(exit, handler);
        buildMenuBonusPages(scene, main, handler);
        buildExitGamePage(scene);
        GameObject& fade = mw::canvas(scene.createObject("FadeCanvas"), 20);
        camera._FadeAnimation = &fadeOverlay(fade);

        GameObject& clicks = scene.createObject("ClickEvents");
        clicks.addComponent<GUIClickEvent>();
        // The glow the click pipeline lays over a button while it is held.
        GameObject& glow = scene.createObject("SelectionEffect");
        glow.setTag("BG");
        glow.addComponent<engine::RectTransform>().stretch();
        auto& glowImage = glow.addComponent<engine::Image>();
        glowImage.setSprite(menuart::pressGlow());
        glowImage.setColor({1.0f, 1.0f, 1.0f, 0.55f});
        // Off until a button is held; otherwise the glow would show as soon as the scene opens.
        glowImage.setEnabled(false);

        // Heavier: the train and its physics bodies.
        build.addStep([&scene, &world, &camera] { camera._scr = backdropTrain(scene, world); });
    });
}
