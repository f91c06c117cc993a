#pragma once

#include <vector>

namespace engine {
class GameObject;
}
class languagePanel;

// The menu's language list page on `canvasRoot`: every language's caption in its own
// script, a tick on the chosen one, and a back button ("LanguageClose"). The pages in
// `enablepages` are hidden while it is open.
languagePanel& buildLanguagePage(engine::GameObject& canvasRoot, std::vector<engine::GameObject*> enablepages);
