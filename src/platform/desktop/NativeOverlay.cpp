#include "platform/desktop/NativeOverlay.h"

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
#include "engine/ui/text/Utf8.h"
#include "platform/desktop/PanelText.h"

namespace {

using engine::GameObject;

// Above the scenes and the stand-in video.
constexpr int kAboveEverything = 1100;
// Characters, not bytes: a name in any script gets the same room.
constexpr std::size_t kFieldLimit = 64;

// Runs the overlay each frame on real time (toasts and the spinner go on while the
// game is frozen) and lets it know when the runtime takes its objects away. Late in
// the frame: a panel closed by Enter or Escape is still up while the game's own
// parts look at that key press, so they leave it alone.
class OverlayDriver : public engine::Component {
public:
    explicit OverlayDriver(NativeOverlay& owner) : owner_(&owner) {}
    void lateUpdate() override {
        if (owner_) owner_->frame();
    }
    void onDestroy() override {
        if (owner_) owner_->forget();
    }
    // The overlay is going first; its objects go at the runtime's next turn.
    void release() { owner_ = nullptr; }

private:
    NativeOverlay* owner_;
};

}  // namespace

NativeOverlay::NativeOverlay(engine::Runtime& runtime, std::function<std::string(int, int, int)> roundedSprite,
                             std::function<void(bool)> modal)
    : runtime_(runtime), roundedSprite_(std::move(roundedSprite)), modal_(std::move(modal)) {}

NativeOverlay::~NativeOverlay() {
    if (!root_) return;
    if (auto* driver = root_->getComponent<OverlayDriver>()) driver->release();
    // Buttons still up must not answer into an overlay that is gone.
    for (engine::Button* b : buttons_) b->onClick().removeAllListeners();
    if (panel_ && modal_) modal_(false);
    runtime_.destroy(*root_);
}

void NativeOverlay::forget() {
    if ((panel_ || uncoverPending_) && modal_) modal_(false);
    uncoverPending_ = false;
    root_ = toast_ = loading_ = spinner_ = panel_ = nullptr;
    buttons_.clear();
    dots_.clear();
    toastText_ = fieldLabel_ = nullptr;
    answered_ = nullptr;
}

GameObject& NativeOverlay::root() {
    if (root_) return *root_;
    GameObject& root = runtime_.createObject(kRoot);
    runtime_.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    canvas.setSortOrder(kAboveEverything);
    root.addComponent<OverlayDriver>(*this);
    root_ = &root;
    return root;
}

GameObject& NativeOverlay::box(GameObject& parent, const std::string& name, float x, float y, float w, float h,
                               float r, float g, float b, float a, int radius) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h});
    auto& image = o.addComponent<engine::Image>();
    if (roundedSprite_ && radius > 0) image.setSprite(roundedSprite_(static_cast<int>(w), static_cast<int>(h), radius));
    image.setColor({r, g, b, a});
    return o;
}

void NativeOverlay::toast(const std::string& message) {
    GameObject& r = root();
    if (!toast_) {
        // The phone's look: a dark rounded panel a little above the bottom edge.
        toast_ = &r.createChild(kToast);
        toast_->addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {760.0f, 72.0f});
        auto& image = toast_->addComponent<engine::Image>();
        if (roundedSprite_) image.setSprite(roundedSprite_(760, 72, 36));
        image.setColor({0.12f, 0.12f, 0.14f, 0.9f});
        toastText_ = &panelText(*toast_, "Message", "", 28, {0.0f, 0.0f}, {720.0f, 64.0f});
    }
    toastText_->setText(message);
    toast_->setActive(true);
    toastLeft_ = kToastSeconds;
}

