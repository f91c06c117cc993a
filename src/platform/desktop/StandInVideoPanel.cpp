/*
 * Shows a full-screen panel in place of a rewarded video and reports whether it was watched to the
 * end. show() builds the panel and keeps the callbacks; a component on the panel's root counts the
 * time down each update. The button and the back key both end in finish(), which removes the panel
 * and calls at most one callback. `panel_` is the shared state: while it is set, a second show()
 * is refused, and once it is cleared, a further finish() does nothing.
 */
#include "platform/desktop/StandInVideoPanel.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/PanelText.h"

namespace {

using engine::GameObject;

constexpr int kAboveEverything = 1000;

// Counts the panel down on real time, so a game frozen behind it does not stop the video.
class Countdown : public engine::Component {
public:
    Countdown(StandInVideoPanel& owner, float seconds, engine::Text& label, engine::Text& button)
        : owner_(owner), left_(seconds), label_(label), button_(button) {}

    // The one test for the reward, used by the back key, the button and the labels, so they cannot
    // disagree.
    bool earned() const { return left_ <= 0.0f; }

    void update() override {
        // The key is handled before this frame's time is taken off, so pressing it with 0.01 s
        // left still counts as closing early. Return at once, since finish() has given up the
        // panel this component belongs to.
        if (const engine::Input* input = engine::Input::of(runtime()); input && input->backKeyDown()) {
            owner_.finish(earned());
            return;
        }
        // Once the time is up the labels are already final, and only the back key is still
        // watched.
        if (earned()) return;
        left_ -= runtime().clock().unscaledDeltaTime();
        if (earned()) {
            label_.setText("Reward earned");
            button_.setText("Close");
        } else {
            // Rounded up, so the number shown reaches 0 only when the reward is due: 2.4 s left
            // reads "Reward in 3", and 0.2 s reads "Reward in 1".
            label_.setText("Reward in " + std::to_string(static_cast<int>(std::ceil(left_))));
        }
    }

private:
    StandInVideoPanel& owner_;
    float left_;
    engine::Text& label_;
    engine::Text& button_;
};

}  // namespace

StandInVideoPanel::StandInVideoPanel(engine::Runtime& runtime, float seconds) : runtime_(runtime), seconds_(seconds) {}

// Removes an open panel without calling either callback.
StandInVideoPanel::~StandInVideoPanel() {
    if (panel_) runtime_.destroy(*panel_);
}

bool StandInVideoPanel::show(const std::string& placement, Callbacks callbacks) {
    // The refused call's callbacks are dropped, and those of the panel already up stay in place.
    if (panel_) return false;
    callbacks_ = std::move(callbacks);
    spdlog::info("rewarded video (stand-in) for \"{}\"", placement);

    GameObject& root = runtime_.createObject(kPanelName);
    runtime_.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    canvas.setSortOrder(kAboveEverything);
    // The backdrop takes every touch that misses the button, as a video over the game would.
    GameObject& back = root.createChild("Backdrop");
    back.addComponent<engine::RectTransform>().stretch();
    back.addComponent<engine::Image>().setColor({0.02f, 0.02f, 0.04f, 0.96f});

    panelText(root, "Title", "Rewarded video (stand-in)", 52, {0.0f, 150.0f}, {1000.0f, 80.0f}, true);
    panelText(root, "Placement", placement, 28, {0.0f, 80.0f}, {1000.0f, 50.0f}, true);
    // Rounded up as in the countdown's update, so the first text matches those that follow.
    const int whole = static_cast<int>(std::ceil(seconds_));
    engine::Text& label =
        panelText(root, "Countdown", "Reward in " + std::to_string(whole), 40, {0.0f, 0.0f}, {800.0f, 60.0f}, true);

    GameObject& close = root.createChild(kCloseButton);
    close.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -130.0f}, {260.0f, 90.0f});
    close.addComponent<engine::Image>().setColor({0.9f, 0.9f, 0.92f, 1.0f});
    engine::Text& caption = panelText(close, "Label", "Skip", 36, {0.0f, 0.0f}, {260.0f, 90.0f}, true);
    caption.setColor({0.1f, 0.1f, 0.12f, 1.0f});

    auto& countdown = root.addComponent<Countdown>(*this, seconds_, label, caption);
    // The listener asks for earned() at the time of the click, not now. Its reference to the
    // countdown relies on both components belonging to the same panel and going away with it.
    close.addComponent<engine::Button>().onClick().addListener([this, &countdown] { finish(countdown.earned()); });
    panel_ = &root;
    return true;
}

void StandInVideoPanel::finish(bool earned) {
    // Covers the button and the back key both firing for one panel: the second call finds no panel
    // and reports nothing.
    if (!panel_) return;
    runtime_.destroy(*panel_);
    panel_ = nullptr;
    // Taken out first: the callback may ask for the next video at once.
    Callbacks done = std::exchange(callbacks_, {});
    spdlog::info("rewarded video (stand-in) {}", earned ? "watched to the end" : "closed early");
    // Either callback may be left unset, so each is tested before the call.
    if (earned && done.completed) done.completed();
    if (!earned && done.closedEarly) done.closedEarly();
}
