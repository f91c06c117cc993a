/*
 * Builds the studio settings from built-in values, from a JSON document laid over them, or by
 * moving the server addresses elsewhere. Two visitor functions tie key names to fields, so the
 * walk that reads the document also collects the keys it may hold. Reading is all or nothing: the
 * first complaint goes into the caller's error string, and the built-in settings then come back
 * whole.
 */
#include "services/StudioSettings.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>

#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace {

// No slash at the end, because the paths joined to it bring their own.
const char* const kShipped = "https://studio.railwright.example";

// The flag marks a field that must hold a web address. analyticsCollector and
// facebookTokenEndpoint pass false because they may be empty; fromJsonText checks them separately.
// A text field left out here would have its key refused as unknown.
void texts(StudioSettings& s, const std::function<void(const char*, std::string&, bool)>& each) {
    each("packageId", s.packageId, false);
    each("version", s.version, false);
    each("probeUrl", s.probeUrl, true);
    each("studioServer", s.studioServer, true);
    each("commonDataUrl", s.commonDataUrl, true);
    each("baseDataUrl", s.baseDataUrl, true);
    each("xmlUrl", s.xmlUrl, true);
    each("xmlBackupUrl", s.xmlBackupUrl, true);
    each("storePage", s.storePage, true);
    each("publisherPage", s.publisherPage, true);
    each("shareLink", s.shareLink, true);
    each("facebookSharePage", s.facebookSharePage, true);
    each("twitterSharePage", s.twitterSharePage, true);
    each("whatsAppSharePage", s.whatsAppSharePage, true);
    each("facebookPage", s.facebookPage, true);
    each("youtubePage", s.youtubePage, true);
    each("instagramPage", s.instagramPage, true);
    each("twitterPage", s.twitterPage, true);
    each("privacyPolicyPage", s.privacyPolicyPage, true);
    each("userAgreementPage", s.userAgreementPage, true);
    each("packedCommonData", s.packedCommonData, false);
    each("packedBaseData", s.packedBaseData, false);
    each("packedXml", s.packedXml, false);
    each("analyticsCollector", s.analyticsCollector, false);
    each("facebookAppId", s.facebookAppId, false);
    each("facebookTokenEndpoint", s.facebookTokenEndpoint, false);
    each("facebookGraphUrl", s.facebookGraphUrl, true);
    each("facebookLoginDialog", s.facebookLoginDialog, true);
}

// Exactly one of the two pointers is set for each limit, which tells the visitor whether to expect
// seconds or a whole number.
void limitFields(engine::net::HttpLimits& l, const std::function<void(const char*, double*, long*)>& each) {
    each("connectSeconds", &l.connectSeconds, nullptr);
    each("documentSeconds", &l.documentSeconds, nullptr);
    each("imageSeconds", &l.imageSeconds, nullptr);
    each("videoSeconds", &l.videoSeconds, nullptr);
    each("lowSpeedBytesPerSecond", nullptr, &l.lowSpeedBytesPerSecond);
    each("lowSpeedSeconds", nullptr, &l.lowSpeedSeconds);
    each("maxRedirects", nullptr, &l.maxRedirects);
    each("maxDocumentBytes", nullptr, &l.maxDocumentBytes);
    each("maxImageBytes", nullptr, &l.maxImageBytes);
    each("maxVideoBytes", nullptr, &l.maxVideoBytes);
}

}  // namespace

bool isWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0 && url[s.size()] != '/') return true;
    }
    return false;
}

std::string packageIdForFileName(const std::string& id) {
    std::string out;
    for (char c : id)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-')
            out += c;
    return out;
}

// The addresses that contain packageId are joined here once, from its member default, so changing
// the id later leaves them as they are.
StudioSettings StudioSettings::builtIn() {
    StudioSettings s;
    s.probeUrl = std::string(kShipped) + "/";
    s.studioServer = kShipped;
    s.commonDataUrl = std::string(kShipped) + "/config/CommonData.json";
    s.baseDataUrl = std::string(kShipped) + "/config/" + s.packageId + ".json";
    s.xmlUrl = std::string(kShipped) + "/config/" + s.packageId + ".xml";
    s.xmlBackupUrl = "https://files.railwright.example/config/" + s.packageId + ".xml";
    s.storePage = "https://play.google.com/store/apps/details?id={id}";
    s.publisherPage = "https://play.google.com/store/apps/developer?id={id}";
    s.shareLink = "https://play.google.com/store/apps/details?id=" + s.packageId;
    s.facebookSharePage = "https://www.facebook.com/sharer/sharer.php?u={text}";
    s.twitterSharePage = "https://twitter.com/intent/tweet?text={text}";
    s.whatsAppSharePage = "https://wa.me/?text={text}";
    s.facebookGraphUrl = "https://graph.facebook.com";
    s.facebookLoginDialog = "https://www.facebook.com/dialog/oauth";
    s.facebookPage = "https://www.facebook.com/railwright.studio";
    s.youtubePage = "https://www.youtube.com/@railwright.studio";
    s.instagramPage = "https://www.instagram.com/railwright.studio";
    s.twitterPage = "https://twitter.com/railwright_studio";
    s.privacyPolicyPage = std::string(kShipped) + "/privacy-policy";
    s.userAgreementPage = std::string(kShipped) + "/user-agreement";
    return s;
}

