/*
 * Converts the studio's two JSON configuration documents to structs and back. Parsing fails as a
 * whole only when the text cannot be read as a JSON object; after that a Fields reader goes
 * through it key by key, writing accepted values over the struct's defaults and logging a warning
 * for refused ones. child() yields a reader for a nested object and extends the path named in
 * warnings. The toJson() pair uses the same key names, so its text can be read back by the
 * matching parser.
 */
#include "services/ServerData.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/storage/BoundedJson.h"
#include "services/StudioSettings.h"

namespace serverdata {
namespace {

using nlohmann::json;

// Reads the fields of one object of a document leniently: a missing field keeps its
// default; a field that cannot stand keeps it too and says so once.
class Fields {
public:
    // A null object makes a valid reader whose lookups find nothing; a value that is not an object
    // is reduced to that after one warning.
    Fields(const json* object, std::string path, const std::string& document)
        : object_(object && object->is_object() ? object : nullptr), path_(std::move(path)), document_(document) {
        if (object && !object->is_object()) warn("", "is not an object");
    }

    // JSON null counts as missing, so it brings no warning.
    const json* node(const char* key) {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        return it == object_->end() || it->is_null() ? nullptr : &*it;
    }
    // Works for a missing key too: the child then has no object and its lookups come back empty,
    // so callers need not test for nested objects.
    Fields child(const char* key) { return Fields(node(key), where(key), document_); }

