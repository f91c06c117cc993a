#include "layout/LayoutCheck.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempFolder.h"

namespace layoutcheck {

namespace {

using engine::UiColor;
using engine::UiElementRecord;
using engine::UiRect;

constexpr float kSlack = 2.0f;        // pixels a rounding may put an edge out by
constexpr float kCovered = 0.2f;      // share of a text's ink under something drawn over it
constexpr float kOpaqueEnough = 0.5f;  // an image at least this opaque hides what is under it
constexpr float kLeastContrast = 3.0f;

UiRect rectFrom(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) return {};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

float area(const UiRect& r) { return r.empty() ? 0.0f : r.width * r.height; }

// Where the element is seen: its rectangle inside the masks it is drawn in.
UiRect visibleRect(const UiElementRecord& e) { return e.hasClip ? e.rect.intersect(e.clip) : e.rect; }

bool inside(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

bool isAncestor(const UiElementRecord& a, const UiElementRecord& b) {
    return a.canvas == b.canvas && b.path.size() > a.path.size() && b.path.compare(0, a.path.size(), a.path) == 0 &&
           b.path[a.path.size()] == '/';
}

bool related(const UiElementRecord& a, const UiElementRecord& b) { return isAncestor(a, b) || isAncestor(b, a); }

std::string describe(const UiRect& r) {
    std::ostringstream s;
    s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << "]";
    return s.str();
}

std::string named(const UiElementRecord& e) {
    std::string s = e.path;
    if (e.isText && !e.text.empty()) {
        std::size_t cut = std::min<std::size_t>(e.text.size(), 40);
        while (cut < e.text.size() && (static_cast<unsigned char>(e.text[cut]) & 0xC0) == 0x80) ++cut;  // whole letters
        std::string words = e.text.substr(0, cut);
        std::replace(words.begin(), words.end(), '\n', ' ');
        s += " \"" + words + (cut < e.text.size() ? "...\"" : "\"");
    }
    return s;
}

float luminance(const std::array<float, 3>& c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c[0]) + 0.7152f * channel(c[1]) + 0.0722f * channel(c[2]);
}

float contrast(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::array<float, 3> over(const UiColor& top, const std::array<float, 3>& under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under[0] * (1 - a), top.g * a + under[1] * (1 - a), top.b * a + under[2] * (1 - a)};
}

// The colour under the middle of a text's ink: the images drawn before it there,
// over `world` (the 3D view). False when no image lies under it (the bare 3D view,
// which a property check cannot judge). A picture counts only as the panel the text
// is written on: how much of a ring or a scale's rectangle it covers is not known.
bool backing(const std::vector<const UiElementRecord*>& shown, const UiElementRecord& text,
             const std::array<float, 3>& world, std::array<float, 3>& out) {
    const glm::vec2 middle = text.ink.center();
    bool any = false;
    out = world;
    for (const UiElementRecord* e : shown) {
        if (e->drawOrder >= text.drawOrder) break;
        if (e->isText || !visibleRect(*e).contains(middle) || (e->picture && !isAncestor(*e, text))) continue;
        out = over(e->colour, out);
        any = true;
    }
    return any;
}

}  // namespace

bool readLayoutDump(const std::filesystem::path& file, Layout& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no layout dump at " + file.string();
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("screen") || !j.contains("elements")) {
        error = "the layout dump " + file.string() + " is not one the game writes";
        return false;
    }
    out = Layout{};
    out.width = j["screen"][0].get<float>();
    out.height = j["screen"][1].get<float>();
    for (const auto& e : j["elements"]) {
        UiElementRecord r;
        r.path = e.value("path", "");
        r.canvas = e.value("canvas", "");
        r.sortOrder = e.value("sortOrder", 0);
        r.drawOrder = e.value("drawOrder", 0);
        r.rect = rectFrom(e["rect"]);
        if (e.contains("clip")) {
            r.clip = rectFrom(e["clip"]);
            r.hasClip = true;
        }
        const auto& c = e["colour"];
        r.colour = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
        r.touchTarget = e.value("touchTarget", false);
        r.picture = e.value("picture", false);
        if (e.contains("text")) {
            r.isText = true;
            r.text = e["text"].get<std::string>();
            r.ink = rectFrom(e["ink"]);
            r.fontSize = e.value("fontSize", 0.0f);
            r.drawnFontSize = e.value("drawnFontSize", 0.0f);
            r.ellipsis = e.value("ellipsis", false);
        }
        out.elements.push_back(std::move(r));
    }
    return true;
}

