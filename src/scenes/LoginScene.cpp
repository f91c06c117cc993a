/*
 * Builds the login page in code when the scene is created: a backdrop, a panel with consent lines
 * and login buttons, a language drop-down in the corner, and a language board on a second canvas.
 * LoginSceneCalls is added to the page's root before the buttons, because their listeners keep a
 * reference to it and hand it the pressed object's name. Words in the service layer's language
 * start blank and carry a text key on a UITextObserver. The board and the drop-down both list the
 * service table in its own order, so a position in one means the same language in the other once
 * the table is read.
 */
#include "scenes/LoginScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/Languages.h"
#include "localisation/Observer.h"
#include "localisation/SelectLanguageHandler.h"
#include "localisation/TextKeys.h"
#include "localisation/TextReader.h"
#include "localisation/setLanguageText.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"
#include "services/LanguageSelection.h"
#include "social/LoginSceneCalls.h"

namespace mw = menuwidgets;
namespace col = menuwidgets::colours;
using engine::GameObject;

namespace {

// Also the size at which the board's two sprites are drawn, so that their round corners are not
// stretched. Four across with gaps of 16 take 1008 of the panel's 1100.
constexpr glm::vec2 kBoardButton{240.0f, 92.0f};
// Deep enough under white words to read at a glance.
const engine::UiColor kGuestGreen{0.18f, 0.55f, 0.20f, 1.0f};
const engine::UiColor kTwitterBlue{0.08f, 0.45f, 0.75f, 1.0f};
// The 1.5 in the board's column placing is half of (4 - 1), which centres the row; change the two
// together.
constexpr int kBoardColumns = 4;

// The page speaks the service layer's language, which its board chooses.
engine::Text& serviceLabel(GameObject& parent, const std::string& name, const char* key, int size,
                           engine::UiColor colour = col::kWhite, bool bold = true) {
    // The label is made empty because its words come from the key given to the observer below, not
    // from the text passed here.
    engine::Text& text = mw::label(parent, name, "", size, colour, bold);
    // Long translations may shrink to 45% of the asked size, in whole numbers: 50 gives 22, 56
    // gives 25.
    text.setShrinkToFit(size * 45 / 100);
    text.gameObject().addComponent<UITextObserver>().key = key;
    return text;
}

// The same arrangement as serviceLabel for a button whose label mw::textButton has already made.
// It gives looks and words but no press handling; the caller adds the engine::Button.
GameObject& serviceButton(GameObject& parent, const std::string& name, const char* key, glm::vec2 anchor, glm::vec2 at,
                          glm::vec2 size, engine::UiColor colour, int fontSize) {
    GameObject& button = mw::textButton(parent, name, "", anchor, at, size, colour, fontSize);
    // Relies on mw::textButton naming its text child "Label"; the result is used without a check.
    engine::Text& label = *button.findChild("Label")->getComponent<engine::Text>();
    label.setShrinkToFit(fontSize * 45 / 100);
    label.gameObject().addComponent<UITextObserver>().key = key;
    return button;
}

// The languages of the service table, in its order, as the game knows them (the
// twelve in their usual order before the table is read).
std::vector<int> serviceLanguages() {
    std::vector<int> out;
    // A name the game does not know still takes a slot, as English, so later entries keep the
    // positions they have in the table.
    if (const auto* reader = Localization::TextReader::Instance)
        for (const Localization::Language& l : reader->allLanguages)
            out.push_back(languages::indexOf(l.name).value_or(languages::kEnglish));
    // Covers both a reader that does not exist yet and one whose table is still empty.
    if (out.empty())
        for (int i = 0; i < languages::kCount; ++i) out.push_back(i);
    return out;
}

// The language board over the page: a button per service language, each captioned
// in its own script (the chosen one filled, the others outlined), and a close button.
LanguageSelection& languageBoard(GameObject& canvasRoot) {
    // Builds the board from the outside in: a full-size page with a dimmed ground, the panel, then
    // a holder for the language buttons. The LanguageSelection component sits on the page itself,
    // above the buttons whose listeners refer to it.
    GameObject& page = canvasRoot.createChild("LanguageSelection");
    page.addComponent<engine::RectTransform>().stretch();
    GameObject& dim = page.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.6f});
    dim.setTag("BG");
    GameObject& panel =
        mw::roundedBox(page, "LanguageBoardPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 600.0f}, col::kPanel, 40);
    panel.setTag("BG");
    serviceLabel(panel, "Title", servicetext::choose_language, 50)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -58.0f}, {900.0f, 70.0f});

    auto& board = page.addComponent<LanguageSelection>();
    board.columns = kBoardColumns;
    const int radius = 30;
    // Both looks share the button's size and radius, so swapping one sprite for the other leaves
    // the outline where it was.
    board.hilighttx = menuart::roundedBox(static_cast<int>(kBoardButton.x), static_cast<int>(kBoardButton.y), radius);
    board.normaltx =
        menuart::roundedRing(static_cast<int>(kBoardButton.x), static_cast<int>(kBoardButton.y), radius, 5);
    // Holds the language buttons and nothing else, so its child number i is the button of list
    // entry i. Title and close button are children of the panel instead.
    GameObject& buttons = panel.createChild("Board");
    buttons.addComponent<engine::RectTransform>().stretch();
    buttons.setTag("BG");
    board.Board = &buttons;
    const std::vector<int> list = serviceLanguages();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const languages::Language& l = languages::kAll[static_cast<std::size_t>(list[i])];
        // Entry 5 falls in row 1, column 1, which puts it at x = -0.5 * 256 = -128 and y = 130 -
        // 110 = 20. Twelve languages fill three rows, at 130, 20 and -90; a fourth row at -200
        // would run into the close button.
        const int row = static_cast<int>(i) / kBoardColumns, column = static_cast<int>(i) % kBoardColumns;
        const glm::vec2 at{(static_cast<float>(column) - 1.5f) * (kBoardButton.x + 16.0f),
                           130.0f - static_cast<float>(row) * (kBoardButton.y + 18.0f)};
        GameObject& button = mw::roundedBox(buttons, "Board" + languages::upperCase(l.name), {0.5f, 0.5f}, at,
                                            kBoardButton, col::kBlue, radius);
        // A plain label without an observer: a language's own name must stay the same when the
        // page's language changes.
        engine::Text& caption = mw::label(button, "Caption", "", 34);
        caption.setText(std::string(l.caption));
        // Font and language tag are those of the entry, not of the language now chosen, so that
        // captions in different scripts can stand side by side.
        caption.setFont(fontForLanguage(list[i]));
        caption.setLanguage(std::string(l.tag));
        caption.setShrinkToFit(18);
        caption.gameObject().getComponent<engine::RectTransform>()->stretch({16.0f, 8.0f}, {16.0f, 8.0f});
        // Passes the position in the service list, not the game's language index in list[i]; the
        // two differ whenever the table's order differs from the game's. The position is copied
        // into the listener because the loop variable is gone by the time of a press.
        button.addComponent<engine::Button>().onClick().addListener(
            [&board, i] { board.OnLanguageSelect(static_cast<int>(i)); });
    }
    serviceButton(panel, "LanguageBoardClose", servicetext::close, {0.5f, 0.0f}, {0.0f, 62.0f}, {240.0f, 84.0f},
                  col::kBlue, 34)
        .addComponent<engine::Button>()
        .onClick()
        .addListener([&board] { board.OnCloseClick(); });
    // Hidden once complete, so the page opens without the board.
    page.setActive(false);
    return board;
}

