/*
 * Registers a builder for the friends page and wires its widgets to two components on the root
 * canvas. FacebookRequestFriendsHandler receives the clicks for back, login and asking, along with
 * the parts it works with. FacebookFriendsHandler receives the scroll area, the content object and
 * friendRow, the function that makes one row. The builder itself creates no rows, so the list is
 * empty until the handler calls that function.
 */
#include "scenes/FriendsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localisation/TextKeys.h"
#include "scenes/MenuWidgets.h"
#include "social/FacebookFriendsHandler.h"
#include "social/FacebookRequestFriendsHandler.h"
#include "social/UserItem.h"

namespace mw = menuwidgets;
namespace col = menuwidgets::colours;
using engine::GameObject;

namespace {

const engine::UiColor kFacebookBlue{0.23f, 0.35f, 0.60f, 1.0f};
const engine::UiColor kBackGreen{0.18f, 0.55f, 0.20f, 1.0f};
const engine::UiColor kRow{0.12f, 0.21f, 0.40f, 1.0f};
const engine::UiColor kBoxFace{0.93f, 0.95f, 1.0f, 1.0f};
constexpr float kListWidth = 880.0f, kRowHeight = 72.0f, kRowGap = 8.0f;

// A check box: the light square, its green tick shown while on.
engine::Toggle& checkBox(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, float side) {
    GameObject& box = mw::roundedBox(parent, name, anchor, at, {side, side}, kBoxFace, 12);
    // The tick is 62 percent of the box, about 32 units in a box of 52. As the toggle's mark, it
    // follows the toggle's state.
    GameObject& tick = mw::roundedBox(box, "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, {side * 0.62f, side * 0.62f}, col::kPlay,
                                      8);
    tick.setTag("BG");
    auto& toggle = box.addComponent<engine::Toggle>();
    toggle.setMark(&tick);
    return toggle;
}

UserItem& friendRow(GameObject& content, int index) {
    // index counts from 0, and y is the row's middle below the top of the content. Half a row plus
    // half a gap comes first, then 80 for each row before it: index 0 gives -40 and covers -4 to
    // -76, index 1 gives -120 and covers -84 to -156, which leaves the gap of 8 between them.
    const float y = -(kRowHeight / 2.0f + kRowGap / 2.0f) - static_cast<float>(index) * (kRowHeight + kRowGap);
    GameObject& row = mw::roundedBox(content, "Friend" + std::to_string(index + 1), {0.5f, 1.0f}, {0.0f, y},
                                     {kListWidth - 20.0f, kRowHeight}, kRow, 16);
    row.setTag("BG");
    engine::Toggle& check = checkBox(row, "Check", {0.0f, 0.5f}, {44.0f, 0.0f}, 52.0f);
    GameObject& picture = row.createChild("Picture");
    picture.addComponent<engine::RectTransform>().place({0.0f, 0.5f}, {0.5f, 0.5f}, {118.0f, 0.0f}, {60.0f, 60.0f});
    auto& image = picture.addComponent<engine::Image>();
    image.setColor({0.30f, 0.38f, 0.55f, 1.0f});  // until the picture arrives
    image.setRaycastTarget(false);
    picture.setTag("BG");
    engine::Text& name = mw::fittedLine(row, "Name", "", 28, {-95.0f, 0.0f}, {440.0f, 56.0f},
                                        engine::TextAnchor::MiddleLeft);
    GameObject& send = mw::textButton(row, "Send", gametext::friends_send, {1.0f, 0.5f}, {-250.0f, 0.0f},
                                      {140.0f, 54.0f}, col::kBlue, 24);
    GameObject& receive = mw::textButton(row, "Receive", gametext::friends_receive, {1.0f, 0.5f}, {-90.0f, 0.0f},
                                         {160.0f, 54.0f}, col::kOrange, 24);
    auto& item = row.addComponent<UserItem>();
    item.Name = &name;
    item.ProfilePicture = &image;
    item.checkBox = &check;
    item.SendButton = &send.addComponent<engine::Button>();
    item.ReceiveButton = &receive.addComponent<engine::Button>();
    // Call this after the fields above are set, so that Connect finds the row's widgets in place.
    item.Connect();
    return item;
}

}  // namespace

