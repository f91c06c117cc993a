/*
 * Loads an XML configuration and copies its elements into the component's fields. start() queues
 * LoadXMLData(), which picks the network or the shipped resource; both routes meet in ReadText(),
 * which parses the text and passes the document to ReadDataToVariables(). A source that fails
 * there hands over to the next one in fetch(). The Element helper does the lookups, so missing or
 * malformed values are logged and the rest of the document is still read.
 */
#include "services/ReadXML.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <pugixml.hpp>

#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "services/StudioSettings.h"

namespace {

constexpr std::size_t kMaxMoreGames = 64;

// Accepts s only when the whole of it is a number: "12x", " 12" and an empty text fail. out may be
// written even on a failure, as "12x" stores 12 first.
template <typename T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// One element's attributes, read with a warning for each one the document lacks.
class Element {
public:
    // `required` only decides about the warning; a missing element gives a null node, and the
    // readers below then leave their targets alone.
    Element(const pugi::xml_node& root, const char* name, bool required) : node_(root.child(name)), name_(name) {
        if (!node_ && required) spdlog::warn("studio: the XML configuration has no <{}>; its values keep their defaults", name);
    }
    explicit operator bool() const { return bool(node_); }
    const pugi::xml_node& node() const { return node_; }

    bool text(const char* attribute, std::string& out) const {
        if (!node_) return false;
        pugi::xml_attribute a = node_.attribute(attribute);
        if (!a) {
            spdlog::warn("studio: the XML configuration's <{}> has no {}", name_, attribute);
            return false;
        }
        out = a.value();
        return true;
    }
    // Reads into a local first, so an empty or refused address keeps the earlier value.
    void address(const char* attribute, std::string& out) const {
        std::string value;
        if (!text(attribute, value) || value.empty()) return;
        if (isWebAddress(value))
            out = value;
        else
            spdlog::warn("studio: the XML configuration's <{}> {} is not an http or https address; ignored", name_, attribute);
    }
    template <typename T>
    void number(const char* attribute, T& out) const {
        std::string value;
        if (!text(attribute, value)) return;
        // parseNumber() may write a partial value, so out is set only after the whole text has
        // passed.
        T parsed{};
        if (parseNumber(value, parsed))
            out = parsed;
        else
            spdlog::warn("studio: the XML configuration's <{}> {}=\"{}\" is not a number", name_, attribute, value.substr(0, 40));
    }

private:
    pugi::xml_node node_;
    const char* name_;
};

}  // namespace

// With "2_x_9" the cuts fall at 1, 3 and the end, 5: 2 is kept, "x" skipped, 9 kept, and from = 6
// ends the loop. An empty text takes one pass and yields nothing.
std::vector<int> splitLevelNumbers(const std::string& joined) {
    std::vector<int> out;
    std::size_t from = 0;
    while (from <= joined.size() && out.size() < kMaxMoreGames) {
        std::size_t at = joined.find('_', from);
        if (at == std::string::npos) at = joined.size();
        int n = 0;
        if (parseNumber(joined.substr(from, at - from), n)) out.push_back(n);
        from = at + 1;
    }
    return out;
}

void ReadXML::start() {
    // One frame after creation, as the front expects.
    runtime().scheduler().invoke(this, "LoadXMLData", 0.0f, [this] { LoadXMLData(); });
}

// The call queued in start() captures this and must not outlive the component.
void ReadXML::onDestroy() { runtime().scheduler().cancelAll(this); }

void ReadXML::LoadXMLData() {
    if (IsInternetAvailable() && isWebAddress(ids.xmlUrl))
        fetch(ids.xmlUrl, false);
    else
        LoadLocalXML();
}

// Tries one address; a download that fails and a body that does not parse are treated alike.
// lastTry marks the backup's turn, so the chain ends at the shipped copy rather than asking the
// backup again.
void ReadXML::fetch(const std::string& url, bool lastTry) {
    platform_.fetchText(url, [this, alive = std::weak_ptr<char>(alive_), url, lastTry](WebAnswer answer) {
        // alive_ dies with the component, so this check comes before any use of this.
        if (alive.expired()) return;
        if (answer.delivered && ReadText(answer.body, url)) return;
        if (!answer.delivered) spdlog::warn("studio: {} not downloaded ({})", url, answer.error);
        if (!lastTry && isWebAddress(ids.backupURL))
            fetch(ids.backupURL, true);
        else
            LoadLocalXML();
    });
}

bool ReadXML::LoadLocalXML() {
    std::string& name = ids.localXmlFileName;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) name.resize(name.size() - 4);
    auto file = engine::Resources::shared().loadText(name);
    if (!file.ok) {
        spdlog::error("Exception : {}", file.error);
        return false;
    }
    return ReadText(file.text, name);
}

