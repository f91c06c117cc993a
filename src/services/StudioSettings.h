#pragma once

#include <string>

#include "engine/net/HttpLimits.h"

namespace engine {
class Resources;
}

// The build's studio settings, shipped in assets/studio/settings.json: who the app is
// and where the studio's services live. Every address is http or https.
struct StudioSettings {
    std::string packageId = "com.railwright.game";
    std::string version = "0.1.0";
    std::string probeUrl;            // the page that tells whether the internet answers
    std::string studioServer;        // base of "/time.php" and the install counter
    std::string commonDataUrl;       // the shared configuration document
    std::string baseDataUrl;         // this game's configuration document
    std::string xmlUrl;              // the older XML configuration
    std::string xmlBackupUrl;
    std::string storePage;           // a package id's store page; "{id}" stands for the id
    std::string publisherPage;       // a publisher's store page; "{id}" stands for the name
    std::string shareLink;
    // The web share pages a PC opens in place of the phone's apps; "{text}" stands for
    // the shared text, URL-encoded.
    std::string facebookSharePage;
    std::string twitterSharePage;
    std::string whatsAppSharePage;
    // The app registered with the social network, for a login from this computer: its
    // id and the studio's token endpoint (which holds the app's secret); both empty as
    // shipped, so a login answers that it is not available here.
    std::string facebookAppId;
    std::string facebookTokenEndpoint;
    std::string facebookGraphUrl;     // the Graph API's base
    std::string facebookLoginDialog;  // the network's login page
    // Where play events are posted once the player has agreed; empty (as shipped): nowhere.
    std::string analyticsCollector;
    // The studio's own pages, where the gifts and social buttons send the player.
    std::string facebookPage;
    std::string youtubePage;
    std::string instagramPage;
    std::string twitterPage;
    // The documents the login page asks the player to agree to.
    std::string privacyPolicyPage;
    std::string userAgreementPage;
    std::string packedCommonData = "studio/CommonData";  // the copies shipped with the game
    std::string packedBaseData = "studio/BaseData";
    std::string packedXml = "studio/GameConfig";
    engine::net::HttpLimits limits;  // how long and how much each kind of request may take

    // Reads `name` from the shipped resources strictly: an unknown key, a value of the
    // wrong type or an address that is not http(s) leaves `error` naming the file and
    // the key, and returns the built-in defaults (the same values as the shipped file).
    static StudioSettings load(const engine::Resources& resources, std::string& error,
                               const std::string& name = "studio/settings");
    static StudioSettings fromJsonText(const std::string& text, const std::string& label, std::string& error);
    // The shipped values, without a file.
    static StudioSettings builtIn();

    // Every studio address on one server, at its fixed paths (the event collector too).
    void pointAt(const std::string& server);

    std::string timeUrl() const { return studioServer + "/time.php"; }
    std::string installCountUrl() const { return studioServer + "/gamedownload/installcount.php?gamesid=" + packageId; }
};

// True for an address the game may fetch or open: http:// or https:// with a host.
bool isWebAddress(const std::string& url);
// Keeps only the characters a package id may have in a file or path name: A-Z a-z 0-9 . _ -
std::string packageIdForFileName(const std::string& id);