    void flag(const char* key, bool& out) {
        if (const json* v = node(key)) v->is_boolean() ? void(out = v->get<bool>()) : warn(key, "is not true or false");
    }
    void integer(const char* key, int& out) {
        if (const json* v = node(key)) {
            // Checked as long long before narrowing: 3000000000 is above INT32_MAX (2147483647),
            // so the default stays. 2.0 is refused too, being stored as a floating-point number.
            if (v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX)
                out = v->get<int>();
            else
                warn(key, "is not a whole number");
        }
    }
    void number(const char* key, float& out) {
        if (const json* v = node(key)) {
            // A whole number such as 5 is accepted as well as 2.5; -1 and 3601 are not and leave
            // the default.
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0.0 && v->get<double>() <= 3600.0)
                out = v->get<float>();
            else
                warn(key, "is not a number of seconds from 0 to 3600");
        }
    }
    void text(const char* key, std::string& out) {
        if (const json* v = node(key)) {
            // The limit counts bytes, not characters; a longer text is refused whole, never cut.
            if (v->is_string() && v->get_ref<const std::string&>().size() <= kMaxTextBytes)
                out = v->get<std::string>();
            else
                warn(key, "is not a text of at most " + std::to_string(kMaxTextBytes) + " bytes");
        }
    }
    void address(const char* key, std::string& out) {
        std::string value;
        // Going through a local keeps the default when the text is missing, empty or not a web
        // address. Only the last of these warns here, since text() has already reported a wrong
        // type.
        text(key, value);
        if (value.empty()) return;
        if (isWebAddress(value))
            out = value;
        else
            warn(key, "is not an http or https address; ignored");
    }
    void packageId(const char* key, std::string& out) {
        std::string value;
        text(key, value);
        // The value is stored in the form packageIdForFileName() gives it, with a warning from
        // clean() when that differs from the document.
        out = clean(key, value);
    }
    void packageIds(const char* key, std::vector<std::string>& out) {
        const json* v = list(key);
        if (!v) return;
        // Cleared only once a list is there: an empty list empties out, while a missing key or a
        // value that is not a list keeps the defaults.
        out.clear();
        for (const auto& entry : *v) {
            if (out.size() == kMaxListEntries) break;
            if (!entry.is_string() || entry.get_ref<const std::string&>().size() > kMaxTextBytes) {
                warn(key, "holds an entry that is not a package id; it is left out");
                continue;
            }
            if (auto id = clean(key, entry.get<std::string>()); !id.empty()) out.push_back(id);
        }
    }
    void integers(const char* key, std::vector<int>& out) {
        const json* v = list(key);
        if (!v) return;
        out.clear();
        for (const auto& entry : *v) {
            if (out.size() == kMaxListEntries) break;
            // Same range rule as integer(); a refused entry is dropped, so later entries move up.
            if (entry.is_number_integer() && entry.get<long long>() >= INT32_MIN && entry.get<long long>() <= INT32_MAX)
                out.push_back(entry.get<int>());
            else
                warn(key, "holds an entry that is not a whole number; it is left out");
        }
    }
    void sources(const char* key, std::vector<ADS>& out) {
        std::vector<int> values;
        // integers() does the list and number checks; the second pass keeps the values from 0 to
        // NEWREQUEST, in document order, so no other number is cast to ADS.
        integers(key, values);
        // values is empty for a missing key and for an empty list alike; this tells them apart,
        // keeping the default in the first case.
        if (!node(key)) return;
        out.clear();
        for (int v : values) {
            if (v >= 0 && v <= static_cast<int>(ADS::NEWREQUEST))
                out.push_back(static_cast<ADS>(v));
            else
                warn(key, "holds " + std::to_string(v) + ", which is no ad source; it is left out");
        }
    }
    void showingType(const char* key, ADSHOWINGTYPE& out) {
        // Starting from the current value means a missing or mistyped field writes the same value
        // back.
        int v = static_cast<int>(out);
        integer(key, v);
        if (v >= 0 && v <= static_cast<int>(ADSHOWINGTYPE::BACKUP_ROTATIONAL))
            out = static_cast<ADSHOWINGTYPE>(v);
        else
            warn(key, "is no showing type; ROTATIONAL is used");
    }

private:
    // "levelNumbers" under "RatePopUp" is reported as "RatePopUp.levelNumbers"; at the top level
    // the key stands alone.
    std::string where(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    void warn(const std::string& key, const std::string& why) {
        spdlog::warn("studio: {}: '{}' {}", document_, where(key), why);
    }
    // Returns null for a missing key and for a value that is not a list, the latter with a
    // warning. An overlong list is still returned, and the callers stop at the limit.
    const json* list(const char* key) {
        const json* v = node(key);
        if (v && !v->is_array()) {
            warn(key, "is not a list");
            return nullptr;
        }
        if (v && v->size() > kMaxListEntries)
            warn(key, "holds " + std::to_string(v->size()) + " entries; the first " + std::to_string(kMaxListEntries) +
                          " are kept");
        return v;
    }
    std::string clean(const char* key, const std::string& value) {
        std::string id = packageIdForFileName(value);
        if (id != value) warn(key, "\"" + value.substr(0, 80) + "\" is not a package id; \"" + id + "\" is kept");
        return id;
    }

    // Points into the parsed document, which has to outlive the reader and its children.
    const json* object_;
    std::string path_;
    // A reference, so the name must be a variable that outlives the reader; the parsers below keep
    // it in a local for that.
    const std::string& document_;
};

std::optional<json> parseObject(const std::string& text, std::string& error) {
    auto doc = engine::parseBoundedJson(text, error, 16);
    // An array or a bare number is valid JSON but has no fields to read, so it fails here with its
    // own message.
    if (doc && !doc->is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// A bad field costs only that field; null comes back just for a text that cannot be read as a JSON
// object.
std::optional<CommonData> parseCommonData(const std::string& text, std::string& error) {
    auto doc = parseObject(text, error);
    if (!doc) return std::nullopt;
    const std::string name = "CommonData";
    Fields f(&*doc, "", name);
    CommonData d;
    Fields menu = f.child("MenuAd");
    menu.packageIds("excludeMenuAds", d.MenuAd.excludeMenuAds);
    Fields ad = menu.child("KorvaneAd");
    ad.address("Landscape_Link", d.MenuAd.KorvaneAd.Landscape_Link);
    ad.address("Portrait_Link", d.MenuAd.KorvaneAd.Portrait_Link);
    ad.packageId("PackageName", d.MenuAd.KorvaneAd.PackageName);
    Fields exit = f.child("ExitPage");
    exit.address("Landscape_Link", d.ExitPage.Landscape_Link);
    exit.address("Portrait_Link", d.ExitPage.Portrait_Link);
    // A package id (with a dot) or a publisher's name; either becomes part of a store link.
    f.text("MoreGames", d.MoreGames);
    Fields mini = f.child("MiniMoreGames");
    mini.flag("isEnabled", d.MiniMoreGames.isEnabled);
    mini.address("folderLocation", d.MiniMoreGames.folderLocation);
    mini.packageIds("miniGamesPkg", d.MiniMoreGames.miniGamesPkg);
    mini.integer("version", d.MiniMoreGames.version);
    Fields gif = f.child("GifAd");
    gif.address("gameGifLink", d.GifAd.gameGifLink);
    gif.packageId("gamePackage", d.GifAd.gamePackage);
    gif.text("gameName", d.GifAd.gameName);
    return d;
}

// A field added here needs the same key in the BaseData toJson(): a key spelled differently there
// is taken as missing when read back, without a warning.
std::optional<BaseData> parseBaseData(const std::string& text, std::string& error) {
    auto doc = parseObject(text, error);
    if (!doc) return std::nullopt;
    const std::string name = "BaseData";
    Fields f(&*doc, "", name);
    BaseData d;
    f.showingType("InterstitialAdsShowingType", d.InterstitialAdsShowingType);
    f.showingType("RewardedAdsShowingType", d.RewardedAdsShowingType);
    f.integer("BackupRotationalInterstitialAdsCount", d.BackupRotationalInterstitialAdsCount);
    f.integer("BackupRotationalRewardedAdsCount", d.BackupRotationalRewardedAdsCount);
    f.sources("MenuAds", d.MenuAds);
    f.sources("VideoAds", d.VideoAds);
    f.sources("RewardVideoAds", d.RewardVideoAds);
    f.sources("InterstitialAds", d.InterstitialAds);
    Fields share = f.child("Share");
    share.text("FacebookShare", d.Share.FacebookShare);
    share.text("WhatsAppShare", d.Share.WhatsAppShare);
    share.text("TwitterShare", d.Share.TwitterShare);
    Fields rate = f.child("RatePopUp");
    rate.flag("isEnabled", d.RatePopUp.isEnabled);
    rate.integers("levelNumbers", d.RatePopUp.levelNumbers);
    rate.text("message", d.RatePopUp.message);
    rate.integer("Coins", d.RatePopUp.Coins);
    rate.flag("isNotNowButton", d.RatePopUp.isNotNowButton);
    Fields sharePopUp = f.child("SharePopUp");
    sharePopUp.integers("levelNumbers", d.SharePopUp.levelNumbers);
    sharePopUp.text("message", d.SharePopUp.message);
    sharePopUp.integer("Coins", d.SharePopUp.Coins);
    Fields delay = f.child("AdsDelay");
    delay.number("AdToAdDelay", d.AdsDelay.AdToAdDelay);
    delay.number("LevelCompletedDelay", d.AdsDelay.LevelCompletedDelay);
    delay.number("LevelFailedDelay", d.AdsDelay.LevelFailedDelay);
    f.flag("isBannerAdAvailable", d.isBannerAdAvailable);
    f.flag("isMiniBannerAdAvailable", d.isMiniBannerAdAvailable);
    f.flag("isAdaptiveBannerAdAvailable", d.isAdaptiveBannerAdAvailable);
    Fields version = f.child("version");
    version.text("armv7", d.version.armv7);
    version.text("x86", d.version.x86);
    f.flag("isalterAds", d.isalterAds);
    Fields exitGame = f.child("ExitGame");
    exitGame.address("gameLink", d.ExitGame.gameLink);
    exitGame.packageId("gamePackage", d.ExitGame.gamePackage);
    f.integer("exitPageAdType", d.exitPageAdType);
    return d;
}

// Changes the sources in place but not the number of entries: three interstitial entries become
// three IRONSOURCE ones, and an empty list stays empty. MenuAds and VideoAds are not touched.
void routeAdsThroughIronSource(BaseData& data) {
    for (auto* list : {&data.InterstitialAds, &data.RewardVideoAds})
        for (ADS& entry : *list) entry = ADS::IRONSOURCE;
}

namespace {

// Written as numbers because sources() accepts only whole numbers.
json ints(const std::vector<ADS>& list) {
    json out = json::array();
    for (ADS a : list) out.push_back(static_cast<int>(a));
    return out;
}

}  // namespace

std::string toJson(const CommonData& d) {
    json j;
    // A braced list whose elements are all pairs starting with a string becomes a JSON object,
    // hence the double braces.
    j["MenuAd"] = {{"excludeMenuAds", d.MenuAd.excludeMenuAds},
                   {"KorvaneAd",
                    {{"Landscape_Link", d.MenuAd.KorvaneAd.Landscape_Link},
                     {"Portrait_Link", d.MenuAd.KorvaneAd.Portrait_Link},
                     {"PackageName", d.MenuAd.KorvaneAd.PackageName}}}};
    j["ExitPage"] = {{"Landscape_Link", d.ExitPage.Landscape_Link}, {"Portrait_Link", d.ExitPage.Portrait_Link}};
    j["MoreGames"] = d.MoreGames;
    j["MiniMoreGames"] = {{"isEnabled", d.MiniMoreGames.isEnabled},
                          {"folderLocation", d.MiniMoreGames.folderLocation},
                          {"miniGamesPkg", d.MiniMoreGames.miniGamesPkg},
                          {"version", d.MiniMoreGames.version}};
    j["GifAd"] = {
        {"gameGifLink", d.GifAd.gameGifLink}, {"gamePackage", d.GifAd.gamePackage}, {"gameName", d.GifAd.gameName}};
    // The library sorts object keys, so the text is alphabetical whatever the order of assignment
    // above; 2 is the indent.
    return j.dump(2);
}

std::string toJson(const BaseData& d) {
    json j;
    // The enum goes out as its number, the form showingType() reads.
    j["InterstitialAdsShowingType"] = static_cast<int>(d.InterstitialAdsShowingType);
    j["RewardedAdsShowingType"] = static_cast<int>(d.RewardedAdsShowingType);
    j["BackupRotationalInterstitialAdsCount"] = d.BackupRotationalInterstitialAdsCount;
    j["BackupRotationalRewardedAdsCount"] = d.BackupRotationalRewardedAdsCount;
    j["MenuAds"] = ints(d.MenuAds);
    j["VideoAds"] = ints(d.VideoAds);
    j["RewardVideoAds"] = ints(d.RewardVideoAds);
    j["InterstitialAds"] = ints(d.InterstitialAds);
    j["Share"] = {{"FacebookShare", d.Share.FacebookShare},
                  {"WhatsAppShare", d.Share.WhatsAppShare},
                  {"TwitterShare", d.Share.TwitterShare}};
    j["RatePopUp"] = {{"isEnabled", d.RatePopUp.isEnabled},
                      {"levelNumbers", d.RatePopUp.levelNumbers},
                      {"message", d.RatePopUp.message},
                      {"Coins", d.RatePopUp.Coins},
                      {"isNotNowButton", d.RatePopUp.isNotNowButton}};
    j["SharePopUp"] = {
        {"levelNumbers", d.SharePopUp.levelNumbers}, {"message", d.SharePopUp.message}, {"Coins", d.SharePopUp.Coins}};
    j["AdsDelay"] = {{"AdToAdDelay", d.AdsDelay.AdToAdDelay},
                     {"LevelCompletedDelay", d.AdsDelay.LevelCompletedDelay},
                     {"LevelFailedDelay", d.AdsDelay.LevelFailedDelay}};
    j["isBannerAdAvailable"] = d.isBannerAdAvailable;
    j["isMiniBannerAdAvailable"] = d.isMiniBannerAdAvailable;
    j["isAdaptiveBannerAdAvailable"] = d.isAdaptiveBannerAdAvailable;
    j["version"] = {{"armv7", d.version.armv7}, {"x86", d.version.x86}};
    j["isalterAds"] = d.isalterAds;
    j["ExitGame"] = {{"gameLink", d.ExitGame.gameLink}, {"gamePackage", d.ExitGame.gamePackage}};
    j["exitPageAdType"] = d.exitPageAdType;
    return j.dump(2);
}

}  // namespace serverdata
