#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/StudioPlatform.h"

namespace pugi {
class xml_document;
}

// The older ad front's settings; several are overwritten by the XML document.
struct AdIDs {
    std::string xmlUrl, backupURL;
    std::string localXmlFileName = "studio/GameConfig";  // a shipped resource; a trailing ".xml" is dropped
    bool isPortraitGame = false;
    std::string nextSceneName = "MenuScene";
    float nextSceneLoadingDelay = 0.5f;
    std::string moreGamesPackage;
    float levelCompleteAdDelay = 0.0f, levelFailAdDelay = 0.0f;
    std::string exitPageUrl;
    int adtoAdDelay = 0;
    std::string shareUrl, shareIconUrl, whatsappUrl, TwitterUrl;
    std::string admobIntersitialID, admobVideoID, engineVideoAdID, vungleVideoID;
    std::string leaderBoardID;
    std::vector<std::string> achievementIDs;
    std::string onesignalAppId;
};

// Loads the studio's older XML configuration (root "gameconfigs") for the legacy ad
// front: from `xmlUrl`, then `backupURL`, then the shipped copy, and fills the fields
// below. Every element the document must have that is missing leaves its fields at
// their defaults and one warning line; "ratepopup", "sharepopup" and "mpad" may be
// missing. Addresses that are not http or https are ignored.
class ReadXML : public engine::Component {
public:
    explicit ReadXML(StudioPlatform& platform) : platform_(platform) {}

    AdIDs ids;
    std::string otherAdsPlacementsInfo, admobPlacementsInfo;
    std::string moreGamesPopupImageLocation;
    std::vector<std::pair<std::string, int>> moreGamesPopupBundleIdsValues;  // package id, coins, in document order
    std::vector<int> rateLevels, shareLevels;
    std::string rateMessage, shareMessage;
    int rateBonus = 0, shareBonus = 0;
    bool isEngineVideoOnTop = false;
    bool showMenuAd = false;
    std::string menuAdPortrait, menuAdLandscape, menuAdVersion, menuAdPackage;
    std::string menuAdLink;  // the store link as the document gives it
    bool isLoaded = false;
    // Runs after the fields are filled (the legacy menu ad and more-games images).
    std::function<void()> onRead;

    void start() override;
    void onDestroy() override;

    void LoadXMLData();
    bool LoadLocalXML();
    // Fills the fields from a parsed document; false when its root is not "gameconfigs".
    bool ReadDataToVariables(const pugi::xml_document& doc);
    bool IsInternetAvailable() const { return platform_.networkReachable(); }
    // Reads a document's text; false (logged) when it does not parse.
    bool ReadText(const std::string& text, const std::string& source);

protected:
    StudioPlatform& platform() { return platform_; }

private:
    void fetch(const std::string& url, bool lastTry);

    StudioPlatform& platform_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// "2_5_9" → 2, 5, 9; parts that are not decimal integers are left out.
std::vector<int> splitLevelNumbers(const std::string& joined);
