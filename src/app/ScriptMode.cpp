/*
 * Plays a script without a window and turns its outcome into an exit status. The script is parsed
 * first and the start scene checked next, so either mistake ends the run with 2 before a scene
 * loads. The runner then feeds the input system, and the loop steps frames until the runner has
 * finished or a frame limit is reached.
 */
#include "app/ScriptMode.h"

#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/LayoutDump.h"
#include "app/DeveloperKeys.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/Utf8.h"
#include "engine/uioverlay/UiInputFeed.h"
#include "playscript/PlayScriptRunner.h"

std::unique_ptr<PlayScriptRunner> loadScriptRunner(const AppOptions& options, engine::Runtime& runtime, int& exitCode) {
    auto parsed = PlayScript::load(options.scriptFile);
    if (!parsed.script) {
        // The message quotes the script's own line, whose bytes need not be UTF-8.
        std::fprintf(stderr, "railwright: script %s: %s", engine::validUtf8(options.scriptFile).c_str(),
                     engine::validUtf8(parsed.error).c_str());
        // The message is printed without a newline of its own, so one is added unless the parser's
        // text already ends in one.
        if (parsed.error.empty() || parsed.error.back() != '\n') std::fputc('\n', stderr);
        exitCode = 2;
        return nullptr;
    }
    return std::make_unique<PlayScriptRunner>(runtime, std::move(*parsed.script));
}

int scriptExitStatus(PlayScriptRunner& runner, const AppOptions& options) {
    // Must come before exitCode() is read, so that a run cut short counts as a failure and not as
    // a pass.
    if (!runner.finished()) runner.stoppedEarly("the run ended before the script did");
    if (runner.exitCode() != 0)
        std::fprintf(stderr, "railwright: script %s, %s\n", engine::validUtf8(options.scriptFile).c_str(),
                     engine::validUtf8(runner.failure()).c_str());
    return runner.exitCode();
}

int runScriptHeadless(const AppOptions& options, GameSession& session, const std::string& startScene) {
    engine::Runtime& rt = session.runtime();
    int exitCode = 0;
    auto runner = loadScriptRunner(options, rt, exitCode);
    if (!runner) return exitCode;
    const std::string scene = options.sceneName.empty() ? startScene : options.sceneName;
    if (!rt.sceneRegistry().contains(scene)) {
        std::fprintf(stderr, "railwright: no scene \"%s\" in this build to start the script on\n", scene.c_str());
        return 2;
    }

    // No window: the run brings its own physics and interface, and the script's touches
    // reach the interface through the input system as a window's would.
    std::unique_ptr<engine::PhysicsWorld> physics;
    // A world or interface the runtime already has is used as it is; one is made here only when
    // the lookup finds none.
    if (!engine::PhysicsWorld::find(rt)) physics = std::make_unique<engine::PhysicsWorld>(rt);
    std::unique_ptr<engine::UiSystem> ownUi;
    engine::UiSystem* ui = engine::UiSystem::find(rt);
    if (!ui) {
        ownUi = std::make_unique<engine::UiSystem>(rt, glm::vec2(options.width, options.height));
        ui = ownUi.get();
    }
    engine::InputSystem input(rt);
    applyDeveloperKeys(input.input(), options);
    // The size comes from the interface, not the options, because an interface found in the
    // runtime may have another size and touches must match it.
    input.input().setScreenSize(static_cast<int>(ui->screenSize().x), static_cast<int>(ui->screenSize().y));
    // Held by reference: the runner is declared before the input system and so outlives it.
    input.setEventSource([&runner](engine::Input& in) { runner->feed(in); });
    engine::UiInputFeed feed(rt, *ui, nullptr);
    // Input first, then the feed, then the interface, so a touch lands in its own frame.
    rt.removeSystem(*ui);
    rt.addSystem(*ui);

    rt.loadScene(scene);
    HeadlessLoop loop(rt, options.frameTime);
    loop.holdWhile(session.networkBusy);
    // Stops a script that never finishes. With a time bound of 30 and a frame time of 0.5 the
    // limit is 40 / 0.5 + 10 = 90 frames.
    const auto frames = static_cast<long long>((runner->timeBound() + 10.0) / options.frameTime) + 10;
    loop.runUntil([&runner] { return runner->finished(); }, frames);
    int status = scriptExitStatus(*runner, options);
    std::string error;
    if (!options.layoutDumpFile.empty() && !writeLayoutDump(*ui, options.layoutDumpFile, error)) {
        std::fprintf(stderr, "railwright: the layout dump was not written: %s\n", error.c_str());
        // A failed dump turns a pass into 1 but leaves a script's own failure status alone.
        if (status == 0) status = 1;
    }
    session.quit();
    return status;
}