void NativeOverlay::showLoading(const std::string& title, const std::string& message) {
    GameObject& r = root();
    if (loading_) runtime_.destroy(*loading_);
    loading_ = &r.createChild(kLoading);
    loading_->addComponent<engine::RectTransform>().stretch();
    loading_->addComponent<engine::Image>().setColor({0.0f, 0.0f, 0.0f, 0.45f});  // modal: takes touches
    GameObject& card = box(*loading_, "Card", 0.0f, 0.0f, 420.0f, 150.0f, 0.96f, 0.96f, 0.97f, 1.0f, 24);
    // The spinner: a ring of dots whose brightness runs round it.
    spinner_ = &card.createChild("Spinner");
    spinner_->addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {-140.0f, 0.0f}, {64.0f, 64.0f});
    dots_.clear();
    for (int i = 0; i < kDots; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kDots;
        GameObject& dot = box(*spinner_, "Dot" + std::to_string(i), 26.0f * std::sin(a), 26.0f * std::cos(a), 12.0f,
                              12.0f, 0.15f, 0.45f, 0.85f, 1.0f, 6);
        dots_.push_back(dot.getComponent<engine::Image>());
    }
    panelText(card, "Title", title, 30, {50.0f, 22.0f}, {280.0f, 40.0f}).setColor({0.1f, 0.1f, 0.12f, 1.0f});
    panelText(card, "Message", message, 24, {50.0f, -22.0f}, {280.0f, 36.0f}).setColor({0.3f, 0.3f, 0.34f, 1.0f});
}

void NativeOverlay::dismissLoading() {
    if (loading_) runtime_.destroy(*loading_);
    loading_ = spinner_ = nullptr;
    dots_.clear();
}

void NativeOverlay::panel(const std::string& title, const std::string& message, std::vector<Choice> choices,
                          bool textField, std::function<void(const std::string&)> answered) {
    closePanel();
    GameObject& r = root();
    panel_ = &r.createChild(kPanel);
    panel_->addComponent<engine::RectTransform>().stretch();
    panel_->addComponent<engine::Image>().setColor({0.0f, 0.0f, 0.0f, 0.55f});  // the game beneath takes no touches
    const float height = textField ? 380.0f : 300.0f;
    GameObject& card = box(*panel_, "Card", 0.0f, 0.0f, 640.0f, height, 0.97f, 0.97f, 0.98f, 1.0f, 28);
    const float top = height / 2.0f;
    const std::string language = language_ ? language_() : "";
    auto& heading = panelText(card, "Title", title, 34, {0.0f, top - 50.0f}, {580.0f, 50.0f});
    heading.setColor({0.08f, 0.08f, 0.1f, 1.0f});
    heading.setLanguage(language);
    auto& body = panelText(card, "Message", message, 26, {0.0f, top - 120.0f}, {580.0f, 90.0f});
    body.setColor({0.25f, 0.25f, 0.3f, 1.0f});
    body.setLanguage(language);
    hasField_ = textField;
    field_.clear();
    if (textField) {
        GameObject& f = box(card, kField, 0.0f, top - 200.0f, 540.0f, 54.0f, 0.9f, 0.9f, 0.93f, 1.0f, 10);
        fieldLabel_ = &panelText(f, "Text", "", 26, {0.0f, 0.0f}, {520.0f, 50.0f});
        fieldLabel_->setColor({0.1f, 0.1f, 0.12f, 1.0f});
        // On one line as the score pages show a name: smaller when long, then cut.
        fieldLabel_->setHorizontalOverflow(engine::HorizontalOverflow::Overflow);
        fieldLabel_->setShrinkToFit(18);
    }
    // Buttons side by side along the bottom, the first on the right as on the phone.
    std::vector<Choice> shown;
    for (auto& c : choices)
        if (!c.caption.empty()) shown.push_back(c);
    const float width = 240.0f, gap = 30.0f;
    const float span = static_cast<float>(shown.size()) * width + static_cast<float>(shown.size() - 1) * gap;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float x = span / 2.0f - width / 2.0f - static_cast<float>(i) * (width + gap);
        const bool first = i == 0;
        GameObject& b = box(card, shown[i].name, x, -top + 55.0f, width, 70.0f, first ? 0.15f : 0.85f,
                            first ? 0.45f : 0.86f, first ? 0.85f : 0.9f, 1.0f, 20);
        auto& caption = panelText(b, "Label", shown[i].caption, 28, {0.0f, 0.0f}, {width, 70.0f});
        caption.setColor(first ? engine::UiColor{1.0f, 1.0f, 1.0f, 1.0f} : engine::UiColor{0.1f, 0.1f, 0.12f, 1.0f});
        caption.setLanguage(language);
        auto& button = b.addComponent<engine::Button>();
        button.onClick().addListener([this, answer = shown[i].answer] { choose(answer); });
        buttons_.push_back(&button);
    }
    choices_ = std::move(choices);
    answered_ = std::move(answered);
    uncoverPending_ = false;
    panelFrame_ = runtime_.clock().frameCount();
    if (modal_) modal_(true);
}