// A false answer leaves the fields untouched, as both failures come before the first assignment;
// fetch() can then go on to the next source.
bool ReadXML::ReadText(const std::string& text, const std::string& source) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        spdlog::error("Xml Exception : {} ({} at byte {})", parsed.description(), source, parsed.offset);
        return false;
    }
    if (!ReadDataToVariables(doc)) {
        spdlog::error("Xml Exception : {} has no <gameconfigs> root", source);
        return false;
    }
    return true;
}

bool ReadXML::ReadDataToVariables(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.child("gameconfigs");
    if (!root) return false;
    const Element details(root, "gdetails", true);
    std::string st;
    if (details.text("st", st)) {
        // Only the first underscore cuts: "a_b_c" gives "a" and "b_c"; without one, everything
        // goes to otherAdsPlacementsInfo.
        const auto cut = st.find('_');
        otherAdsPlacementsInfo = st.substr(0, cut);
        admobPlacementsInfo = cut == std::string::npos ? std::string() : st.substr(cut + 1);
    }
    details.number("lcaddelay", ids.levelCompleteAdDelay);
    details.number("lfaddelay", ids.levelFailAdDelay);
    details.number("adtoaddelay", ids.adtoAdDelay);
    Element(root, "MainMoreGames", true).text("linkto", ids.moreGamesPackage);
    Element(root, "moregamepngs", true).address("FolderLocation", moreGamesPopupImageLocation);
    // A second document replaces the list instead of adding to it.
    moreGamesPopupBundleIdsValues.clear();
    for (pugi::xml_node game : root.children("moregame")) {
        if (moreGamesPopupBundleIdsValues.size() == kMaxMoreGames) break;
        const std::string id = packageIdForFileName(game.attribute("packageID").value());
        int coins = 0;
        if (!id.empty() && parseNumber(std::string(game.attribute("downloadcoins").value()), coins))
            moreGamesPopupBundleIdsValues.emplace_back(id, coins);
        else
            spdlog::warn("studio: the XML configuration has a <moregame> without a package id and coins");
    }
    const Element mg(root, "mg", true);
    // ids.isPortraitGame must be set before loading, as only one of the two attributes is read.
    mg.address(ids.isPortraitGame ? "exitport" : "exitland", ids.exitPageUrl);
    const Element share(root, "share", true);
    share.address("urlFB", ids.shareUrl);
    share.address("urlWA", ids.whatsappUrl);
    share.address("urlTW", ids.TwitterUrl);
    share.address("urlICON", ids.shareIconUrl);
    if (const Element rate(root, "ratepopup", false); rate) {
        std::string levels;
        if (rate.text("levelNums", levels)) rateLevels = splitLevelNumbers(levels);
        rate.text("ratemsg", rateMessage);
        rate.number("ratecoins", rateBonus);
    }
    if (const Element sharePopUp(root, "sharepopup", false); sharePopUp) {
        std::string levels;
        if (sharePopUp.text("levelNums", levels)) shareLevels = splitLevelNumbers(levels);
        sharePopUp.text("sharemsg", shareMessage);
        sharePopUp.number("sharecoins", shareBonus);
    }
    std::string top;
    // Just "1" switches it on; "true" would switch it off.
    if (Element(root, "adpref", true).text("topVideo", top)) isEngineVideoOnTop = top == "1";
    if (const Element ad(root, "mpad", false); ad) {
        // Read without text(), so a missing attribute gives an empty string and no warning;
        // showMenuAd then becomes false.
        std::string need = ad.node().attribute("need").value();
        for (char& c : need) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        showMenuAd = need == "true";
        ad.address("img1", menuAdPortrait);
        ad.address("img2", menuAdLandscape);
        menuAdVersion = ad.node().attribute("version").value();
        std::string link;
        if (ad.text("linkto", link)) {
            menuAdLink = link;
            const auto eq = link.find('=');
            // Cuts out the value after the first '=': in "id=com.a.b&hl=en" eq is 2 and amp 10, so
            // 10 - 2 - 1 = 7 characters, "com.a.b", remain. Without '&' the rest is taken; without
            // '=' menuAdPackage keeps its value.
            const auto amp = eq == std::string::npos ? eq : link.find('&', eq + 1);
            if (eq != std::string::npos)
                menuAdPackage = packageIdForFileName(link.substr(eq + 1, amp == std::string::npos ? amp : amp - eq - 1));
        }
    }
    // Set before onRead, so the listener already sees a loaded configuration.
    isLoaded = true;
    if (onRead) onRead();
    return true;
}
