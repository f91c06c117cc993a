/*
 * Runs small scenes through the screenshot mode on a virtual X display and checks the interface by
 * reading pixels back from the saved PNG. Each test registers a scene builder with its own runtime
 * and calls shoot(), which hooks the interface into the renderer through the setup callbacks, runs
 * the requested frames and loads the file into picture_. The builders capture test locals by
 * reference, so those locals have to outlive the run. Click pages, global variables and the
 * texture registry are shared state; the fixture resets the first two around each test.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ScreenshotMode.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/uioverlay/UiOnScreen.h"
#include "frontend/ButtonPage.h"
#include "frontend/ClickEventManager.h"
#include "frontend/GUIClickEvent.h"
#include "render/XvfbDisplay.h"
#include "state/GlobalVariables.h"

namespace {

namespace fs = std::filesystem;

// Picture coordinates in the tests run from 0 to 479 in x and from 0 to 269 in y.
constexpr int kWidth = 480, kHeight = 270;

// A PNG read back, with pixels addressed from the bottom-left like the interface.
struct Picture {
    int width = 0, height = 0;
    // Four bytes per pixel with the top row first, as stb_image delivers them; empty when the file
    // could not be read.
    std::vector<std::uint8_t> rgba;

    static Picture load(const std::string& path) {
        Picture p;
        int n = 0;
        // The last argument forces four channels whatever the file holds, which the index
        // arithmetic in at() relies on; n only receives the file's own channel count.
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
        if (data) {
            p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }
    // Needs a loaded picture and a position inside it. The row is flipped because y counts upwards
    // here: with a height of 270, y = 205 reads stored row 270 - 1 - 205 = 64.
    glm::u8vec4 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    bool lit(int x, int y) const {
        const glm::u8vec4 c = at(x, y);
        // The bytes are promoted to int before adding, so the sum can reach 765 without wrapping.
        // A grey of 32 sums to exactly 96 and counts as dark, a grey of 33 gives 99 and counts as
        // lit; alpha plays no part.
        return c.r + c.g + c.b > 96;
    }
    // Which pixels of a rectangle are lit, row by row.
    std::vector<bool> mask(int x0, int y0, int w, int h) const {
        // The bottom row comes first, and pixel (x, y) lands at (y - y0) * w + (x - x0). Masks of
        // equal size can therefore be compared index by index.
        std::vector<bool> m;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) m.push_back(lit(x, y));
        return m;
    }
};

// Repaints a texture of the interface on its second frame.
struct Repaint : engine::Component {
    std::uint32_t texture = 0;
    int frames = 0;
    void update() override {
        // The first frame leaves the texture as it was set, so the change comes after the
        // interface has had a frame with the old pixels. Later frames return here too, and the
        // repaint happens once.
        if (++frames != 2) return;
        auto& registry = engine::TextureRegistry::shared();
        if (auto* pixels = registry.mutablePixels(texture)) {
            // Steps over whole RGBA pixels, clearing red and filling blue while green and alpha
            // stay. Red (255, 0, 0) becomes blue (0, 0, 255), and green (0, 255, 0) becomes cyan
            // (0, 255, 255).
            for (std::size_t i = 0; i < pixels->size(); i += 4) (*pixels)[i + 0] = 0, (*pixels)[i + 2] = 255;
            // The pixels were edited in place through a pointer, so the registry has to be told
            // separately that the texture changed.
            registry.touch(texture);
        }
    }
};

// Keeps the names in order of arrival, so a test can tell a missing click from a repeated one.
struct RecordingPage : ButtonPage {
    std::vector<std::string> names;
    void OnButtonClick(const std::string& name) override { names.push_back(name); }
};

// A black camera picture and a canvas of one pixel per unit.
engine::GameObject& blackViewAndCanvas(engine::Scene& scene) {
    engine::GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    auto& camera = eye.addComponent<engine::Camera>();
    // A solid black background means that whatever lit() finds was drawn by the interface.
    camera.clearFlags = engine::ClearFlags::SolidColour;
    camera.backgroundColour = {0, 0, 0, 1};
    engine::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    return canvas;
}

// With both anchors at {0, 0}, pos is the lower left corner counted from that of the canvas, and
// size extends right and up. For example, {100, 50} with {160, 80} covers x 100 to 259 and y 50 to
// 129.
engine::GameObject& placed(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0, 0}, {0, 0}, pos, size);
    return o;
}

// The screenshot mode with the interface hooked in as the game does it.
class InterfaceOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& display = railwright::testing::XvfbDisplay::shared();
        // Skipping returns from SetUp and leaves out the test body, but gtest still runs TearDown,
        // which then finds dir_ empty.
        if (!display.available()) GTEST_SKIP() << display.reason();
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("railwright-ui-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
    }
    void TearDown() override {
        ClickEventManager::ClearPages();
        std::error_code ec;
        // The overload with an error code keeps a failed cleanup from throwing.
        fs::remove_all(dir_, ec);
    }
    // Returns the status of the screenshot run and leaves the image in picture_. The scene name
    // also names the PNG, and an empty script means that no input file is written. Check the
    // status before reading pixels, since the picture is empty if no file could be loaded.
    int shoot(engine::Runtime& runtime, const std::string& scene, int frames, const std::string& script = {}) {
        AppOptions o;
        o.mode = AppOptions::Mode::Screenshot;
        o.sceneName = scene;
        o.screenshotFile = (dir_ / (scene + ".png")).string();
        o.frames = frames;
        o.width = kWidth;
        o.height = kHeight;
        if (!script.empty()) {
            o.scriptFile = (dir_ / "input.txt").string();
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the script before the run reads it.
            std::ofstream(o.scriptFile) << script;
        }
        engine::UiOnScreen onScreen(runtime);
        GraphicsSetup setup;
        // The renderer is only handed over through this callback, so attaching has to wait for it.
        // Both callbacks refer to onScreen, which lives until after runScreenshot returns.
        setup.graphicsReady = [&](engine::Renderer& renderer) { onScreen.attach(renderer); };
        setup.graphicsClosing = [&] { onScreen.detach(); };
        const int status = runScreenshot(o, runtime, setup);
        picture_ = Picture::load(o.screenshotFile);
        return status;
    }
    fs::path dir_;
    Picture picture_;
};

TEST_F(InterfaceOnScreenTest, ArabicAndJapaneseTextsAreDrawnOverTheView) {
    engine::Runtime runtime;
    const glm::ivec2 size(240, 60);
    // The boxes cover y 180 to 239 and y 60 to 119, so neither text can light pixels in the
    // other's mask.
    const glm::ivec2 arabicAt(20, 180), japaneseAt(20, 60);
    runtime.sceneRegistry().add("Texts", [&](engine::SceneBuild& build) {
        engine::GameObject& canvas = blackViewAndCanvas(build.scene());
        auto text = [&](const char* name, glm::ivec2 at, const char* utf8) {
            auto& t = placed(canvas, name, at, size).addComponent<engine::Text>();
            t.setText(utf8);
            t.setFontSize(36);
            t.setColor({1, 1, 1, 1});
            t.setAlignment(engine::TextAnchor::MiddleCenter);
        };
        text("Arabic", arabicAt, "مرحبا بالقطار");
        text("Japanese", japaneseAt, "電車に乗ろう");
        // Red over green, stored top row first: it must stand upright on screen.
        auto& registry = engine::TextureRegistry::shared();
        const std::vector<std::uint8_t> flag = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        placed(canvas, "Flag", {300, 150}, {60, 60})
            .addComponent<engine::Image>()
            .setTexture(registry.setPixels("test-flag", 2, 2, engine::UiPixelFormat::Rgba8, flag));
        const std::uint32_t changing = registry.setPixels("test-changing", 2, 2, engine::UiPixelFormat::Rgba8, flag);
        placed(canvas, "Changing", {380, 150}, {60, 60}).addComponent<engine::Image>().setTexture(changing);
        build.scene().createObject("Painter").addComponent<Repaint>().texture = changing;
    });
    ASSERT_EQ(shoot(runtime, "Texts", 4), 0);
    ASSERT_EQ(picture_.width, kWidth);

    auto litCount = [](const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); };
    const auto arabic = picture_.mask(arabicAt.x, arabicAt.y, size.x, size.y);
    const auto japanese = picture_.mask(japaneseAt.x, japaneseAt.y, size.x, size.y);
    EXPECT_GT(litCount(arabic), 300) << "no Arabic glyphs drawn";
    EXPECT_GT(litCount(japanese), 300) << "no Japanese glyphs drawn";
    // Both counts above would also pass if the two strings were drawn as the same shapes, so the
    // masks are compared pixel by pixel as well.
    int differing = 0;
    for (std::size_t i = 0; i < arabic.size(); ++i) differing += arabic[i] != japanese[i];
    EXPECT_GT(differing, 300) << "the two texts look alike";
    // Nothing but the view's black outside the boxes.
    const auto outside = picture_.mask(280, 0, kWidth - 280, 140);
    // This area starts at x = 280, right of the text boxes that end at 259, and stops at y = 139,
    // below the images that start at 150.
    EXPECT_EQ(litCount(outside), 0);
    // The flag covers y 150 to 209 with its halves meeting at 180. The samples at 205 and 155 lie
    // well away from that seam, where texture filtering could mix the colours.
    EXPECT_EQ(picture_.at(330, 205), glm::u8vec4(255, 0, 0, 255));  // upright
    EXPECT_EQ(picture_.at(330, 155), glm::u8vec4(0, 255, 0, 255));
    // A texture changed after it was first drawn is drawn as it is now.
    EXPECT_EQ(picture_.at(410, 205), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(picture_.at(410, 155), glm::u8vec4(0, 255, 255, 255));
}

TEST_F(InterfaceOnScreenTest, AButtonOnScreenIsClickedByATouchAtItsCentre) {
    engine::Runtime runtime;
    RecordingPage menu;
    ClickEventManager::RegisterPage(eCURRENT_SCENE::Menu, menu);
    // The click has to find both a page registered for the scene and that scene set as the current
    // one.
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    runtime.sceneRegistry().add("Button", [&](engine::SceneBuild& build) {
        engine::GameObject& canvas = blackViewAndCanvas(build.scene());
        // The scripted touch at (180, 90) is the centre of this rectangle: 100 + 160 / 2 and 50 +
        // 80 / 2.
        placed(canvas, "PlayButton", {100, 50}, {160, 80}).addComponent<engine::Image>().setColor({1, 0, 0, 1});
        // Covers x 300 to 399, so the touch misses it and its name must not be recorded.
        placed(canvas, "Decoy", {300, 50}, {100, 80}).addComponent<engine::Image>().setColor({0, 1, 0, 1});
        canvas.createChild("Clicks").addComponent<GUIClickEvent>();
    });
    // The centre of the button, in the window's pixels.
    ASSERT_EQ(shoot(runtime, "Button", 8, "3 touch down 1 180 90\n4 touch up 1 180 90\n"), 0);
    // Comparing the whole list also proves that the touch going down and up counts as one click,
    // not two.
    EXPECT_EQ(menu.names, std::vector<std::string>{"PlayButton"});
    EXPECT_EQ(picture_.at(180, 90), glm::u8vec4(255, 0, 0, 255));  // the button is on screen
    EXPECT_EQ(picture_.at(350, 90), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(picture_.at(50, 200), glm::u8vec4(0, 0, 0, 255));
}

}  // namespace
