#pragma once

#include "engine/core/Component.h"

class FitToPicture;
class LegacyMenuAd;
class MenuAdHandler;
class MoreGamesPopupHandler;
class ReadXML;

// The older ad front's pieces in the menu: once the front's XML configuration is read
// (at once when it already is), its menu ad is offered (at most once a run) and its
// more-games button looks for the next game to pay for. While the menu ad is up the
// back key closes it.
class LegacyMenuFront : public engine::Component {
public:
    ReadXML* xml = nullptr;
    LegacyMenuAd* menuAd = nullptr;
    MenuAdHandler* menuAdPanel = nullptr;
    FitToPicture* menuAdFit = nullptr;  // given the picture's proportions when it shows
    MoreGamesPopupHandler* moreGames = nullptr;

    void update() override;
    void onDestroy() override;

private:
    void stackClose(bool shown);
    bool begun_ = false;
    bool stacked_ = false;
};
