/*
 * Checks that reminders handed to the native side when the game pauses carry text in the language
 * selected at that moment. It loads the real start scene with a recording native side, then for
 * each language collects the translated texts, pauses, and looks up every recorded message among
 * them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/RecordingNativeSide.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "localisation/LanguageHub.h"
#include "localisation/LanguageHandler.h"
#include "localisation/languageSetup.h"
#include "platform/StudioPlatform.h"
#include "scenes/StartScene.h"
#include "services/LocalNotificationHandler_Korvane.h"

namespace {

// The daily reminders the shipped start scene sets are written in the service
// layer's language of the moment they are set, from the service table.
TEST(Reminders, GoOutInThePlayersLanguage) {
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    NullStudioPlatform platform;
    RecordingNativeSide native;
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    runtime.setPreferences(&prefs);
    StudioStart start;
    start.native = &native;
    registerStartScene(runtime.sceneRegistry(), platform, start);
    ASSERT_TRUE(runtime.loadScene("PluginManager"));
    createLanguageHub(runtime);
    runtime.tick(0.02f);
    prefs.setInt(LocalNotificationHandler_Korvane::kSwitchKey, 1);

    for (const char* language : {"french", "japanese"}) {
        SCOPED_TRACE(language);
        ASSERT_NE(LanguageHandler::Instance(), nullptr);
        LanguageHandler::Instance()->SetLanguageIndex(language);
        runtime.tick(0.02f);
        std::set<std::string> inLanguage;
        for (const auto& key : LocalNotificationHandler_Korvane::Instance->notificationTexts) {
            const std::string text = LanguageHandler::Text(key);
            // A text equal to its key is taken as a missing translation.
            EXPECT_NE(text, key) << "no " << language << " for " << key;
            inLanguage.insert(text);
        }
        // Without this, the French reminders would still be recorded during the Japanese round and
        // fail its lookup.
        native.calls.clear();
        // The pause is what makes the reminders go out, so the language has to be chosen before
        // it.
        runtime.pause(true);
        const auto set = native.callsTo("SetNotification");
        ASSERT_FALSE(set.empty());
        for (const auto& call : set) {
            // "SetNotification|id|ms|title|message|…": the message is one of the texts in the language.
            std::string rest = call;
            // Each pass cuts one leading field: the call name, id, time and title.
            // "SetNotification|1|500|Hi|Come back|x" becomes "Come back|x", and the next bar then
            // ends the message.
            for (int field = 0; field < 4; ++field) rest = rest.substr(rest.find('|') + 1);
            EXPECT_TRUE(inLanguage.count(rest.substr(0, rest.find('|')))) << call;
        }
        // Resumes so that the next language gets a pause of its own.
        runtime.pause(false);
    }
    languageSetup::Reset();
}

}  // namespace
