#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;
class Image;
class Text;

// A button showing the chosen option; a click opens the list of options below it
// (or above it, for a button low on the screen; on its own canvas above everything),
// a click on an option chooses it and a click anywhere else closes the list. While
// the list is open one option is highlighted (the chosen one at first), for keys to
// move and choose.
//
// The list is built from objects named "Dropdown List", "Item <i>: <caption>" (each
// with an Image, a Text and the item handler) and a full-screen "Blocker".
class Dropdown : public Selectable, public PointerClickHandler {
public:
    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOption(std::string option);
    void clearOptions();

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The caption of the chosen option ("" without options).
    std::string captionText() const;
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    // The label that shows the chosen option; the options take its size, colour and alignment.
    void setCaptionLabel(Text* label);

    void show();
    void hide();
    bool expanded() const { return list_ != nullptr; }
    GameObject* listObject() const { return list_; }

    float itemHeight() const { return itemHeight_; }
    void setItemHeight(float h) { itemHeight_ = h > 0 ? h : itemHeight_; }
    int listSortOrder() const { return listSortOrder_; }
    void setListSortOrder(int order) { listSortOrder_ = order; }
    int itemFontSize() const { return itemFontSize_; }
    void setItemFontSize(int size) { itemFontSize_ = size > 0 ? size : itemFontSize_; }
    bool opensUpward() const { return upward_; }
    void setOpensUpward(bool up) { upward_ = up; }
    // The list's colour, the highlighted option's and the options' words.
    void setListColours(UiColor list, UiColor highlight, UiColor words);

    // -1 while closed.
    int highlighted() const { return list_ ? highlight_ : -1; }
    // Moves the highlight by `step` options, stopping at the ends.
    void moveHighlight(int step);
    void chooseHighlighted();

    void onPointerClick(PointerEvent& event) override;
    void onDisable() override;

    // Called by the list's items.
    void choose(int index);

private:
    void set(int index, bool notify);
    void refreshCaption();
    void paintItems();

    std::vector<std::string> options_;
    int value_ = 0;
    Text* caption_ = nullptr;
    UiEvent<int> onValueChanged_;
    GameObject* list_ = nullptr;
    GameObject* blocker_ = nullptr;
    float itemHeight_ = 40.0f;
    int itemFontSize_ = 24;
    int listSortOrder_ = 30000;
    bool upward_ = false;
    int highlight_ = 0;
    std::vector<Image*> items_;
    UiColor listColor_{1.0f, 1.0f, 1.0f, 1.0f};
    UiColor chosenColor_{0.85f, 0.9f, 1.0f, 1.0f};
    std::optional<UiColor> wordsColor_;
};

}  // namespace engine