void StudioSettings::pointAt(const std::string& server) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    probeUrl = base + "/";
    studioServer = base;
    commonDataUrl = base + "/config/CommonData.json";
    baseDataUrl = base + "/config/" + packageId + ".json";
    xmlUrl = base + "/config/" + packageId + ".xml";
    xmlBackupUrl = xmlUrl;
    analyticsCollector = base + "/collect";
}

StudioSettings StudioSettings::fromJsonText(const std::string& text, const std::string& label, std::string& error) {
    auto doc = engine::parseBoundedJson(text, error, 8);
    if (!doc) {
        error = label + ": " + error;
        return builtIn();
    }
    if (!doc->is_object()) {
        error = label + ": the settings must be a JSON object";
        return builtIn();
    }
    // A missing key keeps its built-in value. A document with another packageId must therefore
    // also give baseDataUrl, xmlUrl, xmlBackupUrl and shareLink, or these go on naming the default
    // id.
    StudioSettings s = builtIn();
    std::map<std::string, bool> known;
    // Keeps just the first complaint, in the order of the checks below and not of the keys in the
    // document.
    auto fail = [&](const std::string& key, const std::string& why) {
        if (error.empty()) error = label + ": '" + key + "' " + why;
    };
    texts(s, [&](const char* key, std::string& field, bool address) {
        known[key] = true;
        auto it = doc->find(key);
        if (it == doc->end()) return;
        if (!it->is_string()) return fail(key, "must be a text");
        field = it->get<std::string>();
        if (address && !isWebAddress(field)) fail(key, "must be an http:// or https:// address");
    });
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"analyticsCollector", &s.analyticsCollector},
                              {"facebookTokenEndpoint", &s.facebookTokenEndpoint}})
        if (!value->empty() && !isWebAddress(*value)) fail(key, "must be empty or an http:// or https:// address");
    // An id the filter leaves unchanged holds allowed characters only: "com.a b" would shrink to
    // "com.ab" and is refused.
    if (packageIdForFileName(s.packageId) != s.packageId || s.packageId.empty() || s.packageId.size() > 200)
        fail("packageId", "may hold only letters, digits, '.', '_' and '-'");
    // The texts walk does not visit this key, so without this line the last check would refuse a
    // document with an "http" section.
    known["http"] = true;
    if (auto http = doc->find("http"); http != doc->end()) {
        if (!http->is_object()) {
            fail("http", "must be an object");
        } else {
            std::map<std::string, bool> knownLimits;
            limitFields(s.limits, [&](const char* key, double* seconds, long* count) {
                knownLimits[key] = true;
                auto it = http->find(key);
                if (it == http->end()) return;
                const std::string where = std::string("http.") + key;
                if (seconds) {
                    if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 3600.0)
                        return fail(where, "must be a number of seconds above 0 and at most 3600");
                    *seconds = it->get<double>();
                } else {
                    // The upper bound, 2 to the power 30, fits a 32-bit long, so the conversion
                    // below loses nothing. A value written as 30.0 does not count as an integer
                    // and is refused.
                    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > (1LL << 30))
                        return fail(where, "must be a whole number from 0 to 1073741824");
                    *count = it->get<long>();
                }
            });
            for (auto& [key, _] : http->items())
                if (!knownLimits.count(key)) fail("http." + key, "is not a known setting");
        }
    }
    for (auto& [key, _] : doc->items())
        if (!known.count(key)) fail(key, "is not a known setting");
    // One complaint discards everything read, including a bad address that was stored in its field
    // before being checked.
    return error.empty() ? s : builtIn();
}

StudioSettings StudioSettings::load(const engine::Resources& resources, std::string& error, const std::string& name) {
    auto file = resources.loadText(name);
    if (!file.ok) {
        error = file.error;
        return builtIn();
    }
    // The file's path serves as the label, so a complaint names the file as well as the key.
    return fromJsonText(file.text, resources.find(name).path.string(), error);
}
