#pragma once

#include <glm/glm.hpp>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The click pipeline of an interface scene: turns each touch into the name of the
// interface image it landed on and hands that name to ClickEventManager, lights a
// highlight over the pressed button and plays the press sound.
//
// Marks set in the scene: images on the invisible layer (31) take no part; "BG" is a
// background (never pressed, never clicked); "NotUi" lights up but never clicks;
// "Blood" and objects named "BOARD" click but never light up;
// "ButtonWithNoTouchEffect" clicks without the highlight. Where images overlap, the
// one with the greatest world z wins (the first collected on a tie).
class GUIClickEvent : public engine::Component {
public:
    // Candidate images: every interface image of the scene, collected whenever this
    // component becomes active, unless `manualButtonAdd` (the scene fills it).
    std::vector<engine::Image*> _textures;
    std::vector<engine::Image*> _tempTexture;
    std::vector<engine::Text*> _textGui;
    // The image of the sibling "SelectionEffect" and the sound source of the sibling
    // "AudioEffect", found when this component becomes active.
    engine::Image* _selectedTexture = nullptr;
    engine::AudioSource* _audioSource = nullptr;
    engine::GameObject* _selected = nullptr;
    bool manualButtonAdd = false;
    // Show the highlight by scaling `_ref` (by default the highlight object itself)
    // to (0.2, 0.2, 1) on press and (0.001, 0.001, 1) on release.
    bool popupEffect = false;
    engine::GameObject* _ref = nullptr;
    // The back key of the run's input arrives at the pages as "OvlenBackButton".
    // Off where something else (the native bridge) answers the back key.
    bool backKeyAsBackButton = true;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // The back action of the page handlers: sends "OvlenBackButton" to the router.
    void backClickNoWeb();

    // The release test at a screen point (pixels, origin bottom-left): the object that
    // is clicked there, or null.
    engine::GameObject* HitTest(glm::vec2 position);
    // The press test: plays the press sound and places the highlight; returns the
    // object chosen, or null.
    engine::GameObject* HighlightTest(glm::vec2 position);
    // Hides the highlight (the release of a press).
    void HideHighlight();

    // A font size scaled to the screen as if the layout were 1280 pixels wide:
    // width / (1280 div size), truncated. Sizes of 0 or above 1280 come back unchanged.
    static int ScaledFontSize(int fontSize, float screenWidth);

private:
    bool countedForBackKey_ = false;
    void collect();
    void findSiblings();
    void scaleTexts();
    void release(int finger, glm::vec2 position);
    std::vector<engine::Image*> liveCandidates() const;
    // The images of this scene and the persistent one, gathered again only when either
    // changes make-up (a press would otherwise walk both scenes for every button).
    mutable std::unordered_set<engine::Image*> aliveImages_;
    mutable std::uint64_t aliveRevision_ = 0, alivePersistentRevision_ = 0;
    engine::GameObject* choose(const std::vector<engine::Image*>& hits) const;

    engine::GameObject* highlightHome_ = nullptr;
    // What each finger went down on: a release clicks only the button it was pressed on,
    // so a finger held on the brake as a page opens under it presses nothing on the page.
    // Compared, never followed (the object may be gone by the release).
    std::map<int, const engine::GameObject*> pressedOn_;
};
