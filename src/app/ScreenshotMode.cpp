#include "app/ScreenshotMode.h"

#include <spdlog/spdlog.h>

#include <iostream>
#include <optional>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "app/DeveloperKeys.h"
#include "app/LayoutDump.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kLargestSide = 8192;

}  // namespace

int runScreenshot(const AppOptions& options, engine::Runtime& runtime, const GraphicsSetup& setup) {
    if (options.screenshotFile.empty()) {
        std::cerr << "railwright: --screenshot needs the name of the PNG file to write\n";
        return 2;
    }
    if (options.width <= 0 || options.height <= 0 || options.width > kLargestSide || options.height > kLargestSide) {
        std::cerr << "railwright: a screenshot size of " << options.width << "x" << options.height
                  << " is not possible; give one from 1x1 to " << kLargestSide << "x" << kLargestSide << "\n";
        return 2;
    }
    if (options.frames < 1) {
        std::cerr << "railwright: a screenshot needs at least one frame (got " << options.frames << ")\n";
        return 2;
    }
    std::string error;
    const std::string scene = graphicsmode::chooseScene(options, runtime, setup, error);
    if (scene.empty()) {
        std::cerr << "railwright: " << error << "\n";
        return 2;
    }
    // Without a play script from the program, a script file is frame-numbered input
    // (engine::InputScript), as the drawing tests write it.
    std::optional<engine::InputScript> script;
    if (!setup.scriptedInput && !options.scriptFile.empty()) {
        auto loaded = engine::InputScript::load(options.scriptFile);
        if (!loaded.script) {
            std::cerr << "railwright: " << loaded.error << "\n";
            return 2;
        }
        script = std::move(loaded.script);
    }

    // A hidden window only carries the GL context; frames go to an offscreen picture of
    // the asked size, so the screen's own size does not matter (nor whether there is one).
    engine::WindowConfig config;
    config.title = "Railwright screenshot";
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    config.resizable = false;
    config.vsync = false;
    config.allowWithoutDisplay = true;
    auto window = engine::GlWindow::create(config, error);
    if (!window) {
        std::cerr << graphicsmode::cannotDrawMessage(error);
        return 1;
    }
    try {
        engine::RenderTarget target(options.width, options.height);
        engine::Renderer renderer(runtime);
        renderer.setOutput(options.width, options.height, target.framebuffer());
        engine::InputSystem input(runtime);
        applyDeveloperKeys(input.input(), options);
        input.input().setScreenSize(options.width, options.height);
        std::uint64_t frame = 0;
        if (setup.scriptedInput) input.setEventSource(setup.scriptedInput);
        if (script) input.setEventSource([&](engine::Input& in) { script->apply(frame, in); });
        if (setup.graphicsReady) setup.graphicsReady(renderer);
        runtime.loadScene(scene);
        // Each frame is handed to the driver as a shown frame would be: a driver that
        // never sees the end of a frame keeps every frame's work queued, and memory
        // grows with the frame count.
        for (frame = 0; frame < static_cast<std::uint64_t>(options.frames) && !runtime.quitRequested(); ++frame) {
            runtime.tick(options.frameTime);
            window->swapBuffers();
        }
        const engine::Picture picture = renderer.readPixels();
        // The widgets as that frame showed them, for layout checks that read properties, not pixels.
        if (!options.layoutDumpFile.empty()) {
            engine::UiSystem* ui = engine::UiSystem::find(runtime);
            if (!ui) error = "this run has no interface to describe";
            if (!ui || !writeLayoutDump(*ui, options.layoutDumpFile, error)) {
                if (setup.graphicsClosing) setup.graphicsClosing();
                std::cerr << "railwright: the layout dump was not written: " << error << "\n";
                return 1;
            }
        }
        if (setup.graphicsClosing) setup.graphicsClosing();
        if (!picture.writePng(options.screenshotFile, &error)) {
            std::cerr << "railwright: the screenshot was not saved: " << error << "\n";
            return 1;
        }
        spdlog::info("screenshot of {} after {} frames written to {} ({}x{}, {})", scene, frame, options.screenshotFile,
                     options.width, options.height, window->glDescription());
        const engine::RenderStats& drawn = renderer.stats();
        spdlog::info("last frame: {} draw calls, {} triangles, {} shaded pixels, 3D view at {:.0f} %", drawn.drawCalls,
                     drawn.triangles, drawn.shadedPixels, drawn.renderScale * 100.0f);
    } catch (const std::exception& e) {
        std::cerr << graphicsmode::cannotDrawMessage(e.what());
        return 1;
    }
    return 0;
}

int runScreenshot(const AppOptions& options) {
    engine::Runtime runtime(options.seed);
    return runScreenshot(options, runtime, GraphicsSetup{});
}
