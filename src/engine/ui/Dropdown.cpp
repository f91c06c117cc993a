/*
 * Keeps a chosen index within a list of captions and builds the clickable list as scene objects
 * each time it opens. Changes of the index go through set, which clamps it, refreshes the label
 * and may notify. Opening creates a full-screen catcher under the top canvas and the rows under
 * this object; clicks on either come back through choose or hide. The row images and the list and
 * blocker pointers are valid only while the list is open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// One row of an open list.
class DropdownItem : public Component, public PointerClickHandler {
public:
    DropdownItem(Dropdown& owner, int index) : owner_(owner), index_(index) {}
    void onPointerClick(PointerEvent&) override { owner_.choose(index_); }

private:
    Dropdown& owner_;
    int index_;
};

// The full-screen catcher behind an open list: a click outside the list closes it.
class DropdownBlocker : public Component, public PointerClickHandler {
public:
    explicit DropdownBlocker(Dropdown& owner) : owner_(owner) {}
    void onPointerClick(PointerEvent&) override { owner_.hide(); }

private:
    Dropdown& owner_;
};

}  // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
    // The index is kept and clamped again: value 4 with three new options becomes 2 and raises the
    // event, while value 1 stays and only its caption is refreshed.
    options_ = std::move(options);
    set(value_, true);
}

void Dropdown::addOption(std::string option) {
    options_.push_back(std::move(option));
    // Matters for the first option: the index is already 0, so the caption goes from empty to that
    // option without a change event.
    refreshCaption();
}

void Dropdown::clearOptions() {
    options_.clear();
    set(0, true);
}

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::set(int index, bool notify) {
    const int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = clamped != value_;
    // Value and label are updated before listeners run, so a listener that reads them sees the new
    // choice. Without options the index rests at 0, which captionText must not use to read the
    // empty vector.
    value_ = clamped;
    refreshCaption();
    if (changed && notify) onValueChanged_.invoke(value_);
}

std::string Dropdown::captionText() const {
    return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

void Dropdown::setCaptionLabel(Text* label) {
    caption_ = label;
    refreshCaption();
}

void Dropdown::refreshCaption() {
    if (caption_) caption_->setText(captionText());
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!interactable_) return;
    if (expanded())
        hide();
    else
        show();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The blocker hangs under the top canvas, not under this object, so it would stay active and
    // keep catching clicks if only this object were switched off.
    hide();
}

void Dropdown::setListColours(UiColor list, UiColor highlight, UiColor words) {
    listColor_ = list;
    chosenColor_ = highlight;
    wordsColor_ = words;
}

void Dropdown::moveHighlight(int step) {
    if (!list_ || options_.empty()) return;
    // With four options and the highlight on 3, a step of 1 stays on 3; it does not wrap around.
    highlight_ = std::clamp(highlight_ + step, 0, static_cast<int>(options_.size()) - 1);
    paintItems();
}

void Dropdown::chooseHighlighted() {
    if (list_) choose(highlight_);
}

void Dropdown::paintItems() {
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->setColor(static_cast<int>(i) == highlight_ ? chosenColor_ : listColor_);
}

void Dropdown::choose(int index) {
    set(index, true);
    // Also runs when the option was already chosen: the list closes, but no event is raised.
    // Listeners run before this, while the list is still open.
    hide();
}

void Dropdown::show() {
    if (expanded() || !isActiveAndEnabled()) return;
    Canvas* top = topCanvasOf(gameObject());
    if (!top) return;

    // The catcher covers the whole screen just below the list.
    GameObject& blocker = top->gameObject().createChild("Blocker");
    auto& blockerCanvas = blocker.addComponent<Canvas>();
    blockerCanvas.setOverrideSorting(true);
    // One below the list, 29999 by default, so the options stay in front of the catcher and get
    // their own clicks.
    blockerCanvas.setSortOrder(listSortOrder_ - 1);
    blocker.addComponent<RectTransform>().stretch();
    blocker.addComponent<Image>().setColor({0.0f, 0.0f, 0.0f, 0.0f});
    blocker.addComponent<DropdownBlocker>(*this);
    blocker_ = &blocker;

    GameObject& list = gameObject().createChild("Dropdown List");
    auto& listCanvas = list.addComponent<Canvas>();
    listCanvas.setOverrideSorting(true);
    listCanvas.setSortOrder(listSortOrder_);
    const float height = itemHeight_ * static_cast<float>(options_.size());
    auto& rt = list.addComponent<RectTransform>();
    // Opening downward pins the list's top edge (pivot y 1) to this object's bottom edge (anchor y
    // 0); opening upward swaps the two. The anchors span the full width, so a size delta of 0 in x
    // gives the list this object's width.
    rt.setAnchors({0.0f, upward_ ? 1.0f : 0.0f}, {1.0f, upward_ ? 1.0f : 0.0f});
    rt.setPivot({0.5f, upward_ ? 0.0f : 1.0f});
    rt.setSizeDelta({0.0f, height});
    rt.setAnchoredPosition({0.0f, 0.0f});
    list.addComponent<Image>().setColor(listColor_);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = list.createChild("Item " + std::to_string(i) + ": " + options_[i]);
        auto& irt = item.addComponent<RectTransform>();
        irt.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        irt.setPivot({0.5f, 1.0f});
        irt.setSizeDelta({0.0f, itemHeight_});
        // Rows are placed down from the list's top edge: at a height of 40, row 2 starts at -80,
        // and five rows fill the list's 200.
        irt.setAnchoredPosition({0.0f, -itemHeight_ * static_cast<float>(i)});
        items_.push_back(&item.addComponent<Image>());
        item.addComponent<DropdownItem>(*this, static_cast<int>(i));
        GameObject& label = item.createChild("Item Label");
        label.addComponent<RectTransform>().stretch({10.0f, 0.0f}, {10.0f, 0.0f});
        auto& text = label.addComponent<Text>();
        text.setText(options_[i]);
        text.setFontSize(caption_ ? caption_->fontSize() : itemFontSize_);
        text.setAlignment(caption_ ? caption_->alignment() : TextAnchor::MiddleLeft);
        if (wordsColor_)
            text.setColor(*wordsColor_);
        else if (caption_)
            text.setColor(caption_->color());
    }
    list_ = &list;
    // Set before painting, and after the loop has filled items_, so the chosen option is the one
    // highlighted at first.
    highlight_ = value_;
    paintItems();
}

void Dropdown::hide() {
    // These images belong to the rows about to be destroyed, so the pointers are dropped first. On
    // a closed list the whole method does nothing, so it can be called repeatedly.
    items_.clear();
    // Taken out of play at once, freed at the end of the frame.
    for (GameObject** o : {&list_, &blocker_}) {
        if (!*o) continue;
        (*o)->setActive(false);
        // A click on a row or the blocker gets here from that object's own handler, so the object
        // must outlive this call.
        runtime().destroy(**o);
        *o = nullptr;
    }
}

}  // namespace engine
