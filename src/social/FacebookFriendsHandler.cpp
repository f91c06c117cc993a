/*
 * Fills the friend list whenever the friends page raises its loaded event. ShowFriends() removes
 * the old rows, resets the page's selection, builds a row per friend and asks the network for each
 * picture. Pictures may arrive much later, so each request carries a weak reference to a token
 * that lives only as long as the current list.
 */
#include "social/FacebookFriendsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "social/FacebookRequestFriendsHandler.h"
#include "social/UserItem.h"

void FacebookFriendsHandler::awake() {
    Instance = this;
    FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.subscribe(
        this, [this](const FacebookFriends& friends) { ShowFriends(friends); });
}

void FacebookFriendsHandler::onDestroy() {
    FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.unsubscribe(this);
    // Expires the token held by pending picture requests, so their callbacks leave the rows alone.
    listAlive_.reset();
    if (Instance == this) Instance = nullptr;
}

void FacebookFriendsHandler::ShowFriends(const FacebookFriends& friends) {
    if (!Content || !RowTemplate) return;
    FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
    for (UserItem* row : rows_) runtime().destroy(row->gameObject());
    rows_.clear();
    if (page) page->selectedFriends.clear();
    // Set without notifying, because the page's listener would otherwise go through all the rows
    // and change their check boxes.
    if (page && page->SelectAll) page->SelectAll->setIsOnWithoutNotify(false);
    // Replacing the token releases the old one, so pictures asked for by the previous list no
    // longer reach its destroyed rows.
    listAlive_ = std::make_shared<char>(0);
    if (!friends.data.empty() && page) {
        if (page->SelectAll) page->SelectAll->setInteractable(true);
        if (page->AskSelectedButton) page->AskSelectedButton->setInteractable(true);
    }
    for (std::size_t i = 0; i < friends.data.size(); ++i) {
        const User& user = friends.data[i];
        UserItem& row = RowTemplate(*Content, static_cast<int>(i));
        row.transform().setLocalScale(glm::vec3(1.0f));
        row.Show(static_cast<int>(i), user.name, user.id);
        if (page) {
            // A friend with a group gets each button enabled only if requests of that kind exist;
            // without a group the buttons stay as the template made them.
            if (const auto group = page->AppRequestsByFriend.find(user.id); group != page->AppRequestsByFriend.end()) {
                UserItem::SetUsable(row.SendButton, !group->second.asks.empty());
                UserItem::SetUsable(row.ReceiveButton, !group->second.gives.empty());
            }
        }
        rows_.push_back(&row);
        // The callback holds the row by reference, so it must test the token before touching it.
        if (FacebookHandler_Korvane* network = FacebookHandler_Korvane::Instance)
            network->LoadUserPicture(user.id,
                                     [&row, alive = std::weak_ptr<char>(listAlive_)](const ProfilePicture& picture) {
                                         if (!alive.expired()) row.ShowPicture(picture.texture);
                                     });
    }
    if (auto* box = Content->getComponent<engine::RectTransform>()) {
        glm::vec2 size = box->sizeDelta();
        // Set from the count rather than added to, so replacing a list does not pile up height: 25
        // friends at the default pitch of 80 give 2000, and none give 0.
        size.y = rowPitch * static_cast<float>(friends.data.size());
        box->setSizeDelta(size);
    }
    if (ScrollView) ScrollView->setNormalizedPosition({0.0f, 1.0f});
}
