#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
class Button;
class Image;
class Text;
}  // namespace engine

// What the phone's native side draws over the app, drawn by the game on a PC: a toast
// near the bottom, a loading spinner, and one modal panel at a time (an alert dialog
// with two buttons and an optional text field, or the exit page's choices). The
// overlay lies above every scene and survives scene changes; its panel takes every
// touch. Buttons answer mouse, touch and scripts (by name); Enter is the first
// button, Escape (the back key) the second. Scene pages are held still through
// `modal` while a panel is up.
class NativeOverlay {
public:
    static constexpr const char* kRoot = "NativeOverlay";
    static constexpr const char* kToast = "NativeToast";
    static constexpr const char* kLoading = "NativeLoading";
    static constexpr const char* kPanel = "NativePanel";
    static constexpr const char* kYes = "AlertYes";
    static constexpr const char* kNo = "AlertNo";
    static constexpr const char* kField = "AlertField";
    static constexpr float kToastSeconds = 2.5f;

    struct Choice {
        std::string name;     // the button's object name
        std::string caption;  // its text; an empty one leaves the button out
        std::string answer;
    };
    // `roundedSprite(width, height, radius)` names a rounded-box sprite; null: plain boxes.
    // `modal(true)` while the panel is up, for the game's own pages to hold still.
    explicit NativeOverlay(engine::Runtime& runtime,
                           std::function<std::string(int, int, int)> roundedSprite = nullptr,
                           std::function<void(bool)> modal = nullptr);
    ~NativeOverlay();
    NativeOverlay(const NativeOverlay&) = delete;
    NativeOverlay& operator=(const NativeOverlay&) = delete;

    void toast(const std::string& text);
    void showLoading(const std::string& title, const std::string& message);
    void dismissLoading();
    // Opens the modal panel; `answered` gets the chosen answer once. A panel already
    // up is replaced and never answers. Enter picks the first choice, Escape the
    // second (or the only one).
    void panel(const std::string& title, const std::string& message, std::vector<Choice> choices, bool textField,
               std::function<void(const std::string&)> answered);
    // Opens the modal panel around a page the caller builds on its large card
    // (`build(card)`); the back key answers `backAnswer` through `answered`, once.
    void pagePanel(const std::function<void(engine::GameObject& card)>& build, std::string backAnswer,
                   std::function<void(const std::string&)> answered);
    void closePanel();
    // The language tag ("ja", "ar", ...) a panel's texts are drawn in, asked as each
    // panel opens: it picks the typeface for texts in the player's language.
    void setLanguage(std::function<std::string()> tag) { language_ = std::move(tag); }
    bool panelShowing() const { return panel_ != nullptr; }
    // Text typed into the panel's field so far.
    const std::string& fieldText() const { return field_; }

    // Called by the overlay's own component.
    void frame();
    void choose(const std::string& answer);
    void forget();

private:
    engine::GameObject& root();
    engine::GameObject& box(engine::GameObject& parent, const std::string& name, float x, float y, float w, float h,
                            float r, float g, float b, float a, int radius);

    engine::Runtime& runtime_;
    std::function<std::string(int, int, int)> roundedSprite_;
    std::function<void(bool)> modal_;
    std::function<std::string()> language_;
    engine::GameObject* root_ = nullptr;
    engine::GameObject* toast_ = nullptr;
    engine::Text* toastText_ = nullptr;
    float toastLeft_ = 0.0f;
    engine::GameObject* loading_ = nullptr;
    engine::GameObject* spinner_ = nullptr;
    float spin_ = 0.0f;
    static constexpr int kDots = 8;
    std::vector<engine::Image*> dots_;
    engine::GameObject* panel_ = nullptr;
    engine::Text* fieldLabel_ = nullptr;
    std::vector<Choice> choices_;
    std::vector<engine::Button*> buttons_;  // the panel's, while it is up
    std::function<void(const std::string&)> answered_;
    std::string field_;
    bool hasField_ = false;
    bool uncoverPending_ = false;
    // The frame the panel came up on: the key that opened it is not its answer.
    std::uint64_t panelFrame_ = 0;
};
