#pragma once

#include "frontend/ButtonPage.h"

// A page that opens over the main menu (the daily bonus, the gifts): while it is
// open the menu hands it every button name, the back key's included, and it covers
// the menu's own buttons.
class MenuPopUp : public ButtonPage {
public:
    virtual bool isOpen() const = 0;
    // Opened by the menu's button for it.
    virtual void openFromMenu() = 0;
};
