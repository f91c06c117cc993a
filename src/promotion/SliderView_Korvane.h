#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class SliderView_Korvane;

// One page of the slider: a mini game's picture and its download button.
class SliderView_Item_korvane : public engine::Component {
public:
    SliderView_Korvane* MainView = nullptr;
    float distance = 0.0f;  // from the view's centre, in item widths
    std::string package;
    engine::Image* picture = nullptr;

    // Opens the store page of the game at the slider's current page.
    void DownloadNow();
};

// A row of pages the player drags sideways; let go, it settles on the nearest page,
// and the page dots light the current one. The arrows step one page within the row.
class SliderView_Korvane : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    engine::GameObject* Content = nullptr;  // holds the pages side by side
    engine::GameObject* DotsRow = nullptr;
    std::vector<SliderView_Item_korvane*> items;
    std::vector<engine::Image*> Dots;
    int ShowingItem = 0;
    int PreviousItem = 0;
    int childCount = 0;
    bool isDragging = false;
    engine::UiColor CheckedImage{1.0f, 1.0f, 1.0f, 1.0f};
    engine::UiColor UnCheckedImage{1.0f, 1.0f, 1.0f, 0.35f};
    float itemWidth = 760.0f;  // canvas units between two pages
    float snapSeconds = 0.25f;
    // Makes page `page` for `package` under `content` (the scene's look), and a dot.
    std::function<SliderView_Item_korvane*(engine::GameObject& content, int page, const std::string& package)> makeItem;
    std::function<engine::Image*(engine::GameObject& row, int page, int pages)> makeDot;

    void start() override;
    void update() override;

    void onBeginDrag(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onEndDrag(engine::PointerEvent& event) override;

    // "Left" one page back, "Right" one forward; nothing past either end.
    void Arrow(const std::string& arrowType);
    // Settles on page `target` (clamped to the row); `animate` false jumps there.
    void SnapTo(int target, bool animate = true);
    // Builds the pages (once): a page for every cached mini game not installed.
    void build();
    const std::string& currentPackage() const;

private:
    void lightDots();
    float offset() const;
    void setOffset(float x);

    bool built_ = false;
    float snapFrom_ = 0.0f, snapTo_ = 0.0f, snapTime_ = -1.0f;
};
