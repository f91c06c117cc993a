/*
 * Builds the full-screen ad as a tree of UI objects and runs it until it is closed. `open` creates
 * the tree with a clock component on its root; each frame the clock lowers the panel's
 * `remaining_`, and at zero it either reveals the close button or reports a rewarded ad as
 * watched. The button and the back key both end in `close`, which destroys the tree and then sends
 * the closed event. The time left lives in the panel, not the clock, so a video can change it
 * while the ad runs.
 */
#include "platform/desktop/HouseAdPanel.h"

#include <algorithm>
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
const glm::vec2 kDesign{1280.0f, 720.0f};

// Runs the panel's clock on real time: the button's appearance, the countdown, the back key.
class HouseAdClock : public engine::Component {
public:
    HouseAdClock(HouseAdPanel& owner, const HouseAdPanel::Content& content, GameObject& button, engine::Text& caption,
                 engine::Text* countdown)
        : owner_(owner),
          rewarded_(content.rewarded),
          texts_(content.texts),
          button_(button),
          caption_(caption),
          countdown_(countdown) {}

    void update() override {
        const engine::Input* input = engine::Input::of(runtime());
        // While the button is hidden the back key is ignored too, so an interstitial cannot be
        // left in its first 3 seconds. This comes before the `done_` check because the key must
        // still work after the countdown.
        if (input && input->backKeyDown() && button_.activeSelf()) {
            owner_.close();
            return;
        }
        if (done_) return;
        const float left = owner_.remaining() - runtime().clock().unscaledDeltaTime();
        owner_.setRemaining(left);
        if (left > 0.0f) {
            // Rounded up, so 4.2 seconds left shows 5 and the count does not read 0 while time
            // remains.
            if (countdown_)
                countdown_->setText(texts_.rewardIn + " " + std::to_string(static_cast<int>(std::ceil(left))));
            return;
        }
        done_ = true;
        if (!rewarded_) {
            button_.setActive(true);
            return;
        }
        if (countdown_) countdown_->setText(texts_.rewardEarned);
        caption_.setText(texts_.close);
        owner_.reachedEnd();
    }

private:
    HouseAdPanel& owner_;
    bool rewarded_;
    bool done_ = false;
    HouseAdTexts texts_;
    GameObject& button_;
    engine::Text& caption_;
    engine::Text* countdown_;
};

// The picture as large as the screen allows, keeping its shape.
glm::vec2 fitted(float aspect) {
    // An aspect of zero, below zero or NaN fails this comparison and falls back to 16:9, which
    // keeps the division below valid.
    const float a = aspect > 0.01f ? aspect : 16.0f / 9.0f;
    // The design screen is about 1.78 times as wide as high: an aspect of 2.0 fills the width at
    // 1280 x 640, one of 1.5 fills the height at 1080 x 720.
    return a >= kDesign.x / kDesign.y ? glm::vec2{kDesign.x, kDesign.x / a} : glm::vec2{kDesign.y * a, kDesign.y};
}

}  // namespace

HouseAdPanel::~HouseAdPanel() {
    // The tree is kept across scene loads, so it has to be removed here. No closed event is sent
    // on this path.
    if (root_) runtime_.destroy(*root_);
}

void HouseAdPanel::open(const Content& content, Events events) {
    // A second ad does not replace the one on show; its events are dropped unheard.
    if (root_) return;
    events_ = std::move(events);
    ended_ = false;
    remaining_ = content.rewarded ? content.seconds : kInterstitialCloseDelay;
    GameObject& root = runtime_.createObject(kPanelName);
    runtime_.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize(kDesign, 0.5f);
    canvas.setSortOrder(kAboveEverything);
    // The backdrop takes every touch that misses the button.
    GameObject& back = root.createChild("Backdrop");
    back.addComponent<engine::RectTransform>().stretch();
    back.addComponent<engine::Image>().setColor({0.02f, 0.02f, 0.04f, 1.0f});

    GameObject& area = root.createChild("AdContent");
    if (content.picture) {
        area.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                         fitted(content.pictureAspect));
        area.addComponent<engine::Image>().setTexture(content.picture);
    } else {
        area.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 420.0f});
        area.addComponent<engine::Image>().setColor({0.12f, 0.22f, 0.42f, 1.0f});
        panelText(area, "AdTitle", content.title, 48, {0.0f, 90.0f}, {860.0f, 80.0f}, true);
    }
    panelText(root, "AdLabel", content.texts.advert, 26, {-560.0f, 320.0f}, {200.0f, 50.0f}, true);
    engine::Text* countdown = nullptr;
    if (content.rewarded) {
        const int whole = static_cast<int>(std::ceil(std::max(content.seconds, 0.0f)));
        countdown = &panelText(root, "AdCountdown", content.texts.rewardIn + " " + std::to_string(whole), 36,
                               {0.0f, -200.0f}, {800.0f, 60.0f}, true);
    }

    GameObject& button = root.createChild(kCloseButton);
    button.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -290.0f}, {260.0f, 80.0f});
    button.addComponent<engine::Image>().setColor({0.9f, 0.9f, 0.92f, 1.0f});
    engine::Text& caption = panelText(button, "Label", content.rewarded ? content.texts.skip : content.texts.close, 34,
                                      {0.0f, 0.0f}, {260.0f, 80.0f}, true);
    caption.setColor({0.1f, 0.1f, 0.12f, 1.0f});
    button.addComponent<engine::Button>().onClick().addListener([this] { close(); });
    // An interstitial can be closed only once it has been seen for a moment.
    button.setActive(content.rewarded);
    // Added last because the clock keeps references to the button and caption; they hang under the
    // same root and go with it.
    root.addComponent<HouseAdClock>(*this, content, button, caption, countdown);
    root_ = &root;
    videoArea_ = content.rewarded ? &area : nullptr;
}

void HouseAdPanel::reachedEnd() {
    // `ended_` limits the watched event to one per `open`, which resets it. The reward is thus
    // reported when the countdown ends, not on closing.
    if (!root_ || ended_) return;
    ended_ = true;
    if (events_.watched) events_.watched();
}

void HouseAdPanel::close() {
    if (!root_) return;
    runtime_.destroy(*root_);
    root_ = nullptr;
    videoArea_ = nullptr;
    // Taken out first: the answer may open the next ad at once.
    Events done = std::exchange(events_, {});
    if (done.closed) done.closed();
}
