/*
 * Carries out a parsed script against a running game, a frame at a time. Each call of feed takes
 * up the command at next_ and goes on to the following ones until one has to wait, fails, or was a
 * click, key or typed text that needs a frame to take effect. A click or key tap spans two calls,
 * down and then up, and the state between them is kept in members. Checks look at the scene, the
 * stored values and the interface, and fill in a reason that ends up in the failure message. A
 * failure and the end of the script both go through finish, which asks the run to quit.
 */
#include "playscript/PlayScriptRunner.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "autoplay/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// The script's finger: one of its own, never the mouse.
constexpr std::int64_t kScriptFinger = 0x5C41F7;
const char* const kAutopilotObject = "ScriptAutopilot";

// Starts at the object itself and climbs to the root: one disabled canvas anywhere on the way
// hides everything below it.
bool hiddenByCanvas(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<engine::Canvas>(); c && !c->enabled()) return true;
    return false;
}

// An object counts as inside itself, and a null `o` is inside nothing.
bool inside(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The whole text must be a 32-bit integer: "2.0", an empty text and a number out of range all give
// nothing, which then equals no stored value.
std::optional<std::int32_t> integer(const std::string& text) {
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> decimal(const std::string& text) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// The runtime is kept by reference and must outlive the runner.
PlayScriptRunner::PlayScriptRunner(engine::Runtime& runtime, PlayScript script)
    : runtime_(runtime), script_(std::move(script)) {}

PlayScriptRunner::~PlayScriptRunner() = default;

void PlayScriptRunner::feed(engine::Input& input) {
    if (finished_) return;
    const double now = runtime_.clock().realtimeSinceStartup();
    const auto& commands = script_.commands();
    while (next_ < commands.size()) {
        const PlayScriptCommand& c = commands[next_];
        // A negative start means the command has not begun. Its clock starts on the first frame
        // that reaches it, so the time taken by earlier commands does not count against its
        // timeout.
        if (commandStart_ < 0.0) commandStart_ = now;
        const Step step = run(c, input, now - commandStart_);
        // next_ stays on the failed command, and finished_ is already set, so later calls do
        // nothing.
        if (step == Step::Fail) return;
        if (step == Step::Wait) return;
        // The per-command state is reset together with the step forward; otherwise the next
        // command would inherit this one's start time and count of shown frames.
        ++next_;
        commandStart_ = -1.0;
        framesShown_ = 0;
        // What a touch or key press did shows in the frames after it: one a frame.
        if (c.kind == PlayScriptCommand::Kind::Click || c.kind == PlayScriptCommand::Kind::Key ||
            c.kind == PlayScriptCommand::Kind::Type)
            return;
    }
    // Reached once no command is left. After a closing click, key or type this happens only on the
    // next call, so the run still plays a frame with its effect.
    finish();
}

void PlayScriptRunner::finish() {
    if (finished_) return;
    finished_ = true;
    runtime_.requestQuit();
}

void PlayScriptRunner::fail(const PlayScriptCommand& c, const std::string& why) {
    failed_ = true;
    failure_ = "line " + std::to_string(c.line) + ": " + c.text + ": " + why;
    finish();
}

// A command still pending makes this a failure that names its line. If all were done and only the
// closing call of feed was lacking, the script counts as passed.
void PlayScriptRunner::stoppedEarly(const std::string& why) {
    if (finished_) return;
    const auto& commands = script_.commands();
    if (next_ < commands.size()) {
        fail(commands[next_], why);
    } else {
        finish();
    }
}

// The expect commands decide at once. The wait commands return as soon as their condition holds
// and otherwise leave the switch for the shared timeout test. As the condition comes first, a
// timeout of 0 still gets one look before it fails.
PlayScriptRunner::Step PlayScriptRunner::run(const PlayScriptCommand& c, engine::Input& input, double elapsed) {
    using K = PlayScriptCommand::Kind;
    std::string actual;
    switch (c.kind) {
        case K::Wait:
            return elapsed >= c.number ? Step::Done : Step::Wait;
        case K::Click:
            return click(c, input);
        case K::Slider:
            return slider(c);
        case K::Key:
            return key(c, input);
        case K::Type:
            input.typeText(c.value);
            return Step::Done;
        case K::Autoplay:
            return autoplay(c);
        case K::ExpectScene:
            if (runtime_.scene().name() == c.name) return Step::Done;
            fail(c, "the scene is " + runtime_.scene().name());
            return Step::Fail;
        case K::ExpectPref:
            if (prefHolds(c.name, c.value, actual)) return Step::Done;
            fail(c, "\"" + c.name + "\" holds " + actual);
            return Step::Fail;
        case K::ExpectText:
            if (textHolds(c.name, c.value, actual)) return Step::Done;
            fail(c, actual);
            return Step::Fail;
        case K::ExpectVisible:
            if (seen(c.name, actual)) return Step::Done;
            fail(c, actual);
            return Step::Fail;
        case K::WaitScene:
            if (runtime_.scene().name() == c.name) return Step::Done;
            actual = "still " + runtime_.scene().name();
            break;
        case K::WaitPref:
            if (prefHolds(c.name, c.value, actual)) return Step::Done;
            actual = "\"" + c.name + "\" still holds " + actual;
            break;
        case K::WaitObject:
            // Shown in two frames running: a scene's objects are all up in its first
            // frame, before they hide what they start hidden.
            if (objectShown(c.name, actual)) {
                // The first frame returns Wait without the timeout test, so an object that appears
                // just at the deadline gets the second frame it needs. One frame without it starts
                // the count again.
                if (++framesShown_ >= 2) return Step::Done;
                return Step::Wait;
            }
            framesShown_ = 0;
            break;
    }
    if (elapsed < c.timeout) return Step::Wait;
    fail(c, "not so after " + std::to_string(static_cast<int>(c.timeout)) + " s (" + actual + ")");
    return Step::Fail;
}

// Only the object's middle has to be on the screen, and whatever covers it is not considered;
// expect-visible asks the interface about that through seen.
bool PlayScriptRunner::objectShown(const std::string& name, std::string& why) const {
    engine::GameObject* o = runtime_.find(name);
    if (!o) {
        why = "no active object named \"" + name + "\"";
        return false;
    }
    if (hiddenByCanvas(*o)) {
        why = "\"" + name + "\" is on a canvas that is switched off";
        return false;
    }
    const engine::UiSystem* ui = engine::UiSystem::find(runtime_);
    if (!ui) {
        why = "the run has no interface";
        return false;
    }
    const engine::UiGeometry g = ui->geometryOf(*o);
    if (!g.valid) {
        why = "\"" + name + "\" is not on an interface canvas";
        return false;
    }
    const glm::vec2 centre = g.toScreenPoint(g.rect.center());
    const glm::vec2 screen = ui->screenSize();
    // The far edges are exclusive: on a screen 1280 wide, x = 0 is inside and x = 1280 is not.
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y) {
        why = "\"" + name + "\" lies outside the screen";
        return false;
    }
    return true;
}

engine::GameObject* PlayScriptRunner::readableNamed(const std::string& name) const {
    // Of several objects with one name (the same button on two panels), the one shown.
    engine::GameObject* shown = nullptr;
    auto look = [&](engine::Scene& scene) {
        scene.forEachObject([&](engine::GameObject& o) {
            if (!shown && o.name() == name && o.activeInHierarchy() && !hiddenByCanvas(o)) shown = &o;
        });
    };
    look(runtime_.scene());
    if (!shown) look(runtime_.persistentScene());
    // With none shown, a plain lookup may still find one on a disabled canvas, so the caller can
    // report why it is not visible rather than that it does not exist. The result may be null.
    return shown ? shown : runtime_.find(name);
}

bool PlayScriptRunner::seen(const std::string& name, std::string& why) const {
    engine::GameObject* o = readableNamed(name);
    if (!o) {
        why = "no active object named \"" + name + "\"";
        return false;
    }
    const engine::UiSystem* ui = engine::UiSystem::find(runtime_);
    if (!ui) {
        why = "the run has no interface";
        return false;
    }
    return ui->isSeen(*o, &why);
}

bool PlayScriptRunner::textHolds(const std::string& name, const std::string& text, std::string& why) const {
    if (!seen(name, why)) return false;
    // The object's own text, or else what its labels show, in their order.
    std::string shown;
    // Goes depth first and skips inactive branches whole. The labels are joined by single spaces,
    // so "LEVEL" and "1" in two children read as "LEVEL 1". The lambda is handed itself because it
    // cannot call itself by name.
    auto collect = [&](auto&& self, const engine::GameObject& o) -> void {
        if (!o.activeSelf()) return;
        if (auto* t = o.getComponent<engine::Text>(); t && t->enabled()) {
            if (!shown.empty()) shown += ' ';
            shown += t->text();
        }
        for (const auto& child : o.children()) self(self, *child);
    };
    // Not null: seen has just succeeded with the same lookup.
    const engine::GameObject& o = *readableNamed(name);
    if (auto* own = o.getComponent<engine::Text>(); own && own->enabled())
        shown = own->text();
    else
        collect(collect, o);
    // A part of the shown text is enough, so "LEVEL 1" is also found in "LEVEL 12".
    if (shown.find(text) != std::string::npos) return true;
    why = "\"" + name + "\" shows \"" + shown + "\"";
    return false;
}

PlayScriptRunner::Step PlayScriptRunner::click(const PlayScriptCommand& c, engine::Input& input) {
    // Second call for the same click. The finger lifts where it went down, without another lookup,
    // so an object that moved or vanished meanwhile cannot leave the finger pressed.
    if (pointerDown_) {
        input.pointerUp(kScriptFinger, clickAt_);
        pointerDown_ = false;
        return Step::Done;
    }
    // The object of that name a finger can reach: a hidden panel's twin is never tapped.
    const engine::UiSystem* ui = engine::UiSystem::find(runtime_);
    std::string why = "the run has no interface";
    const engine::GameObject* found = ui ? ui->shownNamed(c.name, why) : nullptr;
    // A click does not wait for its object: if it is not reachable in this frame, the script
    // fails. A wait-object line before it gives it time.
    if (!found) {
        fail(c, why);
        return Step::Fail;
    }
    const engine::GameObject& target = *found;
    const engine::UiGeometry g = ui->geometryOf(target);
    const glm::vec2 at = g.toScreenPoint(g.rect.center());
    // A player's finger lands on whatever is on top; say so when that is something else.
    const auto hits = ui->raycast(at);
    // A button's own label on top is inside the target and gives no warning. Anything else is only
    // logged, and the press still goes out.
    if (!hits.empty() && !inside(hits.front().object, target))
        spdlog::warn("script line {}: \"{}\" lies on top at the middle of \"{}\"", c.line, hits.front().object->name(),
                     c.name);
    input.pointerDown(kScriptFinger, at);
    clickAt_ = at;
    pointerDown_ = true;
    // Wait keeps next_ on this command, so the next frame comes back here for the release.
    return Step::Wait;
}

PlayScriptRunner::Step PlayScriptRunner::slider(const PlayScriptCommand& c) {
    engine::GameObject* o = runtime_.find(c.name);
    engine::Slider* s = o ? o->getComponent<engine::Slider>() : nullptr;
    if (!s) {
        fail(c, o ? "\"" + c.name + "\" is not a slider" : "no active object named \"" + c.name + "\"");
        return Step::Fail;
    }
    // Set directly, without a touch, so feed goes on to the next command in the same frame.
    s->setValue(c.number);
    return Step::Done;
}

PlayScriptRunner::Step PlayScriptRunner::key(const PlayScriptCommand& c, engine::Input& input) {
    const engine::Key k = *engine::keyFromName(c.name);
    // Escape on a keyboard is also the back key, as in the window.
    const bool back = k == engine::Key::Escape;
    // A held key means this is the second call, which releases what the first one pressed, the
    // back key included.
    if (!keyDown_.empty()) {
        input.releaseKey(k);
        if (back) input.releaseKey(engine::Key::Back);
        keyDown_.clear();
        return Step::Done;
    }
    input.pressKey(k);
    if (back) input.pressKey(engine::Key::Back);
    keyDown_ = c.name;
    return Step::Wait;
}

PlayScriptRunner::Step PlayScriptRunner::autoplay(const PlayScriptCommand& c) {
    // Repeating "on" or "off" changes nothing, so there is at most one autopilot. Its object is
    // kept across scene loads, because autopilot_ must stay valid until "off" destroys it.
    if (c.on && !autopilot_) {
        autopilot_ = &runtime_.createObject(kAutopilotObject);
        runtime_.dontDestroyOnLoad(*autopilot_);
        // The script presses the result page's buttons itself.
        autopilot_->addComponent<Autopilot>().pressNextLevel = false;
    } else if (!c.on && autopilot_) {
        runtime_.destroy(*autopilot_);
        autopilot_ = nullptr;
    }
    return Step::Done;
}

bool PlayScriptRunner::prefHolds(const std::string& key, const std::string& value, std::string& actual) const {
    if (!runtime_.hasPreferences()) {
        actual = "nothing: the run has no store";
        return false;
    }
    const engine::Preferences& prefs = runtime_.preferences();
    if (!prefs.hasKey(key)) {
        actual = "nothing (never stored)";
        // Only the exact text "0" matches a key never stored; "0.0" does not.
        return value == "0";
    }
    // The store keeps ints, floats and strings; a getter of another type gives its
    // fallback, so two different fallbacks tell which type the key holds.
    const std::int32_t i = prefs.getInt(key, INT_MIN);
    // A stored 5 comes back as 5 both times, while a key of another type gives INT_MIN and then
    // INT_MAX. An int is compared as an int, so "500.0" does not match a stored 500.
    if (i == prefs.getInt(key, INT_MAX)) {
        actual = std::to_string(i);
        return integer(value) == i;
    }
    const float f = prefs.getFloat(key, -1.0f);
    if (f == prefs.getFloat(key, 1.0f)) {
        actual = std::to_string(f);
        const auto want = decimal(value);
        // Decimal text rarely equals a float exactly, so a small difference passes: one millionth
        // up to a size of 1, and in proportion above it, about 0.0001 at 100.
        return want && std::abs(*want - f) <= 1e-6f * std::max(1.0f, std::abs(f));
    }
    const std::string s = prefs.getString(key, "\x01");
    actual = "\"" + s + "\"";
    return s == value;
}