void registerFriendsScene(engine::SceneRegistry& registry) {
    // Adding only stores the builder; the page is made when the builder is run for a scene. It
    // captures nothing, so it holds no state from one run to the next.
    registry.add("FriendsScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        GameObject& root = mw::canvas(scene.createObject("FriendsPageCanvas"), 1);
        GameObject& back = root.createChild("Backdrop");
        back.addComponent<engine::RectTransform>().stretch();
        back.addComponent<engine::Image>().setColor({0.05f, 0.09f, 0.18f, 1.0f});
        back.setTag("BG");

        GameObject& panel =
            mw::roundedBox(root, "FriendsPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 620.0f}, col::kPanel, 40);
        panel.setTag("BG");
        mw::label(panel, "Title", gametext::friends_title, 52)
            .gameObject()
            .getComponent<engine::RectTransform>()
            ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -56.0f}, {640.0f, 70.0f});
        // Created before the buttons because their listeners capture it by reference. It sits on
        // the root canvas above them and has to live as long as they can be pressed.
        auto& page = root.addComponent<FacebookRequestFriendsHandler>();
        GameObject& close = mw::textButton(panel, FacebookRequestFriendsHandler::kBack, gametext::button_back,
                                           {1.0f, 1.0f}, {-110.0f, -56.0f}, {170.0f, 76.0f}, kBackGreen, 30);
        close.addComponent<engine::Button>().onClick().addListener([&page] { page.Back(); });

        GameObject& login = mw::textButton(panel, FacebookRequestFriendsHandler::kLoginButton, gametext::friends_login,
                                           {0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 100.0f}, kFacebookBlue, 38);
        login.addComponent<engine::Button>().onClick().addListener([&page] { page.LoginButton(); });
        page.m_FacebookLoginButton = &login;

        // The request bar over the list: select every friend, ask the selected ones.
        GameObject& bar = panel.createChild("RequestBar");
        bar.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -140.0f},
                                                        {kListWidth, 76.0f});
        page.SelectAll = &checkBox(bar, FacebookRequestFriendsHandler::kSelectAll, {0.0f, 0.5f}, {44.0f, 0.0f}, 56.0f);
        engine::Text& selectAll = mw::label(bar, "SelectAllLabel", gametext::friends_select_all, 30, col::kWhite, false);
        // With the pivot on the left, the label starts at 90 however wide it is. The check box is
        // centred at 44 and 56 wide, so it ends at 72 and 18 units stay free.
        selectAll.gameObject().getComponent<engine::RectTransform>()->place({0.0f, 0.5f}, {0.0f, 0.5f},
                                                                           {90.0f, 0.0f}, {420.0f, 60.0f});
        selectAll.setAlignment(engine::TextAnchor::MiddleLeft);
        selectAll.setAlignToParagraphStart(true);
        selectAll.setShrinkToFit(20);
        GameObject& ask = mw::textButton(bar, FacebookRequestFriendsHandler::kAskButton, gametext::friends_ask,
                                         {1.0f, 0.5f}, {-120.0f, 0.0f}, {220.0f, 68.0f}, col::kOrange, 30);
        page.AskSelectedButton = &ask.addComponent<engine::Button>();
        page.AskSelectedButton->onClick().addListener([&page] { page.AskSelected(); });
        // Despite its name, the field holds the whole bar, so switching it affects the select-all
        // box, its label and the ask button together.
        page.m_FacebookRequestButton = &bar;

        GameObject& viewport = panel.createChild("FriendList");
        viewport.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -70.0f},
                                                             {kListWidth, 420.0f});
        // Cuts off rows outside the 880 x 420 window. At 80 units a row, a little over five are
        // visible at once.
        viewport.addComponent<engine::RectMask>();
        GameObject& content = viewport.createChild("FriendRows");
        // Anchor and pivot are both at the top, so added height extends downward and the first row
        // keeps its place. The height starts at 0 because there are no rows yet.
        content.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                                            {kListWidth, 0.0f});
        auto& scroll = viewport.addComponent<engine::ScrollRect>();
        scroll.setContent(&content);
        scroll.setHorizontal(false);
        scroll.setVertical(true);
        auto& list = root.addComponent<FacebookFriendsHandler>();
        list.ScrollView = &scroll;
        list.Content = &content;
        list.RowTemplate = friendRow;
        // Must equal the step friendRow uses, 72 + 8 = 80. With the gap left out, the handler's
        // reckoning would be 8 units off for each row, 80 after ten.
        list.rowPitch = kRowHeight + kRowGap;

        engine::Text& status = mw::label(panel, "FriendsStatus", "", 30, {0.85f, 0.90f, 1.0f, 1.0f}, false);
        status.gameObject().getComponent<engine::RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f},
                                                                        {0.0f, -110.0f}, {860.0f, 80.0f});
        status.setShrinkToFit(20);
        // The line lies within the list's area, so it starts hidden as well as empty. Its box
        // begins 60 units below the login button.
        status.gameObject().setActive(false);
        page.Status = &status;
    });
}