std::vector<std::string> layoutFaults(const Layout& layout, const Scope& scope) {
    std::vector<const UiElementRecord*> shown;
    for (const UiElementRecord& e : layout.elements)
        if ((scope.canvases.empty() ||
             std::find(scope.canvases.begin(), scope.canvases.end(), e.canvas) != scope.canvases.end()) &&
            (scope.under.empty() || e.path == scope.under || e.path.starts_with(scope.under + "/")))
            shown.push_back(&e);
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->drawOrder < b->drawOrder; });

    const UiRect screen{0.0f, 0.0f, layout.width, layout.height};
    std::vector<std::string> faults;
    for (const UiElementRecord* e : shown) {
        const UiRect seen = visibleRect(*e);
        if (seen.empty()) continue;
        // Wholly off the screen is parked (a toast waiting to slide in); partly is cut.
        if (!screen.intersect(seen).empty() && !inside(seen, screen))
            faults.push_back(named(*e) + " runs off the screen: " + describe(seen));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const UiElementRecord& a = *shown[i];
        if (!a.touchTarget) continue;
        for (std::size_t k = i + 1; k < shown.size(); ++k) {
            const UiElementRecord& b = *shown[k];
            if (!b.touchTarget || related(a, b)) continue;
            const UiRect both = visibleRect(a).intersect(visibleRect(b));
            if (both.width > 1.0f && both.height > 1.0f)
                faults.push_back("touch targets " + a.path + " and " + b.path + " overlap by " + describe(both));
        }
    }
    // A shadow: words drawn again over themselves, a little offset. It is part of the
    // words over it, not a text of its own to read.
    auto isShadow = [&](std::size_t i) {
        for (std::size_t k = i + 1; k < shown.size(); ++k)
            if (shown[k]->isText && shown[k]->text == shown[i]->text &&
                !shown[k]->ink.intersect(shown[i]->ink).empty())
                return true;
        return false;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const UiElementRecord& t = *shown[i];
        if (!t.isText || t.ink.empty()) continue;
        const bool shadow = isShadow(i);
        if (t.ellipsis) faults.push_back(named(t) + " is cut short: it does not fit its box");
        if (!t.rect.empty() && !inside(t.ink, t.rect))
            faults.push_back(named(t) + " is drawn outside its box: ink " + describe(t.ink) + ", box " +
                             describe(t.rect));
        // The panel it is written on: the nearest image above it in the hierarchy.
        for (std::size_t k = i; k-- > 0;) {
            const UiElementRecord& p = *shown[k];
            if (p.isText || !isAncestor(p, t)) continue;
            if (!inside(t.ink, visibleRect(p)))
                faults.push_back(named(t) + " runs past its panel " + p.path + ": ink " + describe(t.ink) +
                                 ", panel " + describe(visibleRect(p)));
            break;
        }
        for (std::size_t k = i + 1; k < shown.size(); ++k) {
            const UiElementRecord& o = *shown[k];
            if (related(t, o)) continue;
            const UiRect cover = o.isText ? o.ink : visibleRect(o);
            if (o.isText && (o.ink.empty() || (shadow && o.text == t.text))) continue;
            if (!o.isText && o.colour.a < kOpaqueEnough) continue;
            if (area(t.ink.intersect(cover)) >= kCovered * area(t.ink))
                faults.push_back(named(t) + " is covered by " + named(o));
        }
        for (const std::array<float, 3> world : {std::array<float, 3>{0, 0, 0}, std::array<float, 3>{1, 1, 1}}) {
            if (shadow) break;
            std::array<float, 3> under{};
            if (!backing(shown, t, world, under)) break;
            const float ratio = contrast(over(t.colour, under), under);
            if (ratio < kLeastContrast) {
                std::ostringstream s;
                s.precision(2);
                s << named(t) << " does not stand out from its panel: contrast " << ratio << ":1";
                faults.push_back(s.str());
                break;
            }
        }
    }
    return faults;
}

