/*
 * Follows the exit page from request to answer. showWebView with an address starts the fetch, and
 * showWebView without one asks for the page to appear, which may come before the fetch is done.
 * The client posts its results to the runtime, so a test has to keep ticking frames, as until()
 * does, for the page to move on. Taps and keys then come back as WebViewCallback messages or as
 * addresses given to the fake launcher, and a page that fails is replaced by a native panel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "FakeLauncher.h"
#include "StudioServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/html/HtmlView.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/DesktopNativeSide.h"

// The exit web page as the desktop native side shows it: fetched from a studio server
// the test starts on 127.0.0.1, drawn as HTML over the game, answered through its links.
namespace {

using engine::html::HtmlPaint;

// Holds a server, an engine run and the native side for one test. The lambdas capture this, so the
// object must stay where it was built.
struct ExitPageRun {
    StudioServer server{RAILWRIGHT_STUDIO_SITE};
    engine::Runtime runtime;
    engine::InputSystem input{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    FakeLauncher launcher;
    std::vector<std::string> messages;
    std::vector<engine::Key> keys;
    // Stays null in an offline run.
    std::unique_ptr<engine::net::HttpClient> http;
    std::unique_ptr<DesktopNativeSide> native;

    explicit ExitPageRun(StudioServer::Fault fault = StudioServer::Fault::None, bool online = true) {
        server.setFault(fault);
        // EXPECT and not ASSERT, because the gtest ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_GT(server.start(), 0);
        runtime.sceneRegistry().add("Scene", [](engine::SceneBuild& build) { build.scene().createObject("Ground"); });
        runtime.loadScene("Scene");
        input.setEventSource([this](engine::Input& in) {
            // Back and Down are the keys released here; another key put into the queue would stay
            // held after its first frame.
            for (auto k : {engine::Key::Back, engine::Key::Down}) in.releaseKey(k);
            for (auto k : keys) in.pressKey(k);
            keys.clear();
        });
        // Finished work is posted to the runtime instead of being run on the spot, which keeps
        // page changes in step with the frames.
        if (online)
            http = std::make_unique<engine::net::HttpClient>(
                engine::net::HttpLimits{}, [this](std::function<void()> work) { runtime.post(std::move(work)); });
        DesktopNativeSide::Setup setup;
        setup.store = {"https://store.example/app?id={id}", "https://store.example/dev?id={id}"};
        // The native side gets a function that fetches the client, and in an offline run that
        // function returns null.
        setup.http = [this] { return http.get(); };
        native = std::make_unique<DesktopNativeSide>(
            runtime, launcher,
            [this](const std::string& o, const std::string& m, const std::string& a) {
                messages.push_back(o + "." + m + "(" + a + ")");
            },
            setup);
        frame();
    }
    ~ExitPageRun() {
        // The order matters: the native side goes first, since it can still ask for the client.
        // The client goes next, while the runtime it posts to still exists, and the server stops
        // once no client is left to talk to it.
        native.reset();
        http.reset();
        server.stop();
    }
    std::string url(const std::string& file) const { return server.baseUrl() + "/files/" + file; }
    ExitWebPage& page() { return native->exitPage(); }
    // One frame as the window draws it: the interface's draw list, then the game's turn.
    engine::UiDrawList frame() {
        // Built before the tick, so the returned list shows the state the frame began with. A
        // change made by this tick appears in the list of the next call, which is why tests run
        // one more frame before they look.
        engine::UiDrawList list;
        ui.buildDrawList(list);
        runtime.tick(1.0f / 60.0f);
        return list;
    }
    // Ticks frames until the condition holds, or returns false when the time is up. The condition
    // is tested first, so one that already holds costs no frame. The limit is in real time because
    // the server answers in real time, however many frames pass.
    bool until(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            // A short pause leaves the server and the client time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool shown(const std::string& name) {
        // The lookup wants somewhere to put its reason, which is not needed here.
        std::string why;
        return ui.shownNamed(name, why) != nullptr;
    }
    // Both phases land on the same point before the frame runs, so they count as a tap and not as
    // a drag.
    void tapScreen(glm::vec2 at) {
        ui.events().process({1, engine::UiTouch::Phase::Began, at}, ui.screenSize());
        ui.events().process({1, engine::UiTouch::Phase::Ended, at}, ui.screenSize());
        frame();
    }
    // Taps the first word `word` the page draws.
    bool tapWord(const std::string& word) {
        // The view may be missing, for instance before a page is up; that counts as a failed tap,
        // not a crash.
        engine::html::HtmlView* view = page().view();
        if (!view) return false;
        const engine::UiGeometry g = engine::geometryOf(view->gameObject(), ui.screenSize());
        for (const HtmlPaint& p : view->page()->paints())
            if (p.kind == HtmlPaint::Kind::Text && p.text == word) {
                // Page boxes are measured downwards from the top of the page, the interface
                // rectangle upwards, so y is subtracted from the top edge. With a scale of 2, a
                // top edge at 300, no scroll and a box at y 10 with height 20, the tap lands at
                // 300 - 20 * 2 = 260. The 2 added to x moves the point just inside the left edge
                // of the word.
                const glm::vec2 local{g.rect.x + (p.box.x + 2.0f) * view->cssScale,
                                      g.rect.yMax() + view->scroll() - (p.box.y + p.box.height / 2) * view->cssScale};
                tapScreen(g.toScreenPoint(local));
                // Leaving the loop at once also matters because tapScreen ran a frame, which may
                // have changed the paints being walked.
                return true;
            }
        return false;
    }
    // Joins the messages in order, each closed by a semicolon, so one comparison checks their
    // number, order and content.
    std::string answers() {
        std::string all;
        for (const auto& m : messages) all += m + ";";
        return all;
    }
};

TEST(ExitWebPage, TheConfiguredPageComesWithASpinnerAndIsDrawnReadably) {
    ExitPageRun run(StudioServer::Fault::Slow);
    run.server.slowSeconds = 2.0;  // long enough that a loaded machine still sees the page on its way
    run.native->showWebView(run.url("exit.html"), "PluginManager");
    EXPECT_EQ(run.page().state(), ExitWebPage::State::Loading);
    // Asked for while the page is still loading: the request is kept, the spinner stands in, and
    // the page appears by itself once it has arrived.
    run.native->showWebView();
    run.frame();
    EXPECT_TRUE(run.shown("NativeLoading")) << "the spinner stands while the page is on its way";
    ASSERT_TRUE(run.until([&] { return run.page().showing(); })) << run.answers();
    run.frame();
    EXPECT_FALSE(run.shown("NativeLoading"));
    EXPECT_TRUE(run.shown("ExitWebView"));
    engine::html::HtmlView* view = run.page().view();
    const std::string text = view->page()->drawnText();
    EXPECT_NE(text.find("Thanks for driving with Railwright!"), std::string::npos) << text;
    EXPECT_NE(text.find("Your progress is saved."), std::string::npos) << text;

    // Readable on the 1280 x 720 screen: body text at least 20 pixels, every letter
    // on the page's card and on screen.
    const engine::UiDrawList list = run.frame();
    ASSERT_NE(view->gameObject().parent(), nullptr);
    const engine::UiGeometry card = engine::geometryOf(*view->gameObject().parent(), run.ui.screenSize());
    const engine::UiRect onCard = card.screenBounds();
    int letters = 0;
    for (const auto& canvas : list.canvases)
        for (const engine::UiQuad& q : canvas.quads) {
            const engine::UiTextureView* t = nullptr;
            for (const auto& v : list.textures)
                if (v.id == q.texture) t = &v;
            // Letters are recognised by their one-channel texture; quads with another format, or
            // with a texture that is not in the list, are passed over.
            if (!t || t->format != engine::UiPixelFormat::Alpha8) continue;
            ++letters;
            EXPECT_GE(q.x, onCard.x);
            EXPECT_LE(q.x + q.width, onCard.xMax());
            EXPECT_GE(q.y, 0.0f);
            EXPECT_LE(q.y + q.height, 720.0f);
        }
    // Without this count the bounds checks above would also pass on a page that drew no letters.
    EXPECT_GT(letters, 60);
    for (const HtmlPaint& p : view->page()->paints()) {
        if (p.kind == HtmlPaint::Kind::Text && p.text == "progress") {
            EXPECT_GE(p.pixelSize, 20);
        }
    }

    // The page's own picture comes from its site; the time to the first frame is known.
    ASSERT_TRUE(run.until([&] {
        // Read anew on each pass, since the picture arrives after the text and joins the paints
        // later.
        for (const HtmlPaint& p : view->page()->paints())
            if (p.kind == HtmlPaint::Kind::Picture) return true;
        return false;
    }));
    // Checked before use, because the value is optional and is read through the pointer operator
    // below.
    ASSERT_TRUE(run.page().timeToFirstDraw());
    RecordProperty("time_to_first_draw_ms", std::to_string(run.page().timeToFirstDraw()->count() * 1000.0));
    // The server holds the page back for 2 seconds, so a clock started only when the page arrived
    // would give a far smaller value.
    EXPECT_GE(run.page().timeToFirstDraw()->count(), 0.3) << "measured from the request";
}

TEST(ExitWebPage, ItsLinksAreItsAnswersAndOtherSchemesDoNothing) {
    ExitPageRun run;
    run.native->showWebView(run.url("exit.html"), "PluginManager");
    // Ready means fetched but not yet on screen; links can be put to the page in this state.
    ASSERT_TRUE(run.until([&] { return run.page().state() == ExitWebPage::State::Ready; }));
    struct Case {
        std::string link, answer, opened;
    };
    const std::string site = run.server.baseUrl();
    // Spaces around a link are trimmed. A store link answers with its package id alone, without
    // further parameters such as "hl", and an id that looks like a path is refused. "news.html" is
    // resolved against the folder of the page. With both expectations empty, the link neither
    // answers nor opens anything.
    const Case cases[] = {
        {"close", "close", ""},
        {" no ", "no", ""},
        {"rateit", "rateit", ""},
        {"market://details?id=com.railwright.summit&hl=en", "com.railwright.summit", ""},
        {"https://play.google.com/store/apps/details?id=com.railwright.metro", "com.railwright.metro", ""},
        {"news.html", "", site + "/files/news.html"},
        {"https://railwright.example/news", "", "https://railwright.example/news"},
        {"market://details?id=../../etc/passwd", "", ""},
        {"file:///etc/passwd", "", ""},
        {"javascript:alert(1)", "", ""},
        {"JavaScript:alert(1)", "", ""},
        {"data:text/html,<script>alert(1)</script>", "", ""},
        {"intent://scan/#Intent;end", "", ""},
    };
    for (const Case& c : cases) {
        // Emptied for each link so that the comparison below sees just what this link opened.
        run.launcher.launched.clear();
        // answerFor does more than return the answer: it also opens web links, so the launcher is
        // checked after the call.
        EXPECT_EQ(run.page().answerFor(c.link), c.answer) << c.link;
        const std::vector<FakeLauncher::Argv> opened =
            c.opened.empty() ? std::vector<FakeLauncher::Argv>{} : std::vector<FakeLauncher::Argv>{{"xdg-open", c.opened}};
        EXPECT_EQ(run.launcher.launched, opened) << c.link;
    }

    // Through taps on the page as drawn: the store link answers and leaves the page up,
    // "Exit" answers and closes it.
    run.native->showWebView();
    run.frame();
    ASSERT_TRUE(run.page().showing());
    ASSERT_TRUE(run.tapWord("Rate"));
    // The exact text also shows that the answerFor calls above sent no messages of their own.
    EXPECT_EQ(run.answers(), "PluginManager.WebViewCallback(rateit);");
    EXPECT_TRUE(run.page().showing());
    ASSERT_TRUE(run.tapWord("Exit"));
    run.frame();
    EXPECT_EQ(run.answers(), "PluginManager.WebViewCallback(rateit);PluginManager.WebViewCallback(close);");
    EXPECT_FALSE(run.page().showing());
}

TEST(ExitWebPage, TheBackKeyPlaysOnAndHidingPutsThePageAway) {
    ExitPageRun run;
    run.native->showWebView(run.url("exit.html"), "PluginManager");
    ASSERT_TRUE(run.until([&] { return run.page().state() == ExitWebPage::State::Ready; }));
    run.native->showWebView();
    run.frame();
    run.keys.push_back(engine::Key::Back);
    // The first frame presses the key and the second releases it, so the key is up again when the
    // page is shown once more.
    run.frame();
    run.frame();
    EXPECT_EQ(run.answers(), "PluginManager.WebViewCallback(no);");
    EXPECT_FALSE(run.page().showing());
    run.native->showWebView();
    run.frame();
    EXPECT_TRUE(run.page().showing()) << "shown again without another fetch";
    run.native->hideWebView();
    run.frame();
    EXPECT_FALSE(run.page().showing());
    EXPECT_EQ(run.messages.size(), 1u) << "hiding answers nothing";
}

// A fault, a wrong file or a missing client all have to end in the same Failed state and the same
// native panel.
TEST(ExitWebPage, APageThatCannotBeShownLeavesTheThreeChoices) {
    struct Case {
        const char* what;
        StudioServer::Fault fault;
        std::string file;
        bool online;
    };
    const Case cases[] = {
        {"a server error", StudioServer::Fault::ServerError, "exit.html", true},
        {"a page over the document bound", StudioServer::Fault::Huge, "exit.html", true},
        {"cut off on the way", StudioServer::Fault::CutOff, "exit.html", true},
        {"no such page", StudioServer::Fault::None, "missing.html", true},
        {"nested past the depth bound", StudioServer::Fault::None, "exit-nested.html", true},
        {"offline", StudioServer::Fault::None, "exit.html", false},
    };
    for (const Case& c : cases) {
        // A run of its own for each case, because the fault is set before the server starts.
        ExitPageRun run(c.fault, c.online);
        run.native->showWebView(run.url(c.file), "PluginManager");
        // Waiting for Failed first means that the show request below meets a page known to be
        // lost, not one still loading.
        ASSERT_TRUE(run.until([&] { return run.page().state() == ExitWebPage::State::Failed; })) << c.what;
        run.native->showWebView();
        run.frame();
        EXPECT_FALSE(run.page().showing()) << c.what;
        EXPECT_TRUE(run.shown("AlertYes")) << c.what;
        EXPECT_TRUE(run.shown("ExitRate")) << c.what;
        run.keys.push_back(engine::Key::Back);
        run.frame();
        run.frame();
        // The panel answers the back key through the same callback and with the same "no" as the
        // page itself, so the receiver need not know which of the two was up.
        EXPECT_EQ(run.answers(), "PluginManager.WebViewCallback(no);") << c.what;
    }
}

TEST(ExitWebPage, AHostilePageIsShownWithoutItsHarm) {
    ExitPageRun run(StudioServer::Fault::Hostile);
    run.native->showWebView(run.url("exit.html"), "PluginManager");
    run.native->showWebView();
    ASSERT_TRUE(run.until([&] { return run.page().showing(); }));
    engine::html::HtmlView* view = run.page().view();
    const std::string text = view->page()->drawnText();
    EXPECT_NE(text.find("Leaving so soon?"), std::string::npos) << text;
    EXPECT_NE(text.find("Pick a way out"), std::string::npos) << text;
    EXPECT_EQ(text.find("innerHTML"), std::string::npos) << "the script is not shown, nor run";
    for (const HtmlPaint& p : view->page()->paints()) {
        if (p.kind == HtmlPaint::Kind::Text) {
            EXPECT_LE(p.pixelSize, 400 * 2) << p.text;
        }
    }
    for (const char* word : {"Script", "File", "Data", "Intent", "Bad"}) {
        // The tap must find its word: a link that was not drawn would otherwise pass as one that
        // did nothing.
        ASSERT_TRUE(run.tapWord(word)) << word;
        run.frame();
    }
    EXPECT_TRUE(run.messages.empty()) << run.answers();
    EXPECT_TRUE(run.launcher.launched.empty());
    // Still up after five taps, so none of these links closes the page either.
    EXPECT_TRUE(run.page().showing());
    // Pictures: only the page's own site is asked, and what came back was no picture.
    for (int i = 0; i < 30; ++i) run.frame();
    for (const HtmlPaint& p : view->page()->paints()) EXPECT_NE(p.kind, HtmlPaint::Kind::Picture) << p.picture;
}

}  // namespace
