/*
 * Builds two full-screen pages on demand, the leaderboard and the achievements, from data the
 * caller passes in. Both start with page(), which makes the canvas, panel, title and back button
 * and adds a PageCloser; they then fill the panel with rows or tiles. PageCloser holds the pages
 * beneath while this one is up and takes the page down again. The content is drawn once from the
 * given data, so showing newer data means calling the function again.
 */
#include "scenes/GameServicePages.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"
#include "frontend/ClickEventManager.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "scenes/MenuWidgets.h"
#include "social/AchievementCatalogue.h"

namespace mw = menuwidgets;
namespace col = menuwidgets::colours;
using engine::GameObject;

namespace {

// Below the native overlay (its dialogs and toasts stay on top), above every page.
constexpr int kSortOrder = 900;
const engine::UiColor kRow{0.12f, 0.21f, 0.40f, 1.0f};
// Deep enough that white, gold and the soft grey all read on it.
const engine::UiColor kOwnRow{0.10f, 0.32f, 0.62f, 1.0f};
// The back button's green, dark enough under white words.
const engine::UiColor kBackGreen{0.18f, 0.55f, 0.20f, 1.0f};
const engine::UiColor kSoft{0.85f, 0.90f, 1.0f, 1.0f};
const engine::UiColor kGold{1.0f, 0.80f, 0.25f, 1.0f};

// Closes the page with its button or the back key. The scene's pages wake a frame
// later, so the press that closed the page never reaches what lay beneath it.
class PageCloser : public engine::Component {
public:
    // This object's address is the key of the hold, so the release must pass the same address.
    void awake() override { ClickEventManager::SetCoveredBy(this, true); }
    void lateUpdate() override {
        if (closing_) return;
        const engine::Input* in = engine::Input::of(runtime());
        if (in && (in->backKeyDown() || in->getKeyDown(engine::Key::Escape))) close();
    }
    // The flag makes a second call harmless, for example when button and back key come together.
    // The page is hidden at once, while the release of the pages beneath is posted to run later.
    // The posted call carries only the address, as a key that is not dereferenced, because this
    // object may be gone by then.
    void close() {
        if (closing_) return;
        closing_ = true;
        gameObject().setActive(false);
        runtime().post([self = static_cast<const void*>(this)] { ClickEventManager::SetCoveredBy(self, false); });
        runtime().destroy(gameObject());
    }
    // Taken away with its scene: nothing beneath is left to protect from the press.
    void onDestroy() override {
        // After close() the posted call does the release; doing it here as well could free the
        // pages beneath too early.
        if (!closing_) ClickEventManager::SetCoveredBy(this, false);
    }

private:
    bool closing_ = false;
};

std::string withNumber(const std::string& key, long long value) {
    std::string wording = languageSetup::getNsetText(key);
    // Replaces only the first {0}, which is 3 characters long. A wording without it comes back
    // unchanged.
    if (const auto at = wording.find("{0}"); at != std::string::npos) wording.replace(at, 3, std::to_string(value));
    return wording;
}

engine::Text& text(GameObject& parent, const std::string& name, const std::string& value, int size, glm::vec2 at,
                   glm::vec2 box, engine::TextAnchor align, engine::UiColor colour = col::kWhite) {
    return mw::fittedLine(parent, name, value, size, at, box, align, colour);
}

// The page's frame: a dimmed screen, the menu's panel with a title, the back button.
GameObject& page(engine::Runtime& runtime, const char* name, const std::string& titleKey, glm::vec2 size) {
    // If a page of this name is still up, it is closed before the new one is made, so a repeated
    // call replaces the page and does not stack a second one on it.
    if (GameObject* old = runtime.find(name))
        if (auto* closer = old->getComponent<PageCloser>()) closer->close();
    GameObject& root = mw::canvas(runtime.createObject(name), kSortOrder);
    root.addComponent<PageCloser>();
    GameObject& dim = root.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.6f});
    dim.setTag("BG");
    GameObject& panel = mw::roundedBox(root, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size, col::kPanel, 40);
    panel.setTag("BG");
    mw::label(panel, "Title", titleKey, 52)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -56.0f}, {size.x - 260.0f, 70.0f});
    GameObject& back = mw::textButton(panel, gameservicepages::kClose, gametext::button_back, {1.0f, 1.0f},
                                      {-110.0f, -56.0f}, {170.0f, 76.0f}, kBackGreen, 30);
    auto* closer = root.getComponent<PageCloser>();
    back.addComponent<engine::Button>().onClick().addListener([closer] { closer->close(); });
    return root;
}

}  // namespace

namespace gameservicepages {

std::string shownName(const std::string& name) { return engine::withoutControlCharacters(name); }

std::string shownDay(std::int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm day{};
    // Uses the device's local time zone, so the day can differ from UTC: the value 0 is 1970-01-01
    // in UTC but 1969-12-31 in a zone behind it. A time that cannot be converted gives an empty
    // text.
    if (!localtime_r(&t, &day)) return {};
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &day);
    return buffer;
}

