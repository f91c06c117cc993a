#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A widget that follows the service layer's language: registered with
// LanguageHandler while active, it receives the text of its key whenever that
// language changes or a scene has finished loading.
class Observer : public engine::Component {
public:
    std::string key;

    virtual void OnLanguageChanged(const std::string& value) = 0;

    void onEnable() override;
    void onDisable() override;
};

// Shows the picture of the service language (one per language, in table order).
class ImageObserver : public Observer {
public:
    engine::Image* targetImg = nullptr;
    std::vector<std::string> sourceSprites;
    void OnLanguageChanged(const std::string& value) override;
};

// The same for a picture in the world. Our world pictures are interface images too.
class SpriteeObserver : public ImageObserver {};

// Shows the text in `textHolder`, in the typeface of the service language's script.
class TextObserver : public Observer {
public:
    engine::Text* textHolder = nullptr;
    void OnLanguageChanged(const std::string& value) override;
};

// Shows the text in the interface text of its own object, found at every change;
// without one, in `textHolder`.
class UITextObserver : public TextObserver {
public:
    void OnLanguageChanged(const std::string& value) override;
};

// A text in the world; drawn by the same text widget as the interface.
class UITextObserver3D : public TextObserver {};