namespace {

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command; its status and what it printed.
int runCommand(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    return ::pclose(pipe);
}

Run runGame(const Screen& screen, const std::string& modeArguments) {
    Run run;
    test_support::TempFolder work("layout-" + screen.name);
    const std::filesystem::path script = work.path() / "screen.play", dump = work.path() / "layout.json";
    std::string arguments = modeArguments;
    if (!screen.scene.empty()) arguments += " --scene " + shellQuoted(screen.scene);
    if (!screen.script.empty()) {
        std::ofstream(script) << screen.script;
        arguments += " --script " + shellQuoted(script.string());
    }
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + shellQuoted(RAILWRIGHT_BINARY) + arguments +
                                " --data-dir " + shellQuoted((work.path() / "data").string()) + " --size " +
                                std::to_string(screen.width) + "x" + std::to_string(screen.height) + " --language " +
                                shellQuoted(screen.language) + " --layout-dump " + shellQuoted(dump.string()) +
                                " --log-level warn";
    std::string output;
    const int status = runCommand(command, output);
    if (status != 0) {
        run.error = screen.name + ": the game did not reach the screen (status " + std::to_string(status) +
                    "):\n" + output + "\n" + command;
        return run;
    }
    if (!readLayoutDump(dump, run.layout, run.error)) return run;
    run.ok = true;
    return run;
}

}  // namespace

Run runHeadless(const Screen& screen) { return runGame(screen, " --headless"); }

Run runScreenshot(const Screen& screen, int frames) {
    test_support::TempFolder pictures("layout-picture");
    return runGame(screen, " --screenshot " + shellQuoted((pictures.path() / "shot.png").string()) + " --frames " +
                               std::to_string(frames));
}

namespace {

std::string sizeOf(const Screen& screen) { return std::to_string(screen.width) + "x" + std::to_string(screen.height); }

}  // namespace

std::vector<std::string> faultsOf(const Screen& screen, const Layout& layout) {
    std::vector<std::string> faults = layoutFaults(layout, screen.scope);
    for (std::string& f : faults) f = screen.name + " " + sizeOf(screen) + " " + screen.language + ": " + f;
    return faults;
}

std::vector<std::string> checkScreen(const Screen& screen, const std::filesystem::path& knownFile) {
    const Run run = runHeadless(screen);
    if (!run.ok) return {run.error};
    const std::vector<std::string> faults = faultsOf(screen, run.layout);
    return knownFile.empty() ? faults : unexpectedFaults(screen, faults, knownFile);
}

std::vector<std::string> unexpectedFaults(const Screen& screen, const std::vector<std::string>& found,
                                          const std::filesystem::path& knownFile) {
    std::ifstream in(knownFile);
    if (!in) return {"no list of known layout faults at " + knownFile.string()};
    std::vector<bool> known(found.size(), false);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, size, language, piece;
        if (!(fields >> name >> size >> language) || name[0] == '#') continue;
        std::getline(fields >> std::ws, piece);
        if (name != screen.name || (size != "*" && size != sizeOf(screen)) ||
            (language != "*" && language != screen.language))
            continue;
        bool matched = false;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (found[i].find(piece) != std::string::npos) known[i] = matched = true;
        if (!matched)
            out.push_back(screen.name + " " + sizeOf(screen) + " " + screen.language + ": the known fault \"" + piece +
                          "\" is no longer found: take its line out of " + knownFile.filename().string());
    }
    for (std::size_t i = 0; i < found.size(); ++i)
        if (!known[i]) out.push_back(found[i]);
    return out;
}