// The quick way to the same choice: a drop-down of the service table's language
// names in the page's corner, opening upwards.
engine::Dropdown& languageDropdown(GameObject& root) {
    // Mirrors the language button of the opposite corner: same size, same distances from the
    // edges.
    GameObject& box = mw::roundedBox(root, "LanguageDropdown", {1.0f, 0.0f}, {-150.0f, 70.0f}, {240.0f, 84.0f},
                                     col::kBlue, 29);
    engine::Text& caption = mw::label(box, "Label", "", 30);
    caption.setShrinkToFit(16);
    // The right inset of 54 keeps the caption clear of the arrow, which reaches 48 in from that
    // edge (centre 30, half width 18).
    caption.gameObject().getComponent<engine::RectTransform>()->stretch({14.0f, 0.0f}, {54.0f, 0.0f});
    GameObject& arrow = box.createChild("Arrow");
    arrow.addComponent<engine::RectTransform>().place({1.0f, 0.5f}, {0.5f, 0.5f}, {-30.0f, 0.0f}, {36.0f, 36.0f});
    auto& arrowImage = arrow.addComponent<engine::Image>();
    arrowImage.setSprite(menuart::listArrow(true));
    // Lets a press on the arrow reach the box beneath it.
    arrowImage.setRaycastTarget(false);
    arrow.setTag("BG");
    auto& dropdown = box.addComponent<engine::Dropdown>();
    std::vector<std::string> names;
    // Options follow the table's order, as the board's buttons do. Names are shown with the first
    // letter kept and the rest in lower case, so "FRENCH" reads "French". Without a reader the
    // list has no options, while the board falls back to the game's languages.
    if (const auto* reader = Localization::TextReader::Instance)
        for (const Localization::Language& l : reader->allLanguages)
            names.push_back(l.name.substr(0, 1) + languages::lowerCase(l.name.substr(1)));
    dropdown.setOptions(std::move(names));
    dropdown.setCaptionLabel(&caption);
    dropdown.setOpensUpward(true);
    dropdown.setItemHeight(44.0f);
    dropdown.setItemFontSize(26);
    dropdown.setListColours(col::kPanel, col::kBlue, col::kWhite);
    box.addComponent<SelectLanguageHandler>().dropDownListMultiLanguage = &dropdown;
    return dropdown;
}

// Ties a button to the page by its object's name, copied into the listener. OnButton tells presses
// apart by that name, so an object must carry the name LoginSceneCalls expects, hence its
// constants in the calls below.
void pressSends(GameObject& button, LoginSceneCalls& page) {
    button.addComponent<engine::Button>().onClick().addListener([&page, name = button.name()] { page.OnButton(name); });
}

