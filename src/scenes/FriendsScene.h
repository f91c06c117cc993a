#pragma once

namespace engine {
class SceneRegistry;
}

// "FriendsScene", the Facebook friends page in the look of the menu (reached from
// the login page): the login button, then the select-all box and the ask button
// over the scrolling friend list, each row a check box, picture and name.
// FacebookRequestFriendsHandler and FacebookFriendsHandler run it.
void registerFriendsScene(engine::SceneRegistry& registry);
