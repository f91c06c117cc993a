/*
 * Feeds hand-made screens to layoutFaults and judges the lines it returns. The helpers build
 * widget records, screen() sets them on a 1280 by 720 layout in drawing order, and the tests
 * expect either one given fault or an empty list. No game is played and no dump is read, so a
 * failure here concerns the check's own rules and not a real screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/LayoutCheck.h"

// The check itself, on small screens made up for each fault it must find and each
// layout it must let pass.
namespace {

using engine::UiElementRecord;

// White text on this panel has to pass the contrast rule: several cases below pair the two and
// still expect a single fault of another kind.
const engine::UiColor kDarkPanel{0.06f, 0.09f, 0.16f, 0.85f};
const engine::UiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

UiElementRecord image(const std::string& path, engine::UiRect rect, engine::UiColor colour = kDarkPanel,
                      bool touch = false) {
    UiElementRecord e;
    e.path = path;
    // The canvas is the part before the first slash, "Hud" for "Hud/Brake/Label"; without a slash
    // the whole path is taken.
    e.canvas = path.substr(0, path.find('/'));
    e.rect = rect;
    e.colour = colour;
    e.touchTarget = touch;
    return e;
}

// Box and ink are given apart, so a case can push the drawn words out of the box while the box
// stays inside its panel, or the other way round.
UiElementRecord text(const std::string& path, engine::UiRect box, engine::UiRect ink, const std::string& words,
                     engine::UiColor colour = kWhite) {
    UiElementRecord e = image(path, box, colour);
    e.isText = true;
    e.text = words;
    e.ink = ink;
    return e;
}

layoutcheck::Layout screen(std::vector<UiElementRecord> elements) {
    layoutcheck::Layout l{1280.0f, 720.0f, std::move(elements)};
    // List order becomes drawing order: a widget listed later lies over the earlier ones, which
    // the covered-text cases depend on.
    for (std::size_t i = 0; i < l.elements.size(); ++i) l.elements[i].drawOrder = static_cast<int>(i);
    return l;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += f + "\n";
    return s;
}

TEST(LayoutCheck, FindsEachKindOfFault) {
    struct Case {
        const char* what;
        layoutcheck::Layout layout;
        const char* fault;  // a piece of the one line expected
    };
    // The numbers break one rule at a time. The first panel ends at 1200 + 200 = 1400 on a screen
    // 1280 wide. The first help text's ink ends at 110 + 580 = 690, past its box at 650 but inside
    // the panel at 700. The last panel, 0.1 grey at alpha 0.2, comes to 0.1 * 0.2 + 0.8 = 0.82
    // over a white view, too close to white text for 3:1.
    const Case cases[] = {
        {"a panel half off the right edge", screen({image("Hud/Panel", {1200, 100, 200, 80})}), "runs off the screen"},
        {"two buttons on top of each other",
         screen({image("Hud/Brake", {100, 100, 130, 110}, kDarkPanel, true),
                 image("Hud/Horn", {200, 150, 130, 110}, kDarkPanel, true)}),
         "touch targets Hud/Brake and Hud/Horn overlap"},
        {"a text wider than its box",
         screen({image("Hud/Panel", {100, 100, 600, 120}),
                 text("Hud/Panel/Help", {110, 104, 540, 112}, {110, 130, 580, 40}, "Push the lever")}),
         "is drawn outside its box"},
        {"a box wider than its panel",
         screen({image("Hud/Panel", {100, 100, 300, 120}),
                 text("Hud/Panel/Help", {110, 104, 540, 112}, {110, 130, 500, 40}, "Push the lever")}),
         "runs past its panel Hud/Panel"},
        {"a text cut short",
         [] {
             auto l = screen({image("Hud/Panel", {100, 100, 300, 120}),
                              text("Hud/Panel/Help", {110, 104, 280, 112}, {110, 130, 200, 40}, "Push...")});
             // text() cannot set the flag, so it is set here on element 1, the text. Its ink fits
             // its box, which leaves the flag as the only cause of a fault.
             l.elements[1].ellipsis = true;
             return l;
         }(),
         "is cut short"},
        // The first-run help's panel, on its own canvas, over the power read-out of a
        // phone-long screen.
        {"a read-out under a help panel",
         screen({image("Hud/PowerPanel", {659, 152, 243, 110}),
                 text("Hud/PowerPanel/PowerText", {664, 219, 232, 40}, {700, 225, 150, 28}, "POWER 0%"),
                 image("Help/HelpPanel", {405, 233, 751, 132}, {0.05f, 0.08f, 0.15f, 0.9f})}),
         "\"POWER 0%\" is covered by Help/HelpPanel"},
        {"two texts over each other",
         screen({text("Hud/Speed", {100, 100, 200, 60}, {110, 110, 100, 40}, "88"),
                 text("Hud/Limit", {150, 100, 200, 60}, {160, 110, 100, 40}, "40")}),
         "is covered by Hud/Limit"},
        {"grey on grey",
         screen({image("Page/Backdrop", {0, 0, 1280, 720}, {0.4f, 0.4f, 0.4f, 1.0f}),
                 text("Page/Backdrop/Title", {100, 100, 400, 60}, {110, 110, 300, 40}, "PAUSED",
                      {0.5f, 0.5f, 0.5f, 1.0f})}),
         "does not stand out from its panel"},
        {"white on a see-through panel over a white sky",
         screen({image("Hud/Panel", {100, 100, 400, 80}, {0.1f, 0.1f, 0.1f, 0.2f}),
                 text("Hud/Panel/Label", {100, 100, 400, 80}, {120, 110, 300, 40}, "BRAKE")}),
         "does not stand out from its panel"},
    };
    for (const Case& c : cases) {
        const auto faults = layoutcheck::layoutFaults(c.layout);
        // Ends the test on a wrong count, because faults[0] below does not exist in an empty list.
        ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << joined(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
    }
}

TEST(LayoutCheck, LetsADesignedScreenPass) {
    const layoutcheck::Layout good = screen({
        // A title with its shadow, on a full-screen backdrop.
        image("Menu/Backdrop", {0, 0, 1280, 720}, {0.1f, 0.3f, 0.6f, 1.0f}),
        text("Menu/Backdrop/Shadow", {300, 540, 680, 140}, {500, 580, 300, 60}, "RAILWRIGHT", {0, 0, 0, 0.5f}),
        text("Menu/Backdrop/Name", {296, 544, 680, 140}, {496, 584, 300, 60}, "RAILWRIGHT"),
        // A toast parked wholly below the screen, waiting to slide in.
        image("Toast/PopUp", {280, -106, 720, 84}),
        // A button with its label, and a slider with its handle sticking out.
        image("Hud/Brake", {980, 40, 130, 110}, {0.92f, 0.25f, 0.22f, 1.0f}, true),
        text("Hud/Brake/Label", {980, 40, 130, 110}, {1000, 80, 90, 30}, "BRAKE"),
        image("Hud/Power", {1140, 40, 70, 330}, kDarkPanel, true),
        image("Hud/Power/Handle", {1128, 23, 94, 34}, kWhite),
        // A page's canvas over the game: out of the scope checked below.
        image("Pause/Backdrop", {290, 130, 700, 500}),
    });
    // Pause has to stay out of the scope: its backdrop is drawn last and reaches up to y 630, over
    // the title's ink at 584 to 644.
    EXPECT_EQ(joined(layoutcheck::layoutFaults(good, {{"Toast", "Hud", "Menu"}, ""})), "");
    // Taken whole, the page's backdrop lies over the title.
    EXPECT_NE(joined(layoutcheck::layoutFaults(good)).find("covered by Pause/Backdrop"), std::string::npos);
}

}  // namespace
