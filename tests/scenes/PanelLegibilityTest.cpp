#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelSceneRun.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameTimerHandler.h"
#include "state/LevelData.h"

// Every word on the level's panels must stand out from what it is written on: the
// button it labels, or the panel's backdrop. (A page once wrote its figures in the
// toolkit's default dark grey on its dark panel: present, right, and unreadable.)
namespace {

float luminance(const engine::UiColor& c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast(const engine::UiColor& a, const engine::UiColor& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What a text is drawn on: the nearest image above it, or its panel's backdrop.
const engine::Image* backing(const engine::GameObject& o) {
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) {
        if (auto* image = p->getComponent<engine::Image>()) return image;
        if (const engine::GameObject* back = p->findChild("Backdrop"))
            if (auto* image = back->getComponent<engine::Image>()) return image;
    }
    return nullptr;
}

// Checks every shown text under the panel of that name; returns how many it read.
int expectLegible(LevelSceneRun& run, const std::string& panelName) {
    int read = 0;
    run.runtime.scene().forEachObject([&](engine::GameObject& o) {
        const auto* text = o.getComponent<engine::Text>();
        if (!text || text->text().empty() || !run.ui.isSeen(o)) return;
        const engine::GameObject* top = &o;
        while (top->parent()) top = top->parent();
        if (top->name() != panelName) return;
        const engine::Image* under = backing(o);
        ASSERT_NE(under, nullptr) << o.name();
        EXPECT_GE(contrast(text->color(), under->color()), 3.0f)
            << panelName << ": \"" << text->text() << "\" (" << o.name() << ") does not stand out from "
            << under->gameObject().name();
        ++read;
    });
    return read;
}

TEST(PanelLegibility, TheResultPagesAndThePausePanelAreReadable) {
    {
        LevelSceneRun run(4);
        ASSERT_TRUE(run.playing());
        run.touch("PauseButton");
        run.run(1.0f);
        EXPECT_GT(expectLegible(run, "PausePopUp"), 0) << "no text read on the pause panel";
    }
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "completed");
        LevelSceneRun run(4);
        ASSERT_TRUE(run.playing());
        if (lost) {
            GameTimerHandler::Instance->mf_LevelCompleteTimer = 0.05f;
        } else {
            run.level()._scrLevelData->mi_NoOfStops = 1;
            run.level().OnStationStop();
        }
        run.run(12.0f);
        EXPECT_GT(expectLegible(run, "LevelCompletePopUp"), 8) << "the page's texts were not read";
    }
}

}  // namespace