GameObject& showLeaderboard(engine::Runtime& runtime, const std::vector<LeaderboardEntry>& best,
                            const std::string& player) {
    const glm::vec2 size{900.0f, 640.0f};
    GameObject& root = page(runtime, kLeaderboardPage, gametext::scores_title, size);
    GameObject& panel = *root.findChild("Panel");
    if (best.empty()) {
        text(panel, "Empty", languageSetup::getNsetText(gametext::scores_none), 32, {0.0f, 0.0f}, {780.0f, 80.0f},
             engine::TextAnchor::MiddleCenter, kSoft);
        return root;
    }
    constexpr float kRowHeight = 50.0f, kTop = 200.0f;
    // The player's name goes through keptName before it is compared, so the entries must hold
    // names in that same form for the own row to be marked.
    const std::string shownPlayer = GameServicesDatabase::keptName(player);
    for (std::size_t i = 0; i < best.size(); ++i) {
        // Rows keep the order they are given in, so the caller must pass the best score first.
        // Their middles step down by 54 from 200: the tenth, at -286, ends at -311, just inside
        // the panel's edge at -320, and an eleventh would not fit.
        const float y = kTop - static_cast<float>(i) * (kRowHeight + 4.0f);
        const bool own = best[i].player == shownPlayer;
        GameObject& row = mw::roundedBox(panel, "Row" + std::to_string(i + 1), {0.5f, 0.5f}, {0.0f, y},
                                         {820.0f, kRowHeight}, own ? kOwnRow : kRow, 16);
        row.setTag("BG");
        text(row, "Rank", std::to_string(i + 1), 28, {-370.0f, 0.0f}, {60.0f, 44.0f}, engine::TextAnchor::MiddleCenter,
             i == 0 ? kGold : col::kWhite)
            .setBold(true);
        text(row, "Name", shownName(best[i].player), 28, {-110.0f, 0.0f}, {420.0f, 44.0f},
             engine::TextAnchor::MiddleLeft);
        text(row, "Score", std::to_string(best[i].score), 28, {200.0f, 0.0f}, {180.0f, 44.0f},
             engine::TextAnchor::MiddleRight)
            .setBold(true);
        text(row, "Day", shownDay(best[i].at), 22, {340.0f, 0.0f}, {130.0f, 44.0f}, engine::TextAnchor::MiddleRight,
             kSoft);
    }
    return root;
}

GameObject& showAchievements(engine::Runtime& runtime, const std::vector<AchievementRecord>& records,
                             const std::string&) {
    const glm::vec2 size{1080.0f, 640.0f};
    GameObject& root = page(runtime, kAchievementsPage, gametext::achievements_title, size);
    GameObject& panel = *root.findChild("Panel");
    const AchievementCatalogue& catalogue = AchievementCatalogue::shipped();
    int unlocked = 0;
    constexpr int kColumns = 3, kRows = 10;
    constexpr float kTileW = 340.0f, kTileH = 46.0f, kGap = 5.0f;
    for (const AchievementEntry& entry : catalogue.entries()) {
        // The loop walks the catalogue, not the records, so an achievement without a record still
        // gets a tile, locked and at progress 0. A record whose id is not in the catalogue is not
        // shown.
        const auto found = std::ranges::find(records, entry.id, &AchievementRecord::id);
        const AchievementRecord record =
            found == records.end() ? AchievementRecord{entry.id, 0.0, 0, std::nullopt} : *found;
        const bool done = record.unlockedAt.has_value();
        unlocked += done ? 1 : 0;
        const int index = entry.number - 1;
        // Numbers start at 1 and fill a column downward before the next begins. Number 14 has
        // index 13: 13 / 10 is column 1, so x is 0, and 13 % 10 is row 3, so y is 205 - 3 * 51 =
        // 52. The division must stay in integers, and the grid has room for 30.
        const float x = (static_cast<float>(index / kRows) - (kColumns - 1) / 2.0f) * (kTileW + kGap);
        const float y = 205.0f - static_cast<float>(index % kRows) * (kTileH + kGap);
        GameObject& tile = mw::roundedBox(panel, "Achievement" + std::to_string(entry.number), {0.5f, 0.5f}, {x, y},
                                          {kTileW, kTileH}, done ? kOwnRow : kRow, 14);
        tile.setTag("BG");
        // How far along: a bar under the title, filled to the progress.
        const float fill = static_cast<float>(std::clamp(record.progress, 0.0, 100.0) / 100.0);
        if (fill > 0.0f && !done) {
            GameObject& bar = tile.createChild("Progress");
            bar.addComponent<engine::RectTransform>().place({0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 5.0f},
                                                            {(kTileW - 20.0f) * fill, 5.0f});
            bar.addComponent<engine::Image>().setColor(kGold);
        }
        text(tile, "Title", withNumber(entry.title, entry.value), 22, {-42.0f, 2.0f}, {kTileW - 104.0f, 40.0f},
             engine::TextAnchor::MiddleLeft, done ? col::kWhite : kSoft);
        std::string state;
        // The count is worked back from the percentage: progress 45 with target 20 shows 9 / 20.
        // The tiny addition lifts a result that rounding left just below a whole number, which
        // floor would otherwise show as one less.
        if (done)
            state = shownDay(*record.unlockedAt);
        else if (entry.target > 0)
            state = std::to_string(static_cast<long long>(std::floor(record.progress * entry.target / 100.0 + 1e-9))) +
                    " / " + std::to_string(entry.target);
        else
            state = languageSetup::getNsetText(gametext::achievement_locked);
        text(tile, "State", state, 20, {kTileW / 2.0f - 52.0f, 2.0f}, {92.0f, 40.0f}, engine::TextAnchor::MiddleRight,
             done ? kGold : kSoft);
    }
    // Comes after the loop because the number of unlocked tiles is complete only then. It stands
    // at the title's height, 56 below the panel's top.
    text(panel, "Count", std::to_string(unlocked) + " / " + std::to_string(catalogue.entries().size()), 30,
         {-size.x / 2.0f + 120.0f, size.y / 2.0f - 56.0f}, {180.0f, 60.0f}, engine::TextAnchor::MiddleCenter, kGold)
        .setBold(true);
    return root;
}

}  // namespace gameservicepages
