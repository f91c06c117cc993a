/*
 * Builds a sprite path from the table owner's folder and the widget's picture name, at start and
 * at language events while enabled, and hands it to the object's Image if it has one.
 */
#include "localisation/setLanguageImg.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "localisation/languageSetup.h"

void setLanguageImg::awake() {
    if (imgName.empty()) imgName = gameObject().name();
}

void setLanguageImg::onEnable() {
    // Zero means not subscribed, so a repeated enable adds no second listener.
    if (!listener_) listener_ = languageSetup::languageSetupEvent.addListener([this] { setImage(); });
}

void setLanguageImg::onDisable() {
    if (listener_) languageSetup::languageSetupEvent.removeListener(listener_);
    listener_ = 0;
}

void setLanguageImg::start() { setImage(); }

void setLanguageImg::setImage() {
    const std::string folder = languageSetup::langObj ? languageSetup::langObj->resLoadPath : "english/";
    loadedSprite = folder + imgName;
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setSprite(loadedSprite);
}
