#pragma once

#include <string>

// A page that acts on button names: the main menu, the train selection and the level
// controller each implement it and register with ClickEventManager for the value of
// GlobalVariables::mCurrentScene they serve. A button is known by the name of its
// scene object; names a page does not know are ignored by that page.
class ButtonPage {
public:
    virtual ~ButtonPage() = default;
    virtual void OnButtonClick(const std::string& _str) = 0;
};
