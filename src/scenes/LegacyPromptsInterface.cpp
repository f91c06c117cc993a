/*
 * Builds the rate and share pages from one template, which works because both page classes offer
 * Description, Reward and Close, and the answering method comes in as a member pointer. The
 * builder makes the panel, texts and buttons; the page component is given the two texts, and the
 * buttons call back into it.
 */
#include "scenes/LegacyPromptsInterface.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "legacypages/RatePage.h"
#include "legacypages/SharePage.h"
#include "localisation/TextKeys.h"
#include "scenes/HudArt.h"
#include "scenes/LevelPanels.h"

namespace {

using engine::GameObject;
using namespace levelpanels;

constexpr int kLegacyPromptOrder = 14;  // over the result page, under the quit panel
const engine::UiColor kRewardGold{1.0f, 0.82f, 0.30f, 1.0f};

// One page: title, the front's message, the reward line, its answer and a way on
// without it.
template <class Page>
void prompt(engine::Scene& scene, const std::string& name, const char* title, const std::string& answerName,
            const char* answerKey, void (Page::*answer)()) {
    GameObject& root = panel(scene, name, kLegacyPromptOrder, {760.0f, 440.0f});
    // panel() returns its canvas switched off, so it is turned on here.
    root.getComponent<engine::Canvas>()->setEnabled(true);  // the page hides itself on its first frame
    caption(root, "Title", title, {0.0f, 150.0f}, 48);
    auto& page = root.addComponent<Page>();
    // Both texts start empty and are reached by the page through these pointers. Their names
    // derive from the page's, as in "RatePageMessage".
    page.Description = &text(root, name + "Message", "", {0.0f, 62.0f}, 30, {680.0f, 96.0f});
    page.Reward = &text(root, name + "Reward", "", {0.0f, -22.0f}, 34, {680.0f, 50.0f});
    page.Reward->setColor(kRewardGold);
    // The listeners run long after this function has returned, so they keep a copy of the pointer.
    // Page and buttons belong to the same root object, which keeps their lifetimes together.
    Page* shown = &page;
    button(root, answerName, answerKey, {-140.0f, -130.0f}, {240.0f, 84.0f}, hudart::kGoButton)
        .getComponent<engine::Button>()
        ->onClick()
        .addListener([shown, answer] { (shown->*answer)(); });
    button(root, name + "Close", gametext::button_no_thanks, {140.0f, -130.0f}, {240.0f, 84.0f})
        .getComponent<engine::Button>()
        ->onClick()
        .addListener([shown] { shown->Close(); });
}

}  // namespace

void buildLegacyPrompts(engine::Scene& scene) {
    prompt<RatePage>(scene, "RatePage", gametext::rate_title, "RatePageRate", gametext::button_rate,
                     &RatePage::RateClick);
    prompt<SharePage>(scene, "SharePage", gametext::share_title, "SharePageShare", gametext::button_share,
                      &SharePage::ShareClick);
}
