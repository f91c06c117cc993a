/*
 * Passes a clicked button's name to the page registered for the current scene, unless something
 * covers the game. The registrations and the two kinds of cover live in function-local statics,
 * created on first use and shared by all callers. Pages are held as plain pointers, so each must
 * unregister before it is destroyed.
 */
#include "frontend/ClickEventManager.h"

#include <map>
#include <set>

#include "frontend/ButtonPage.h"
#include "state/GlobalVariables.h"

namespace {

std::map<eCURRENT_SCENE, ButtonPage*>& pages() {
    static std::map<eCURRENT_SCENE, ButtonPage*> registered;
    return registered;
}

bool& coveredByOne() {
    static bool outsidePage = false;
    return outsidePage;
}

// Being a set, it counts a page that covers twice only once, and a single release removes it.
std::set<const void*>& holders() {
    static std::set<const void*> pages;
    return pages;
}

// The single flag and the holders are independent: clearing one does not uncover the game while
// the other still applies.
bool covered() { return coveredByOne() || !holders().empty(); }

bool routesButtons(eCURRENT_SCENE scene) {
    return scene == eCURRENT_SCENE::Menu || scene == eCURRENT_SCENE::TrainSelection ||
           scene == eCURRENT_SCENE::GamePlay;
}

}  // namespace

void ClickEventManager::CheckGUIClick(const std::optional<std::string>& clickedGUI, engine::GameObject*) {
    // The text is looked for anywhere in the name, so "BtnMoreGames2" is dropped as well.
    if (covered() || !clickedGUI || clickedGUI->find("MoreGames") != std::string::npos) return;
    const eCURRENT_SCENE scene = GlobalVariables::mCurrentScene;
    if (!routesButtons(scene)) return;
    if (ButtonPage* page = PageFor(scene)) page->OnButtonClick(*clickedGUI);
}

void ClickEventManager::RegisterPage(eCURRENT_SCENE scene, ButtonPage& page) { pages()[scene] = &page; }

void ClickEventManager::UnregisterPage(eCURRENT_SCENE scene, const ButtonPage& page) {
    auto it = pages().find(scene);
    if (it != pages().end() && it->second == &page) pages().erase(it);
}

ButtonPage* ClickEventManager::PageFor(eCURRENT_SCENE scene) {
    auto it = pages().find(scene);
    return it == pages().end() ? nullptr : it->second;
}

void ClickEventManager::SetCoveredByOutsidePage(bool on) { coveredByOne() = on; }

void ClickEventManager::SetCoveredBy(const void* page, bool on) {
    if (on)
        holders().insert(page);
    else
        holders().erase(page);
}

// Answers for both kinds of cover, not just the flag set by SetCoveredByOutsidePage.
bool ClickEventManager::CoveredByOutsidePage() { return covered(); }

void ClickEventManager::ClearPages() {
    pages().clear();
    coveredByOne() = false;
    holders().clear();
}
