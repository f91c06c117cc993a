/*
 * Fills one row of the friends list and answers its widgets. Connect() adds the listeners, Show()
 * stores the friend's id and name, and ShowPicture() uploads the picture under a texture name
 * built from that id, so Show() must run first. The check box and Receive() reach the page through
 * its static Instance, which may be null.
 */
#include "social/UserItem.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/Utf8.h"
#include "social/FacebookRequestFriendsHandler.h"

namespace {
// As the game service keeps a player's name.
constexpr std::size_t kNameLimit = 64;
}  // namespace

void UserItem::Connect() {
    if (checkBox)
        checkBox->onValueChanged().addListener([this](bool on) {
            // Page and userID are both read when the box changes, so an id set after Connect() is
            // the one passed on.
            if (FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance) page->Select(userID, on);
        });
    if (ReceiveButton) ReceiveButton->onClick().addListener([this] { Receive(); });
    SetUsable(ReceiveButton, false);
    SetUsable(SendButton, false);
}

void UserItem::Show(int index, const std::string& name, const std::string& id) {
    itemIndex = index;
    userID = id;
    // Control characters go first, so they don't use up the 64-character limit.
    const std::string shown = engine::withoutControlCharacters(name);
    if (Name) Name->setText(shown.substr(0, engine::prefixOfCharacters(shown, kNameLimit)));
}

void UserItem::ShowPicture(engine::TexturePtr picture) {
    if (!picture || !ProfilePicture) return;
    PlayerProfilePic = std::move(picture);
    const auto& image = PlayerProfilePic->image();
    const std::uint8_t* bytes = image.data();
    const std::uint32_t id = engine::TextureRegistry::shared().setPixels(
        "facebook-friend-" + userID, image.width(), image.height(), engine::UiPixelFormat::Rgba8,
        std::vector<std::uint8_t>(bytes, bytes + image.byteSize()));
    // With id 0 the widget keeps the texture and colour it had.
    if (id == 0) return;
    ProfilePicture->setTexture(id);
    ProfilePicture->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void UserItem::Receive() {
    // The button goes before the lookups, so it's used up even when no gifts are found.
    SetUsable(ReceiveButton, false);
    const FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
    if (!page) return;
    const auto found = page->AppRequestsByFriend.find(userID);
    if (found == page->AppRequestsByFriend.end()) return;
    for (const AppRequest& gift : found->second.gives) spdlog::info("facebook: gift {} received", gift.id);
}

void UserItem::SetUsable(engine::Button* button, bool usable) {
    if (!button) return;
    button->setInteractable(usable);
    button->gameObject().setActive(usable);
}
