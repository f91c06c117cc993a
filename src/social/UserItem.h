#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

// One row of the friends list: the friend's picture and name, the check box that
// puts them in the page's selection, and the send and receive buttons of the game
// requests exchanged with them (usable only when such requests are there).
class UserItem : public engine::Component {
public:
    engine::Text* Name = nullptr;
    engine::Image* ProfilePicture = nullptr;
    std::string userID;
    int itemIndex = 0;
    engine::Toggle* checkBox = nullptr;
    engine::TexturePtr PlayerProfilePic;
    engine::Button* ReceiveButton = nullptr;
    engine::Button* SendButton = nullptr;

    // Wires the check box and the receive button once the row's parts are set; the
    // request buttons start hidden.
    void Connect();

    // Shows the friend: the name on one line (control characters left out, at most
    // 64 characters, smaller and then cut when it is wider than its box).
    void Show(int index, const std::string& name, const std::string& id);
    // The picture, once it has arrived.
    void ShowPicture(engine::TexturePtr picture);
    // Takes the friend's gifts: the receive button is used up; each gift is logged.
    void Receive();

    // Whether the request buttons may be pressed; hidden while they may not.
    static void SetUsable(engine::Button* button, bool usable);
};