void NativeOverlay::pagePanel(const std::function<void(GameObject&)>& build, std::string backAnswer,
                              std::function<void(const std::string&)> answered) {
    closePanel();
    GameObject& r = root();
    panel_ = &r.createChild(kPanel);
    panel_->addComponent<engine::RectTransform>().stretch();
    panel_->addComponent<engine::Image>().setColor({0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& card = box(*panel_, "Card", 0.0f, 0.0f, 1180.0f, 660.0f, 1.0f, 1.0f, 1.0f, 1.0f, 28);
    build(card);
    hasField_ = false;
    field_.clear();
    // No button of the panel's own: the back key is its one choice.
    choices_ = {Choice{kNo, "", std::move(backAnswer)}};
    answered_ = std::move(answered);
    uncoverPending_ = false;
    panelFrame_ = runtime_.clock().frameCount();
    if (modal_) modal_(true);
}

void NativeOverlay::closePanel() {
    buttons_.clear();
    // The game's pages wake at the overlay's next turn, so the touch or key that
    // closed the panel never reaches what lay beneath it.
    if (panel_) uncoverPending_ = true;
    if (panel_) runtime_.destroy(*panel_);
    panel_ = nullptr;
    fieldLabel_ = nullptr;
    answered_ = nullptr;
    choices_.clear();
}

void NativeOverlay::choose(const std::string& answer) {
    if (!panel_) return;
    // Taken out first: the panel is gone before anyone hears the answer, and a second
    // press in the same frame finds nothing to answer.
    auto done = std::exchange(answered_, nullptr);
    closePanel();
    if (done) done(answer);
}

void NativeOverlay::frame() {
    if (uncoverPending_) {
        uncoverPending_ = false;
        if (modal_) modal_(false);
    }
    const float dt = runtime_.clock().unscaledDeltaTime();
    if (toast_ && toastLeft_ > 0.0f) {
        toastLeft_ -= dt;
        if (toastLeft_ <= 0.0f) toast_->setActive(false);
    }
    if (spinner_) {
        spin_ += dt * 1.2f;  // turns a second
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            float behind = spin_ - static_cast<float>(i) / kDots;
            behind -= std::floor(behind);
            dots_[i]->setColor({0.15f, 0.45f, 0.85f, 1.0f - 0.85f * behind});
        }
    }
    const engine::Input* in = engine::Input::of(runtime_);
    // A panel the back key opened this frame (the exit dialog) waits for a fresh press.
    if (!panel_ || !in || panelFrame_ == runtime_.clock().frameCount()) return;
    std::vector<const Choice*> shown;
    for (const auto& c : choices_)
        if (!c.caption.empty()) shown.push_back(&c);
    if (shown.empty()) {
        if (!choices_.empty() && (in->backKeyDown() || in->getKeyDown(engine::Key::Escape)))
            choose(choices_.front().answer);
        return;
    }
    if (in->getKeyDown(engine::Key::Enter)) {
        choose(shown.front()->answer);
        return;
    }
    if (in->backKeyDown() || in->getKeyDown(engine::Key::Escape)) {
        choose(shown.size() > 1 ? shown[1]->answer : shown.front()->answer);
        return;
    }
    if (!hasField_ || !fieldLabel_) return;
    if (in->getKeyDown(engine::Key::Backspace)) field_ = engine::withoutLastCharacter(field_);
    if (!in->typedText().empty()) {
        field_ += engine::withoutControlCharacters(in->typedText());
        field_.resize(engine::prefixOfCharacters(field_, kFieldLimit));
    }
    fieldLabel_->setText(field_);
}