namespace scripts {

// Each ends by making sure the screen is up, so a run that went elsewhere fails
// rather than judging some other screen.
namespace {
// The first menu of a fresh start asks the player to sign in to the game service
// (declined) and brings up the day's bonus (closed).
std::string toMenu() {
    return "wait-scene MenuScene 60\nwait-object AlertNo 10\nclick AlertNo\nwait-object Play 10\n"
           "wait-object DailyBonusClose 15\nclick DailyBonusClose\nwait 2\n";
}
std::string toTrainPage() { return toMenu() + "click Play\nwait-scene TrainSelection 20\nwait-object Play 5\nwait 2\n"; }
std::string toLoginPage() {
    return toMenu() + "click Settings\nwait 2\nclick Account\nwait-scene LoginScene 5\nwait 1\n";
}
std::string toLevel() { return toTrainPage() + "click Play\nwait-scene GreenIland_theme 20\n"; }
// The autopilot drives the first level to its end (and is left on: the page's
// buttons are the script's to press).
std::string toResult() { return toLevel() + "autoplay on\nwait-pref levelsequence 2 900\nwait-object NextLevel 10\n"; }
// The second level, the player's own to drive (the first one's lessons hold the
// pause button back).
std::string toSecondLevel() {
    return toResult() +
           "click NextLevel\nwait-scene TrainSelection 20\nautoplay off\nwait-object Play 5\nwait 2\nclick Play\n"
           "wait-scene GreenIland_theme 20\nwait-object PauseButton 60\n";
}
}  // namespace

std::string menu() { return toMenu() + "expect-visible Play\n"; }
std::string loginPage() { return toLoginPage() + "expect-visible GuestLogin\n"; }
std::string languageList() {
    return toLoginPage() + "click LanguageDropdown\nwait 0.5\nexpect-visible Item 11: Arabic\n";
}
std::string languageBoard() { return toLoginPage() + "click LoginLanguage\nwait 1\nexpect-visible BoardARABIC\n"; }
std::string friendsPage() {
    return toLoginPage() + "click LoginFriends\nwait-scene FriendsScene 5\nwait 1\nexpect-visible FriendsFacebookLogin\n";
}
std::string trainPage() { return toTrainPage() + "expect-visible Play\n"; }
// The first train is the player's and the second is won by sharing; the third is on sale.
std::string trainOnSale() {
    return toTrainPage() + "click Next\nwait 1\nclick Next\nwait 2\nexpect-visible Buy\nexpect-visible VideoButton\n";
}
// Past the opening shots: the first lesson and the first-run help are up.
std::string levelHud() { return toLevel() + "wait-object PauseButton 60\nwait 6\nexpect-visible InsBG\n"; }
std::string pausePage() { return toSecondLevel() + "wait 8\nclick PauseButton\nwait 1\nexpect-visible Resume\n"; }
std::string completedLevel() { return toResult() + "wait 5.5\nexpect-visible NextLevel\n"; }
std::string failedLevel() { return toSecondLevel() + "wait-object FreeCash 900\nwait 5.5\nexpect-visible FreeCash\n"; }

// The game service's pages for a player who signs in from the menu's buttons with a
// long name; the leaderboard once the first level's score is in.
namespace {
std::string signInFrom(const std::string& button) {
    return "wait 6\nclick " + button + "\nwait-object AlertField 5\n"
           "type Wilhelmina Konstantinopoulou \u00d8rsted\nkey Enter\n";
}
}  // namespace
std::string achievementsPage() {
    return toMenu() + signInFrom("Achievement") + "wait-object AchievementsPage 5\nwait 1\nexpect-visible Achievement30\n";
}
std::string leaderboardPage() {
    return toMenu() + signInFrom("Leaderboard") +
           "wait-object LeaderboardPage 5\nkey Escape\nwait 1\nclick Play\nwait-scene TrainSelection 20\n"
           "wait-object Play 5\nwait 2\nclick Play\nwait-scene GreenIland_theme 20\nautoplay on\n"
           "wait-pref levelsequence 2 900\nwait-object NextLevel 10\nwait 5.5\nclick NextLevel\n"
           "wait-scene TrainSelection 20\nautoplay off\nwait-object Back 5\nwait 2\nclick Back\n"
           "wait-scene MenuScene 20\nwait-object Leaderboard 10\nwait 8\nclick Leaderboard\n"
           "wait-object LeaderboardPage 5\nwait 1\nexpect-visible Row1\n";
}

}  // namespace scripts

}  // namespace layoutcheck
