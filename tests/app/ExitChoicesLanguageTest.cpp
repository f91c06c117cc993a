#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NativeSideSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageHandler.h"
#include "localisation/LanguageHub.h"
#include "localisation/languageSetup.h"
#include "platform/desktop/DesktopNativeSide.h"
#include "platform/desktop/ProcessLauncher.h"

namespace {

// A runtime on an empty scene with the game's language hub, as the native side finds it.
void startWithLanguageHub(engine::Runtime& runtime, engine::MemoryPreferences& prefs) {
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    runtime.setPreferences(&prefs);
    runtime.sceneRegistry().add("Scene", [](engine::SceneBuild& build) { build.scene().createObject("Ground"); });
    runtime.loadScene("Scene");
    createLanguageHub(runtime);
    runtime.tick(0.02f);
}

// The exit page's stand-in panel, as the game wires the PC's native side, speaks the
// service layer's language: each text from the service table, drawn in its script.
TEST(ExitChoices, ReadInThePlayersLanguage) {
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    startWithLanguageHub(runtime, prefs);
    SpawnLauncher launcher;
    // Declared before native, whose callback holds a reference to it, so it is destroyed after
    // native.
    std::vector<std::string> answers;
    DesktopNativeSide native(runtime, launcher,
                             [&answers](const std::string&, const std::string& method, const std::string& answer) {
                                 answers.push_back(method + ":" + answer);
                             },
                             nativeSideSetup(StudioSettings{}, runtime));
    // "Title", or a button's caption as "AlertYes/Label".
    auto text = [&runtime](const std::string& path) -> const engine::Text* {
        // For "AlertYes/Label" the slash is at 8, so AlertYes is looked up in the runtime and
        // Label among its children. For "Title" there is no slash: substr(0, npos) is the whole
        // name and the object itself is used.
        const auto slash = path.find('/');
        const engine::GameObject* o = runtime.find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->findChild(path.substr(slash + 1));
        return o ? o->getComponent<engine::Text>() : nullptr;
    };

    struct Case {
        const char* language;
        const char* tag;
        std::vector<std::pair<const char*, const char*>> shown;  // object, text
    };
    const Case cases[] = {
        {"german",
         "de",
         {{"Title", "Gehst du schon?"},
          {"Message", "Danke fürs Spielen! Bewerte das Spiel oder spiel weiter."},
          {"AlertYes/Label", "Beenden"},
          {"AlertNo/Label", "Weiterspielen"},
          {"ExitRate/Label", "Bewerte uns"}}},
        {"japanese",
         "ja",
         {{"Title", "もう終わりにしますか？"},
          {"Message", "遊んでくれてありがとう！ゲームを評価するか、このまま続けてください。"},
          {"AlertYes/Label", "終了"},
          {"AlertNo/Label", "続ける"},
          {"ExitRate/Label", "評価する"}}},
    };
    // The same native side serves both languages, so the second round also shows that no text is
    // left over from the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NE(LanguageHandler::Instance(), nullptr);
        LanguageHandler::Instance()->SetLanguageIndex(c.language);
        runtime.tick(0.02f);
        // No page was ever loaded: showing it shows the stand-in.
        native.showWebView();
        runtime.tick(0.02f);
        ASSERT_TRUE(native.overlay().panelShowing());
        for (const auto& [object, expected] : c.shown) {
            const engine::Text* shown = text(object);
            ASSERT_NE(shown, nullptr) << object;
            EXPECT_EQ(shown->text(), expected) << object;
            EXPECT_EQ(shown->language(), c.tag) << object;
        }
        // Hidden again so that the next round's showWebView() opens the panel anew in the next
        // language.
        native.hideWebView();
        runtime.tick(0.02f);
    }
    // The choices still answer as the page's links would.
    native.showWebView();
    runtime.tick(0.02f);
    native.overlay().choose("rateit");
    runtime.tick(0.02f);
    // Comparing the whole vector also shows that the showing and hiding above sent no answers.
    EXPECT_EQ(answers, std::vector<std::string>{"WebViewCallback:rateit"});
    // The language setup is reached through static calls, not through this runtime, so it is reset
    // here rather than left for the next test.
    languageSetup::Reset();
}

// The share sheet of a PC copies the link and says so in the player's language.
TEST(ShareSheet, TheToastReadsInThePlayersLanguage) {
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    startWithLanguageHub(runtime, prefs);
    SpawnLauncher launcher;
    DesktopNativeSide::Setup setup = nativeSideSetup(StudioSettings{}, runtime);
    std::vector<std::string> copied;
    // Replaced before setup is moved into native. The link lands in copied instead of the
    // machine's clipboard, and true reports success, the case whose toast is checked below.
    setup.setClipboard = [&copied](const std::string& text) {
        copied.push_back(text);
        return true;
    };
    DesktopNativeSide native(runtime, launcher, [](const std::string&, const std::string&, const std::string&) {},
                             std::move(setup));
    const std::pair<const char*, const char*> cases[] = {{"german", "Link in die Zwischenablage kopiert"},
                                                         {"russian", "Ссылка скопирована в буфер обмена"}};
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(language);
        LanguageHandler::Instance()->SetLanguageIndex(language);
        runtime.tick(0.02f);
        native.nativeIntentShare("https://store.example/app?id=com.railwright.game");
        runtime.tick(0.02f);
        const engine::GameObject* toast = runtime.find(NativeOverlay::kToast);
        ASSERT_NE(toast, nullptr);
        // Looked up under the toast, because the exit panel has an object named Message too.
        const engine::GameObject* message = toast->findChild("Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getComponent<engine::Text>()->text(), expected);
    }
    // One link for each of the two languages: a share copies once.
    EXPECT_EQ(copied.size(), 2u);
    languageSetup::Reset();
}

}  // namespace
