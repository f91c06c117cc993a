#pragma once

namespace engine {
class SceneRegistry;
}

// "LoginScene", the login page in the look of the menu (reached from the menu's
// account button): the two consent boxes with links to their documents, the guest,
// Facebook and Twitter logins, and the service layer's language board, whose language
// the page's words follow. LoginSceneCalls runs it.
void registerLoginScene(engine::SceneRegistry& registry);
