#pragma once

#include <glm/glm.hpp>
#include <string>

// The front end's interface sprites, drawn in code and handed to the interface's
// texture registry under their names the first time they are asked for. All are
// white on transparent, so an Image's colour tints them.
namespace menuart {

// A box with round corners, `width` x `height` pixels.
std::string roundedBox(int width, int height, int radius);
// Only the rim of that box, `thickness` pixels wide: an outlined button.
std::string roundedRing(int width, int height, int radius, int thickness);
// A soft vertical gradient from `top` to `bottom` (opaque).
std::string gradient(glm::vec3 top, glm::vec3 bottom);
// Icons on a 128 x 128 square.
std::string soundIcon(bool on);
std::string gearIcon();
std::string podiumIcon();
std::string starIcon();
// A coin: a disc with a ring stamped in it.
std::string coinIcon();
std::string playerIcon(bool signedIn);
// A soft white glow, brightest in the middle, laid over a pressed button.
std::string pressGlow();
// A small solid triangle pointing up or down: the mark of a drop-down list.
std::string listArrow(bool up);
// A white tick mark, for the chosen entry of a list.
std::string tickIcon();
// A spoked wheel, for the loading page's spinner.
std::string wheelIcon();
// A wrapped present with its bow, for the gifts.
std::string giftIcon();
// A page of a calendar, for the daily bonus.
std::string calendarIcon();

}  // namespace menuart
