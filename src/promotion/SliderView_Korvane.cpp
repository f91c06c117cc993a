/*
 * Lays the pages side by side in one row and shows page i by moving the row to -i times itemWidth.
 * Arrows, released drags and the first build all meet in SnapTo, which chooses the page and either
 * jumps there or leaves update to ease the row along. snapTime_ links the two: negative means no
 * snap is running, zero or more is the time spent in one. Content and makeItem have to be set
 * before build can make any pages.
 */
#include "promotion/SliderView_Korvane.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextureRegistry.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "services/GameDataHandler.h"

namespace {

// A release this far (in page widths) from where the drag began turns the page.
constexpr float kTurnFraction = 0.15f;

}  // namespace

void SliderView_Item_korvane::DownloadNow() {
    if (!MainView || !KorvaneAdHandler_Korvane::Instance) return;
    KorvaneAdHandler_Korvane::Instance->openStorePage(MainView->currentPackage());
}

void SliderView_Korvane::start() { build(); }

void SliderView_Korvane::build() {
    // A call that comes before the scene has set these hooks does not count as the one build, so a
    // later call can still do the work.
    if (built_ || !Content || !makeItem) return;
    built_ = true;
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const GameDataHandler* data = GameDataHandler::Instance;
    if (!cache || !data || !data->GameData || !data->GameData->miniMoregames) return;
    const auto& list = *data->GameData->miniMoregames;
    // Two counters run here: position names the picture file, while the size of items numbers the
    // pages. With A, B, C listed and B installed, C becomes page 1 but loads AD2.jpg.
    for (std::size_t position = 0; position < list.size(); ++position) {
        const std::string& package = list[position];
        if (cache->installed(package)) continue;
        SliderView_Item_korvane* item = makeItem(*Content, static_cast<int>(items.size()), package);
        if (!item) continue;
        item->MainView = this;
        item->package = package;
        std::string error;
        const auto file = cache->cachedFile(promotion::sliderImageName(static_cast<int>(position)));
        if (auto picture = promotion::loadPicture(file, cache->pictureLimits, error); picture && item->picture) {
            std::vector<std::uint8_t> pixels(picture->data(), picture->data() + picture->byteSize());
            item->picture->setTexture(engine::TextureRegistry::shared().setPixels(
                "promotion:slider:" + std::to_string(position), picture->width(), picture->height(),
                engine::UiPixelFormat::Rgba8, std::move(pixels)));
        } else if (!picture) {
            spdlog::info("promotion: slider page without its picture: {}", error);
        }
        // Added even when its picture failed to load, so the game keeps its page, its dot and its
        // store link.
        items.push_back(item);
    }
    childCount = static_cast<int>(items.size());
    if (DotsRow && makeDot)
        for (int i = 0; i < childCount; ++i)
            if (engine::Image* dot = makeDot(*DotsRow, i, childCount)) Dots.push_back(dot);
    // Three pages of 760 units make a row 2280 wide; with no pages the row keeps the width of one.
    if (auto* rect = Content->getComponent<engine::RectTransform>())
        rect->setSizeDelta({itemWidth * static_cast<float>(std::max(childCount, 1)), rect->sizeDelta().y});
    // Puts the row in place, fills in each page's distance and lights the first dots.
    SnapTo(ShowingItem, false);
}

const std::string& SliderView_Korvane::currentPackage() const {
    static const std::string none;
    // ShowingItem is 0 even in an empty slider, so it is checked against childCount before
    // indexing. The static string gives the returned reference something to refer to when there is
    // no page.
    return ShowingItem >= 0 && ShowingItem < childCount ? items[static_cast<std::size_t>(ShowingItem)]->package : none;
}

float SliderView_Korvane::offset() const {
    auto* rect = Content ? Content->getComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition().x : 0.0f;
}

void SliderView_Korvane::setOffset(float x) {
    auto* rect = Content ? Content->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->setAnchoredPosition({x, rect->anchoredPosition().y});
    // With x at -760 and pages 760 wide, page 0 gets -1, page 1 gets 0 and page 2 gets 1.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->distance = static_cast<float>(i) + x / itemWidth;
}

void SliderView_Korvane::SnapTo(int target, bool animate) {
    // Without pages this is 0 rather than -1, since clamp requires an upper bound no lower than
    // the lower one.
    const int last = std::max(childCount - 1, 0);
    PreviousItem = ShowingItem;
    ShowingItem = std::clamp(target, 0, last);
    const float goal = -static_cast<float>(ShowingItem) * itemWidth;
    // A snapSeconds of zero takes the jump, which also keeps update from dividing by it.
    if (animate && snapSeconds > 0.0f) {
        snapFrom_ = offset();
        snapTo_ = goal;
        snapTime_ = 0.0f;
    } else {
        snapTime_ = -1.0f;
        setOffset(goal);
    }
    lightDots();
}

void SliderView_Korvane::Arrow(const std::string& arrowType) {
    if (arrowType == "Left")
        SnapTo(ShowingItem - 1);
    else if (arrowType == "Right")
        SnapTo(ShowingItem + 1);
}

void SliderView_Korvane::lightDots() {
    for (std::size_t i = 0; i < Dots.size(); ++i)
        Dots[i]->setColor(static_cast<int>(i) == ShowingItem ? CheckedImage : UnCheckedImage);
}

void SliderView_Korvane::update() {
    if (snapTime_ < 0.0f || isDragging) return;
    snapTime_ += runtime().clock().unscaledDeltaTime();
    const float t = std::min(snapTime_ / snapSeconds, 1.0f);
    // Cubic ease-out, quick at first and slow at the end: at half the time 1 - 0.125 = 0.875 of
    // the way is done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    setOffset(snapFrom_ + (snapTo_ - snapFrom_) * eased);
    if (t >= 1.0f) snapTime_ = -1.0f;
}

void SliderView_Korvane::onBeginDrag(engine::PointerEvent&) {
    isDragging = true;
    // Drops a running snap where it stands, so the drag starts from the position on screen and
    // update does not pull the row back afterwards.
    snapTime_ = -1.0f;
}

void SliderView_Korvane::onDrag(engine::PointerEvent& event) {
    if (childCount == 0) return;
    // Pointer movement is divided by the canvas scale to get canvas units: at scale 2, a move of
    // 100 shifts the row by 50. The lower bound keeps a zero scale from dividing.
    const float scale = std::max(event.geometryOf(gameObject()).canvasScale, 1e-3f);
    // The row follows the finger, with a little give past either end.
    const float lo = -static_cast<float>(childCount - 1) * itemWidth - itemWidth * 0.25f, hi = itemWidth * 0.25f;
    // For three pages of 760 units the row may travel from -1710 to 190.
    setOffset(std::clamp(offset() + event.delta.x / scale, lo, hi));
}

void SliderView_Korvane::onEndDrag(engine::PointerEvent& event) {
    isDragging = false;
    const float scale = std::max(event.geometryOf(gameObject()).canvasScale, 1e-3f);
    const float moved = (event.position.x - event.pressPosition.x) / scale;
    // The nearest page wins; a shorter pull turns one page if it passes 15 percent of the width.
    // From page 1, a pull of -150 leaves the row at -910, still nearest to page 1, but exceeds
    // 114, so the target becomes 2. A pull of -500 already rounds to page 2 and gets no extra
    // step.
    int target = static_cast<int>(std::lround(-offset() / itemWidth));
    if (std::abs(moved) > itemWidth * kTurnFraction && target == ShowingItem) target += moved < 0.0f ? 1 : -1;
    // SnapTo clamps the target, so a pull beyond the first or last page eases back to it.
    SnapTo(target);
}
