#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "facebook/FacebookFriends.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class UserItem;

// The friend list of the friends page: when the friends arrive, one row each from
// the row template under `Content`, in the order the network gave them; each row
// then asks for its friend's picture. A second list replaces the first.
class FacebookFriendsHandler : public engine::Component {
public:
    static inline FacebookFriendsHandler* Instance = nullptr;

    engine::ScrollRect* ScrollView = nullptr;
    engine::GameObject* Content = nullptr;
    // Makes row `index` under the content (placed, at scale 1), its UserItem ready.
    std::function<UserItem&(engine::GameObject& content, int index)> RowTemplate;
    // The height one row takes, gap included: the content grows by it for each.
    float rowPitch = 80.0f;

    void awake() override;
    void onDestroy() override;

    void ShowFriends(const FacebookFriends& friends);
    const std::vector<UserItem*>& rows() const { return rows_; }

private:
    std::vector<UserItem*> rows_;
    // Pictures that arrive after the list was replaced or the page closed go nowhere.
    std::shared_ptr<char> listAlive_;
};
