/*
 * Shows the language list and applies a choice made in it. An entry carries its language twice: as
 * the caption, by which a choice is matched, and as the object's name, which start sets from
 * languageSetup's list and which is then selected and stored. The entries must therefore be in the
 * order of that list, and start must have run before a choice.
 */
#include "localisation/languagePanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/core/Tweens.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "localisation/Languages.h"
#include "localisation/languageSetup.h"

namespace {

// Depth first: an object's own text wins over its children's, and an earlier child's whole subtree
// over a later child.
engine::Text* textBelow(engine::GameObject& o) {
    if (auto* t = o.getComponent<engine::Text>()) return t;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (auto* t = textBelow(o.child(i))) return t;
    return nullptr;
}

}  // namespace

std::string languagePanel::caption(engine::GameObject& entry) {
    engine::Text* t = textBelow(entry);
    return t ? t->text() : std::string{};
}

engine::GameObject* languagePanel::tick(engine::GameObject& entry) {
    return entry.childCount() > 2 ? &entry.child(2) : nullptr;
}

void languagePanel::awake() {
    // A negative index would turn into a huge value here and fail the range test below.
    const auto i = static_cast<std::size_t>(languageSetup::CurrentlangIndex);
    if (mainLanguage && i < languageList.size() && languageList[i])
        if (engine::Text* shown = textBelow(*mainLanguage)) shown->setText(caption(*languageList[i]));
}

void languagePanel::start() {
    diffY = 70.0f;
    const languageSetup* owner = languageSetup::langObj;
    // setLanguage keeps the name in lower case and the entries are named in upper case, so
    // "french" is raised to match "FRENCH".
    const std::string selected = languages::upperCase(owner ? owner->localLanguage : std::string{});
    for (std::size_t i = 0; i < languageList.size(); ++i) {
        engine::GameObject* entry = languageList[i];
        if (!entry) continue;
        if (owner && i < owner->languagesList.size()) entry->setName(languages::upperCase(owner->languagesList[i]));
        if (engine::GameObject* t = tick(*entry)) t->setActive(entry->name() == selected);
    }
}

// The flag is static and outlives the panel, so it would otherwise stay set after the page is
// gone.
void languagePanel::onDestroy() { langListOpen = false; }

void languagePanel::langSelectionScreen() {
    for (engine::GameObject* o : enablepages)
        if (o) o->setActive(false);
    if (languageObj) languageObj->setActive(true);
    const std::string selected = languageSetup::langObj ? languageSetup::langObj->localLanguage : std::string{};
    for (engine::GameObject* entry : languageList)
        if (entry && entry->name() == selected)
            if (engine::GameObject* t = tick(*entry)) t->setActive(true);
    langListOpen = true;
}

void languagePanel::Closepage() {
    if (languageObj) languageObj->setActive(false);
    for (engine::GameObject* o : enablepages)
        if (o) o->setActive(true);
    langListOpen = false;
}

void languagePanel::selectLang(engine::GameObject& langObj) {
    // Matching is by caption, so the object passed in need not be an entry itself.
    const std::string wanted = languages::upperCase(caption(langObj));
    for (engine::GameObject* entry : languageList) {
        if (!entry) continue;
        engine::GameObject* t = tick(*entry);
        if (languages::upperCase(caption(*entry)) != wanted) {
            if (t) t->setActive(false);
            continue;
        }
        if (t) {
            t->setActive(true);
            // Starts at zero so that the tween makes the tick grow to full size.
            t->transform().setLocalScale(glm::vec3(0.0f));
            runtime().tweens().scale(*t, 1.0f, 0.3f);
        }
        if (mainLanguage)
            if (engine::Text* shown = textBelow(*mainLanguage)) shown->setText(caption(*entry));
        const std::string name = entry->name();
        if (languageSetup* owner = languageSetup::langObj) {
            owner->setLanguage(name);
            // Puts back the entry's own spelling after setLanguage has lowered it, because
            // langSelectionScreen compares names exactly.
            owner->localLanguage = name;
        }
        // Stored in upper case; setLanguage lowers it when the next run reads it.
        if (runtime().hasPreferences()) runtime().preferences().setString(languageSetup::kSelectedLanguageKey, name);
    }
    // Comes last so that it sees the new language; the list stays open until Closepage.
    langSelectionScreen();
}
