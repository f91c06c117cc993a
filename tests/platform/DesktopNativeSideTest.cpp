/*
 * Drives the desktop native side inside a small engine run and checks what leaves it: argument
 * vectors given to a fake launcher, strings put on a fake clipboard, callback messages and the
 * objects its overlay adds to the scene. NativeRun wires these together; a test calls a native
 * method, ticks frames so that input and overlay move on, then compares the recordings. Comparing
 * whole vectors also proves that nothing extra was launched or reported. Address encoding,
 * installed apps and reminder timers are tested directly as well, and the last test starts a real
 * process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "FakeLauncher.h"
#include "platform/desktop/DesktopNativeSide.h"
#include "platform/desktop/InstalledApps.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/desktop/ReminderTimers.h"
#include "platform/desktop/WebAddresses.h"
#include "support/TempFolder.h"

namespace {

using Argv = std::vector<std::string>;

// Stands in for the process environment. The function from lookup() keeps a pointer to this object
// and reads the map at each call, so the Env must outlive it and stay in place, and a test may
// change vars after handing the lookup out.
struct Env {
    std::map<std::string, std::string> vars;
    EnvironmentLookup lookup() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            auto it = vars.find(name);
            // An unset variable gives nullopt, which callers can tell apart from one set to an
            // empty string.
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    }
};

// Mixes quotes, a command separator, two forms of command substitution, a newline, an option-like
// word and a percent sign, so text that is split, expanded or left unencoded shows up in the
// comparison.
const std::string kHostile = "Drive \"fast\"; $(rm -rf ~) `id` & more\n-x 'it' 100%";

struct NativeRun {
    engine::Runtime runtime;
    engine::InputSystem input{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    FakeLauncher launcher;
    Env env;
    std::vector<std::string> messages;
    std::vector<std::string> clipboard;
    bool remindersOn = false;
    // Keys waiting for the next frame; the event source presses them and empties the list.
    std::vector<engine::Key> keys;
    std::string typing;
    std::unique_ptr<DesktopNativeSide> native;

    NativeRun() {
        runtime.sceneRegistry().add("Scene", [](engine::SceneBuild& build) { build.scene().createObject("Ground"); });
        runtime.loadScene("Scene");
        input.setEventSource([this](engine::Input& in) {
            // Releasing comes before pressing, so a queued key is down for one frame and up in the
            // next. A key missing from this list would stay held after its first press.
            for (auto k : {engine::Key::Enter, engine::Key::Escape, engine::Key::Back, engine::Key::A, engine::Key::B,
                           engine::Key::Backspace})
                in.releaseKey(k);
            for (auto k : keys) in.pressKey(k);
            keys.clear();
            // The exchange hands the text over once and leaves typing empty, so later frames do
            // not type it again.
            in.typeText(std::exchange(typing, {}));
        });
        DesktopNativeSide::Setup setup;
        setup.store = {"https://store.example/app?id={id}", "https://store.example/dev?id={id}"};
        setup.facebookSharePage = "https://fb.example/share?u={text}";
        setup.twitterSharePage = "https://tw.example/intent?text={text}";
        setup.whatsAppSharePage = "https://wa.example/?text={text}";
        setup.setClipboard = [this](const std::string& t) {
            clipboard.push_back(t);
            return true;
        };
        // Passed as a function, not a value, so a test can flip the switch after the native side
        // is built.
        setup.remindersOn = [this] { return remindersOn; };
        setup.env = env.lookup();
        native = std::make_unique<DesktopNativeSide>(
            runtime, launcher,
            [this](const std::string& o, const std::string& m, const std::string& a) {
                // Flattens a callback to one string, such as "PluginManager.AlertCallback(yes)",
                // so that receiver, method and argument are compared together.
                messages.push_back(o + "." + m + "(" + a + ")");
            },
            setup);
        frame();
    }
    void frame() { runtime.tick(1.0f / 60.0f); }
    // The first frame sees the key go down and the second sees it released. Without the second,
    // pressing the same key again would not count as a new press.
    void press(engine::Key k) {
        keys.push_back(k);
        frame();
        frame();
    }
    void type(const std::string& text) {
        typing = text;
        frame();
    }
    std::string textOf(const std::string& path) {
        auto* o = runtime.find(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST(WebAddresses, TextsAreEncodedAndOnlyWebAddressesLeave) {
    // The space becomes %20 and not a plus, the slash is encoded too, and é goes out as its two
    // UTF-8 bytes, C3 and A9. The characters - _ . ~ stay as they are.
    EXPECT_EQ(urlEncode("a b&c=d/é-_.~"), "a%20b%26c%3Dd%2F%C3%A9-_.~");
    const StorePages pages{"https://store.example/app?id={id}", "https://store.example/dev?id={id}"};
    // Pairs of input and expected address, where an empty result means refused. Store addresses
    // become web pages with the value encoded: "x&evil=1" turns into "x%26evil%3D1" and so cannot
    // add a parameter of its own. The "pub:" prefix chooses the developer page and is dropped. A
    // leading dash, a missing host or a line break is enough to refuse an address.
    const std::pair<const char*, const char*> cases[] = {
        {"market://details?id=com.railwright.harbour", "https://store.example/app?id=com.railwright.harbour"},
        {"market://search?q=pub:Railwright Studio", "https://store.example/dev?id=Railwright%20Studio"},
        {"market://details?id=x&evil=1", "https://store.example/app?id=x%26evil%3D1"},
        {"https://example.com/page?a=1", "https://example.com/page?a=1"},
        {"http://example.com", "http://example.com"},
        {"market://details?id=", ""},
        {"market://other", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"-https://example.com", ""},
        {"https:///nohost", ""},
        {"https://example.com/\nSecond line", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(desktopAddress(in, pages), out) << in;
}

TEST(DesktopSharing, TheTargetsWebPageOpensAsOneArgumentWithTheTextEncoded) {
    NativeRun run;
    run.native->nativeShare("com.twitter.android", kHostile);
    run.native->nativeShare("com.whatsapp", "-rf");
    run.native->nativeShare("com.facebook.katana", "https://railwright.example/share");
    ASSERT_EQ(run.launcher.launched.size(), 3u);
    // The expected value relies on urlEncode, whose own output is pinned down in the WebAddresses
    // test.
    EXPECT_EQ(run.launcher.launched[0], (Argv{"xdg-open", "https://tw.example/intent?text=" + urlEncode(kHostile)}));
    // Checks the argument without the help of urlEncode: no space, quote, separator or newline
    // survives in it.
    EXPECT_EQ(run.launcher.launched[0][1].find_first_of(" \"';$`&\n"), std::string::npos);
    // The dash needs no encoding, but the text sits behind the page address, so the argument as a
    // whole cannot be read as an option.
    EXPECT_EQ(run.launcher.launched[1], (Argv{"xdg-open", "https://wa.example/?text=-rf"}));
    EXPECT_EQ(run.launcher.launched[2],
              (Argv{"xdg-open", "https://fb.example/share?u=https%3A%2F%2Frailwright.example%2Fshare"}));
    EXPECT_TRUE(run.messages.empty());
}

TEST(DesktopSharing, ATargetThatCannotBeReachedReportsItselfMissing) {
    NativeRun run;
    run.native->nativeShare("com.instagram.android", "text");  // no web share page
    run.launcher.programs.clear();                             // no opener
    run.native->nativeShare("com.whatsapp", "text");
    // The messages go to PluginManager although Initilize was not called in this run, and they
    // name the package that was asked for, in call order.
    EXPECT_EQ(run.messages, (std::vector<std::string>{"PluginManager.OnShareAppNotFound(com.instagram.android)",
                                                      "PluginManager.OnShareAppNotFound(com.whatsapp)"}));
    EXPECT_TRUE(run.launcher.launched.empty());
}

TEST(DesktopSharing, TheShareSheetIsTheClipboardWithAToast) {
    NativeRun run;
    run.native->nativeIntentShare("https://store.example/app?id=com.railwright.game");
    run.frame();
    EXPECT_EQ(run.clipboard, (std::vector<std::string>{"https://store.example/app?id=com.railwright.game"}));
    EXPECT_EQ(run.textOf("Message"), "Link copied to the clipboard");
    ASSERT_NE(run.runtime.find(NativeOverlay::kToast), nullptr);
    // 200 frames of 1/60 s are about 3.3 seconds of game time, passed without real waiting.
    for (int i = 0; i < 200; ++i) run.frame();
    EXPECT_EQ(run.runtime.find(NativeOverlay::kToast), nullptr) << "the toast goes after a few seconds";
}

TEST(DesktopLinks, OnlyWebAndStoreAddressesReachTheOpener) {
    NativeRun run;
    EXPECT_TRUE(run.native->openAddress("market://details?id=com.railwright.summit"));
    EXPECT_FALSE(run.native->openAddress("intent://scan/#Intent;scheme=zxing;end"));
    EXPECT_FALSE(run.native->openAddress("--help"));
    // One entry for three calls: the two refused addresses left nothing with the launcher.
    EXPECT_EQ(run.launcher.launched, (std::vector<Argv>{{"xdg-open", "https://store.example/app?id=com.railwright.summit"}}));
}

TEST(DesktopDialog, AnswersOnceByButtonOrKey) {
    struct Case {
        const char* how;
        std::string answer;
    };
    for (const Case& c : {Case{"AlertYes", "yes"}, Case{"AlertNo", "no"}, Case{"Enter", "yes"},
                          Case{"Escape", "no"}}) {
        // A fresh run for each case, so no message or panel carries over from the one before.
        NativeRun run;
        run.native->Initilize("PluginManager");
        // The last argument asks for a text field; this dialog has none.
        run.native->showAlertDialog("Railwright", "Do you want to exit?", "Yes", "No", false);
        run.frame();
        EXPECT_EQ(run.textOf("Title"), "Railwright");
        EXPECT_EQ(run.textOf("Message"), "Do you want to exit?");
        EXPECT_TRUE(run.native->holdsBackKey());
        // Copied into a std::string so that the comparisons below look at the characters and not
        // at pointers.
        const std::string how = c.how;
        if (how == "Enter") {
            run.press(engine::Key::Enter);
        } else if (how == "Escape") {
            run.press(engine::Key::Back);
        } else {
            const auto tap = run.ui.clickObject(how);
            ASSERT_TRUE(tap.ok) << tap.message;
            run.frame();
        }
        run.press(engine::Key::Enter);  // nothing left to answer
        // The second Enter above would add another entry if the dialog could answer twice.
        EXPECT_EQ(run.messages, (std::vector<std::string>{"PluginManager.AlertCallback(" + c.answer + ")"})) << how;
        EXPECT_EQ(run.runtime.find(NativeOverlay::kPanel), nullptr) << how;
        EXPECT_FALSE(run.native->holdsBackKey());
    }
}

// Opens a panel on the back key from its frame update, as the native bridge does.
struct BackKeyOpensAPanel : engine::Component {
    // Not owned. This and open must be set before a frame brings the back key, because update()
    // uses both without checking them.
    DesktopNativeSide* native = nullptr;
    std::function<void()> open;
    void update() override {
        const engine::Input* in = engine::Input::of(runtime());
        // The holdsBackKey test leaves a second press to the panel that is already up; without it,
        // that press would call open again.
        if (in && in->backKeyDown() && !native->holdsBackKey()) open();
    }
};

// The overlay already up (a toast came first): the press that opens the exit dialog
// or the exit page is not taken for its answer.
TEST(DesktopDialog, APanelTheBackKeyOpensWaitsForTheNextPress) {
    for (const bool page : {false, true}) {
        NativeRun run;
        run.native->Initilize("PluginManager");
        run.native->showMessage("Saved");
        run.frame();
        std::vector<std::string> answers;
        auto& opener = run.runtime.find("Ground")->addComponent<BackKeyOpensAPanel>();
        opener.native = run.native.get();
        // The lambda holds references to locals of this loop pass, so it may run only while the
        // pass lasts, as it does inside the press calls below.
        opener.open = [&] {
            if (page)
                run.native->overlay().pagePanel([](engine::GameObject&) {}, "no",
                                                [&](const std::string& a) { answers.push_back(a); });
            else
                run.native->showAlertDialog("Railwright", "Do you want to exit?", "Yes", "No", false);
        };
        run.press(engine::Key::Back);
        // Had the panel taken the opening press as its answer, it would already be closed here,
        // after the two frames of press().
        EXPECT_TRUE(run.native->holdsBackKey()) << (page ? "page" : "dialog") << " is up";
        EXPECT_TRUE(run.messages.empty() && answers.empty());
        run.press(engine::Key::Back);
        EXPECT_FALSE(run.native->holdsBackKey());
        // The page answers through the function given to pagePanel, the dialog through a callback
        // message, so each kind has its own place to look.
        if (page)
            EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
        else
            EXPECT_EQ(run.messages, (std::vector<std::string>{"PluginManager.AlertCallback(no)"}));
    }
}

TEST(DesktopDialog, ANoButtonWithoutTextIsLeftOutAndTheFieldTakesTyping) {
    NativeRun run;
    run.native->showAlertDialog("Railwright", "Name?", "Ok", "", true);
    run.frame();
    EXPECT_NE(run.runtime.find(NativeOverlay::kYes), nullptr);
    EXPECT_EQ(run.runtime.find(NativeOverlay::kNo), nullptr);
    run.type("ab");
    EXPECT_EQ(run.native->overlay().fieldText(), "ab");
    run.press(engine::Key::Back);  // the only button answers Escape too
    // With no No button the back key gives "yes", while in a dialog with both buttons it gives
    // "no".
    EXPECT_EQ(run.messages, (std::vector<std::string>{"PluginManager.AlertCallback(yes)"}));
}

TEST(DesktopDialog, TheFieldTakesAnyScriptWithoutControlsUpToSixtyFourCharacters) {
    // Each é takes two bytes in UTF-8, so this is 10,000 characters in 20,000 bytes. The field
    // keeps 64 characters, or 128 bytes, which shows that the limit counts characters.
    std::string tenThousand;
    for (int i = 0; i < 10000; ++i) tenThousand += "\u00e9";
    std::string sixtyFour;
    for (int i = 0; i < 64; ++i) sixtyFour += "\u00e9";
    struct Case {
        std::vector<std::string> typed;  // one entry a frame
        std::string field;
    };
    // Tab, newline, escape, delete, U+0085 and U+2028 are dropped, but the printable "[0m" behind
    // the escape stays, giving "abc[0md". The invalid bytes FF and FE each become one U+FFFD. Text
    // typed in a later frame is appended, unless the field is full, as with "more".
    const Case cases[] = {
        {{"Ada ", "Lovelace"}, "Ada Lovelace"},
        {{"Zo\u00eb \u00d1and\u00fa"}, "Zo\u00eb \u00d1and\u00fa"},
        {{"\u0645\u062d\u0645\u062f"}, "\u0645\u062d\u0645\u062f"},  // Arabic, right to left
        {{"\u674e\u5c0f\u9f8d", "\u0905\u092e\u093f\u0924"}, "\u674e\u5c0f\u9f8d\u0905\u092e\u093f\u0924"},
        {{"a\tb\nc\x1b[0m\x7f\u0085\u2028d"}, "abc[0md"},
        {{"bad \xff\xfe"}, "bad \ufffd\ufffd"},
        {{tenThousand}, sixtyFour},
        {{sixtyFour, "more"}, sixtyFour},
    };
    for (const Case& c : cases) {
        NativeRun run;
        run.native->showAlertDialog("Railwright", "Name?", "Ok", "", true);
        run.frame();
        for (const auto& text : c.typed) run.type(text);
        // Cut to 40 bytes so that a failure does not print the text of 10,000 characters.
        EXPECT_EQ(run.native->overlay().fieldText(), c.field) << c.typed.front().substr(0, 40);
        EXPECT_EQ(run.textOf("Text"), c.field) << "the field shows what it holds";
    }
}

TEST(DesktopDialog, BackspaceTakesAWholeCharacterAndKeysAloneTypeNothing) {
    NativeRun run;
    run.native->showAlertDialog("Railwright", "Name?", "Ok", "Cancel", true);
    run.frame();
    // Four characters in seven bytes: the first backspace has to take three bytes and the second
    // two, or half a character would stay behind.
    run.type("Zo\u00eb\u674e");
    run.press(engine::Key::Backspace);
    EXPECT_EQ(run.native->overlay().fieldText(), "Zo\u00eb");
    run.press(engine::Key::Backspace);
    EXPECT_EQ(run.native->overlay().fieldText(), "Zo");
    // Letter keys move the train elsewhere; typing is what the keyboard composed.
    run.press(engine::Key::A);
    EXPECT_EQ(run.native->overlay().fieldText(), "Zo");
    // Two characters are left for four presses, so the last two also show that backspace on an
    // empty field does nothing.
    for (int i = 0; i < 4; ++i) run.press(engine::Key::Backspace);
    EXPECT_EQ(run.native->overlay().fieldText(), "");
}

TEST(DesktopLoading, TheIndicatorComesAndGoes) {
    NativeRun run;
    run.native->showLoading("Loading", "Wait");
    run.frame();
    EXPECT_NE(run.runtime.find(NativeOverlay::kLoading), nullptr);
    EXPECT_EQ(run.textOf("Title"), "Loading");
    run.native->dismissLoading();
    run.frame();
    EXPECT_EQ(run.runtime.find(NativeOverlay::kLoading), nullptr);
}

TEST(InstalledApps, ADesktopEntryNamedAfterThePackageCounts) {
    test_support::TempFolder home("xdg-home"), system("xdg-system");
    std::filesystem::create_directories(system.path() / "applications");
    std::ofstream(system.path() / "applications" / "com.railwright.harbour.desktop") << "[Desktop Entry]\n";
    std::filesystem::create_directories(home.path() / "applications" / "com.railwright.metro.desktop");  // a folder
    Env env;
    // The data folder list holds a relative entry, an empty one and the real folder. The first two
    // are skipped, as the folder comparison below shows.
    env.vars = {{"XDG_DATA_HOME", home.path().string()},
                {"XDG_DATA_DIRS", "relative/share::" + system.path().string()}};
    EXPECT_TRUE(isDesktopAppInstalled("com.railwright.harbour", env.lookup()));
    EXPECT_FALSE(isDesktopAppInstalled("com.railwright.metro", env.lookup()));
    EXPECT_FALSE(isDesktopAppInstalled("com.railwright.summit", env.lookup()));
    // Joined to the system folder this path would reach the entry that exists, so the name itself
    // has to be refused.
    EXPECT_FALSE(isDesktopAppInstalled("../applications/com.railwright.harbour", env.lookup()));
    EXPECT_FALSE(isDesktopAppInstalled("", env.lookup()));
    EXPECT_EQ(xdgDataFolders(env.lookup()), (std::vector<std::filesystem::path>{home.path(), system.path()}));
    // Without the XDG variables, the user folder is derived from HOME and the two standard system
    // folders follow it.
    env.vars = {{"HOME", "/home/player"}};
    EXPECT_EQ(xdgDataFolders(env.lookup()),
              (std::vector<std::filesystem::path>{"/home/player/.local/share", "/usr/local/share", "/usr/share"}));
}

TEST(Reminders, AScheduledReminderIsAUserTimerAndCancellingStopsIt) {
    test_support::TempFolder runtimeDir("xdg-runtime");
    // An empty ordinary file is enough here: with it in place, userSessionAvailable() reports a
    // session.
    std::ofstream(runtimeDir.path() / "bus") << "";
    FakeLauncher launcher;
    launcher.programs = {"systemd-run", "systemctl", "notify-send"};
    Env env;
    env.vars = {{"XDG_RUNTIME_DIR", runtimeDir.path().string()}};
    ReminderTimers timers(launcher, env.lookup());
    ASSERT_TRUE(timers.userSessionAvailable());
    // 172,800,000 ms are two days and appear below as 172800s. The text starts with a dash to test
    // the handling of options.
    timers.schedule(1002, 172'800'000, "Railwright", "-$(reboot) \"come back\"");
    timers.cancel(1002);
    // The first "--" ends the options of systemd-run, the second those of notify-send, so the text
    // with its leading dash arrives as plain text. The id builds the unit name, and cancel stops
    // the timer of that same name.
    EXPECT_EQ(launcher.launched,
              (std::vector<Argv>{{"systemd-run", "--user", "--quiet", "--collect", "--on-active=172800s",
                                  "--timer-property=AccuracySec=1min", "--unit=railwright-reminder-1002", "--",
                                  "notify-send", "--app-name=Railwright", "--", "Railwright",
                                  "-$(reboot) \"come back\""},
                                 {"systemctl", "--user", "--quiet", "stop", "railwright-reminder-1002.timer"}}));
}

TEST(Reminders, NothingIsScheduledWithoutASessionOrWhileSwitchedOff) {
    FakeLauncher launcher;
    launcher.programs = {"systemd-run", "systemctl", "notify-send"};
    Env env;  // no XDG_RUNTIME_DIR: a server or a container
    ReminderTimers timers(launcher, env.lookup());
    timers.schedule(1001, 86'400'000, "Railwright", "text");
    timers.cancel(1001);
    EXPECT_TRUE(launcher.launched.empty());

    NativeRun run;
    test_support::TempFolder runtimeDir("xdg-runtime");
    std::ofstream(runtimeDir.path() / "bus") << "";
    // The native side already holds its lookup, which sees this change because it reads vars when
    // called. Session and programs are both in place before the first request, so the switch alone
    // decides.
    run.env.vars = {{"XDG_RUNTIME_DIR", runtimeDir.path().string()}};
    run.launcher.programs = {"systemd-run", "systemctl", "notify-send"};
    run.native->SetNotification(1001, 86'400'000, "Railwright", "text", "", "", "com.railwright.game", "channel_id");
    EXPECT_TRUE(run.launcher.launched.empty()) << "off until the player turns reminders on";
    run.remindersOn = true;
    run.native->SetNotification(1001, 86'400'000, "Railwright", "text", "", "", "com.railwright.game", "channel_id");
    EXPECT_EQ(run.launcher.launched.size(), 1u);
}

TEST(SpawnLauncher, ArgumentsReachTheProgramAsTheyAreWithNoShellBetween) {
    test_support::TempFolder folder("spawn");
    // Passed through a shell, this name would fall apart into several commands; passed directly,
    // it is one odd file name.
    const std::string odd = (folder.path() / "a;touch b $(touch c)").string();
    SpawnLauncher launcher;
    ASSERT_TRUE(launcher.available("touch"));
    ASSERT_TRUE(launcher.launch({"touch", odd}));
    // The program runs in its own process, so the file may appear after launch() has returned. The
    // wait ends early on success and gives up after about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "b"));
    EXPECT_FALSE(std::filesystem::exists("c"));
    EXPECT_FALSE(launcher.launch({"no-such-program-railwright"}));
    EXPECT_FALSE(launcher.launch({"/bin/touch", odd})) << "only names looked up on PATH";
    EXPECT_FALSE(findOnPath("../touch"));
}

}  // namespace