// One consent line: the box (its tick shown while agreed), the wording, the link.
GameObject& consentRow(GameObject& panel, LoginSceneCalls& page, const char* box, const char* wording, const char* link,
                       float y) {
    // Box, wording and link share y, measured from the panel's centre. From left to right they
    // cover -362 to -298, -280 to 180 and 225 to 375.
    GameObject& square =
        mw::roundedBox(panel, box, {0.5f, 0.5f}, {-330.0f, y}, {64.0f, 64.0f}, {0.93f, 0.95f, 1.0f, 1.0f}, 14);
    GameObject& tick = mw::roundedBox(square, "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}, col::kPlay, 10);
    tick.setTag("BG");
    pressSends(square, page);
    GameObject& text = panel.createChild(std::string(box) + "Text");
    // The pivot is on the left edge, so x = -280 is where the wording starts whatever its length.
    text.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.5f}, {-280.0f, y}, {460.0f, 64.0f});
    engine::Text& label = serviceLabel(text, "Label", wording, 28, col::kWhite, false);
    label.setAlignment(engine::TextAnchor::MiddleLeft);
    label.setAlignToParagraphStart(true);
    pressSends(
        serviceButton(panel, link, servicetext::login_read, {0.5f, 0.5f}, {300.0f, y}, {150.0f, 60.0f}, col::kBlue, 26),
        page);
    // The tick is returned rather than the square, so switching the returned object off leaves an
    // empty box that can still be pressed.
    return tick;
}

}  // namespace

void registerLoginScene(engine::SceneRegistry& registry) {
    // Runs when the scene is built, not at registration, so the service table is read as it stands
    // at that moment.
    registry.add("LoginScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        GameObject& root = mw::canvas(scene.createObject("LoginPageCanvas"), 1);
        GameObject& back = root.createChild("Backdrop");
        back.addComponent<engine::RectTransform>().stretch();
        back.addComponent<engine::Image>().setColor({0.05f, 0.09f, 0.18f, 1.0f});
        back.setTag("BG");
        // Must come before the rows and buttons, which take a reference to it.
        auto& page = root.addComponent<LoginSceneCalls>();

        GameObject& panel =
            mw::roundedBox(root, "LoginPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 620.0f}, col::kPanel, 40);
        panel.setTag("BG");
        serviceLabel(panel, "Title", servicetext::login_title, 56)
            .gameObject()
            .getComponent<engine::RectTransform>()
            ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -70.0f}, {820.0f, 80.0f});
        // The checkbox fields receive the ticks inside the boxes, as consentRow returns them.
        page.privacyPolicyCheckbox = &consentRow(panel, page, LoginSceneCalls::kPrivacyBox,
                                                 servicetext::login_agree_privacy, LoginSceneCalls::kPrivacyLink, 150.0f);
        page.userAgreementCheckbox = &consentRow(panel, page, LoginSceneCalls::kAgreementBox,
                                                 servicetext::login_agree_terms, LoginSceneCalls::kAgreementLink, 60.0f);

        pressSends(serviceButton(panel, LoginSceneCalls::kGuest, servicetext::login_guest, {0.5f, 0.5f}, {0.0f, -60.0f},
                                  {520.0f, 96.0f}, kGuestGreen, 40),
                   page);
        pressSends(serviceButton(panel, LoginSceneCalls::kFacebook, servicetext::login_facebook, {0.5f, 0.5f},
                                  {-135.0f, -175.0f}, {250.0f, 84.0f}, {0.23f, 0.35f, 0.60f, 1.0f}, 32),
                   page);
        pressSends(serviceButton(panel, LoginSceneCalls::kTwitter, servicetext::login_twitter, {0.5f, 0.5f},
                                  {135.0f, -175.0f}, {250.0f, 84.0f}, kTwitterBlue, 32),
                   page);
        pressSends(serviceButton(root, LoginSceneCalls::kLanguage, servicetext::language, {0.0f, 0.0f},
                                  {150.0f, 70.0f}, {240.0f, 84.0f}, col::kBlue, 30),
                   page);
        pressSends(serviceButton(root, LoginSceneCalls::kFriends, servicetext::login_friends, {1.0f, 1.0f},
                                  {-150.0f, -70.0f}, {240.0f, 84.0f}, {0.23f, 0.35f, 0.60f, 1.0f}, 30),
                   page);

        // Left active here; the pointer stored below gives LoginSceneCalls the means to show or
        // hide it.
        GameObject& loading =
            mw::roundedBox(root, "Loading", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 160.0f}, col::kBlue, 36);
        serviceLabel(loading, "Label", servicetext::loading, 44);
        page.Loading = &loading;

        page.languageDropdown = &languageDropdown(root);
        // A canvas of its own, numbered 4 against the page's 1, keeps the board apart from the
        // page it covers.
        page.LanguageSelection = &languageBoard(mw::canvas(scene.createObject("LanguageSelectionCanvas"), 4));
    });
}
