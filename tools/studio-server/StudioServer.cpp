/*
 * Runs a small HTTP server on its own thread that serves configuration and files, counts installs
 * and collects event batches, and that can be told to answer badly in chosen ways. The constructor
 * registers the handlers, start() binds and listens, and stop() ends the waits and joins the
 * thread. Apart from the root page, a handler counts the request, lets misbehave() answer first
 * and does its normal work only if that returns false. Install counts and collected events are
 * shared between handlers and callers under one mutex.
 */
#include "StudioServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Limits distinct ids, not counts: an id already known goes on counting once the table is full.
constexpr std::size_t kMaxCountedPackages = 1000;
// What the collector keeps at most: a development server, not a store.
constexpr std::size_t kMaxCollectedEvents = 200000;
// Bounds for one posted batch; the size limit below is 1 MiB and is checked before parsing.
constexpr std::size_t kMaxBatchEvents = 1000;
constexpr std::size_t kMaxBatchBytes = 1u << 20;

// Accepts a single plain file name or id. The ban on a leading dot rules out ".." and hidden
// files, and a slash is not among the allowed characters: "exit.html" passes, "a/b" and "../x" do
// not.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The reentrant form, since handlers can run on several threads at once. The text is 19
    // characters, dd-mm-yyyy#hh:mm:ss, and fits the buffer.
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%Y#%H:%M:%S", &tm);
    return text;
}

// Matches the extension exactly, so upper-case endings get the general binary type.
std::string contentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".xml") return "application/xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".html") return "text/html";
    return "application/octet-stream";
}

// Well-formed JSON with bad contents, so it gets through a parser and exercises the checks on
// values: 20000 ids containing a slash, links with schemes other than http, a number as a name and
// a version too large for 32 bits.
std::string hostileCommonData() {
    std::string ids;
    for (int i = 0; i < 20000; ++i) ids += std::string(i ? "," : "") + "\"a/b" + std::to_string(i) + "\"";
    return R"json({"MenuAd": {"excludeMenuAds": [)json" + ids +
           R"json(], "KorvaneAd": {"Landscape_Link": "file:///etc/passwd", "Portrait_Link": "javascript:alert(1)",
             "PackageName": "../../x"}},
           "ExitPage": {"Landscape_Link": "ftp://files.example/exit.html", "Portrait_Link": "data:text/html,hi"},
           "MoreGames": "a/b", "MiniMoreGames": {"isEnabled": true, "folderLocation": "file:///", "miniGamesPkg": [)json" +
           ids + R"json(], "version": 99999999999},
           "GifAd": {"gameGifLink": "smb://x/y.mp4", "gamePackage": "../../../etc", "gameName": 7}})json";
}

// The same idea for the other document: lists of 50000 numbers running 0 to 12, text in place of a
// list, a negative delay, and 1e308 and 1e40, which fit a double but not a float.
std::string hostileBaseData() {
    std::string many;
    for (int i = 0; i < 50000; ++i) many += std::string(i ? "," : "") + std::to_string(i % 13);
    return R"json({"InterstitialAdsShowingType": 99, "RewardedAdsShowingType": -4, "MenuAds": [)json" + many +
           R"json(], "InterstitialAds": [)json" + many + R"json(], "RewardVideoAds": "lots",
           "AdsDelay": {"LevelCompletedDelay": 1e308, "LevelFailedDelay": -5},
           "version": {"armv7": ")json" + std::string(5000, 'v') + R"json("},
           "ExitGame": {"gameLink": "file:///etc/shadow", "gamePackage": "a/b"}, "exitPageAdType": 1e40})json";
}

}  // namespace

StudioServer::StudioServer(fs::path site) : site_(std::move(site)), server_(std::make_unique<httplib::Server>()) {
    // Only the default; /time.php calls whatever `clock` holds at the time of the request.
    clock = localTimeText;
    routes();
}

// The handlers and the thread use this object, and destroying a thread that is still joinable
// would end the process.
StudioServer::~StudioServer() { stop(); }

// Leaves `out` untouched when the name is unknown.
bool StudioServer::parseFault(const std::string& name, Fault& out) {
    static const std::map<std::string, Fault> names = {
        {"none", Fault::None},         {"slow", Fault::Slow},     {"500", Fault::ServerError},
        {"not-json", Fault::NotJson},  {"huge", Fault::Huge},     {"cut-off", Fault::CutOff},
        {"hostile", Fault::Hostile},   {"silent", Fault::Silent},
    };
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

int StudioServer::start(const std::string& host, int port) {
    // A second call while running changes nothing and returns the port in use.
    if (thread_.joinable()) return port_;
    host_ = host;
    // Binding happens here and not on the thread, so a failure can be returned as -1 and, for port
    // 0, the port the system picked is known to the caller.
    port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ < 0) return -1;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void StudioServer::stop() {
    // Set before the join so that handlers waiting in the slow or silent fault leave their loops
    // within about 20 ms; otherwise the join would wait for them.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

// Meaningful only after start() has set the host and port.
std::string StudioServer::baseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }

// Returns a copy made under the lock, so the caller can read it while new batches arrive.
std::vector<std::string> StudioServer::collectedEvents() const {
    std::lock_guard lock(mutex_);
    return collected_;
}

int StudioServer::installs(const std::string& packageId) const {
    std::lock_guard lock(mutex_);
    // Looks up with find because indexing would add an entry for every id asked about and use up
    // the table.
    auto it = installs_.find(packageId);
    return it == installs_.end() ? 0 : it->second;
}

// Answers in the way the current fault says; false when the ordinary answer is to follow.
bool StudioServer::misbehave(const void* request, void* response) {
    (void)request;
    // The cast is unchecked: callers must pass a pointer to an httplib::Response.
    auto& res = *static_cast<httplib::Response*>(response);
    switch (fault_.load()) {
        case Fault::None:
        case Fault::Hostile:
            return false;
        // Sleeps in short slices to notice a stop, then returns false so the ordinary answer
        // follows late.
        case Fault::Slow: {
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(slowSeconds.load());
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return false;
        }
        // Holds the request until the fault is changed or the server stops, and answers only then.
        case Fault::Silent:
            while (!stopping_ && fault_ == Fault::Silent) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The connection goes without a word.
            res.status = 500;
            res.set_header("Connection", "close");
            return true;
        case Fault::ServerError:
            res.status = 500;
            res.set_content("<html><head><title>500 Internal Server Error</title></head><body><h1>Internal Server "
                            "Error</h1><p>The server encountered an internal error.</p></body></html>",
                            "text/html");
            return true;
        case Fault::NotJson:
            res.set_content("Welcome! This page has moved. <a href=\"/\">Click here</a>", "text/plain");
            return true;
        // Leading spaces are legal in JSON, so the body is still valid and only its size is
        // unusual: a setting of 1000 gives 1002 bytes.
        case Fault::Huge:
            res.set_content(std::string(static_cast<std::size_t>(hugeBytes.load()), ' ') + "{}", "application/json");
            return true;
        // Announces 4096 bytes, sends 2048, and the next call, at offset 2048, returns false, so
        // the client receives less than the stated length.
        case Fault::CutOff: {
            constexpr std::size_t whole = 4096;
            res.set_content_provider(whole, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset >= whole / 2) return false;  // closes the connection mid-body
                const std::string half(whole / 2, ' ');
                sink.write(half.data(), half.size());
                return true;
            });
            return true;
        }
    }
    return false;
}

// The hostile fault is not handled in misbehave(), so the routes for time, configuration and files
// each apply it themselves.
void StudioServer::routes() {
    auto& s = *server_;
    s.set_keep_alive_max_count(10);
    s.set_tcp_nodelay(true);  // a body written after its headers must not wait for an acknowledgement
    // Never consults the fault, so it answers normally whatever is set.
    s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.set_content("Railwright studio server\n", "text/plain");
    });
    s.Get("/time.php", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        if (misbehave(&req, &res)) return;
        // The hostile text has the usual layout but impossible fields: month 13, hour 99, minute
        // 61.
        res.set_content(fault_ == Fault::Hostile ? "31-13-2026#99:61:00" : clock(), "text/plain");
    });
    s.Get("/gamedownload/installcount.php", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        if (misbehave(&req, &res)) return;
        const std::string id = req.get_param_value("gamesid");
        // A missing parameter arrives as an empty string, which is refused here too.
        if (!safeName(id)) {
            res.status = 400;
            res.set_content("no such game", "text/plain");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (installs_.size() < kMaxCountedPackages || installs_.count(id)) ++installs_[id];
        }
        res.set_content("ok", "text/plain");
    });
    // Builds a handler for one folder. With `document` set, the text has its server mark filled
    // in; without it, generated files can be served as well. The inner lambda copies both
    // arguments because it outlives this call.
    auto serveFrom = [this](const std::string& folder, bool document) {
        return [this, folder, document](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            if (misbehave(&req, &res)) return;
            std::string name = req.matches[1];
            // The exit page turns hostile with the rest: broken markup, scripts, other schemes.
            if (!document && fault_ == Fault::Hostile && name == "exit.html") name = "exit-hostile.html";
            // Decided by name alone, before the disk is touched: any .json other than
            // CommonData.json gets the second document, even if no such file exists.
            if (document && fault_ == Fault::Hostile && name.ends_with(".json")) {
                res.set_content(name == "CommonData.json" ? hostileCommonData() : hostileBaseData(), "application/json");
                return;
            }
            std::error_code ec;
            // Resolves links and dots in both paths, so that the comparison below works on real
            // locations.
            fs::path root = fs::weakly_canonical(site_ / folder, ec);
            fs::path file = fs::weakly_canonical(root / name, ec);
            // Files made at build time (the promo clip) stand beside the site's own.
            if (!document && !generatedFiles.empty() && safeName(name) && !fs::is_regular_file(file)) {
                // The root has to change together with the file, or the containment test would
                // reject each generated file.
                root = fs::weakly_canonical(generatedFiles, ec);
                file = fs::weakly_canonical(root / name, ec);
            }
            // Compares whole path components: if the root is used up, the file lies beneath it. A
            // plain text prefix would also accept a sibling such as "files2" for "files".
            const auto inside = std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
            if (!safeName(name) || ec || !inside || !fs::is_regular_file(file)) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
            std::ifstream in(file, std::ios::binary);
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (document) {
                const std::string mark = "{server}", base = baseUrl();
                // Goes on after the inserted address, so replaced text is not scanned again. The
                // address carries the port chosen in start(), which keeps links right when that
                // port was picked by the system.
                for (std::size_t at = body.find(mark); at != std::string::npos; at = body.find(mark, at + base.size()))
                    body.replace(at, mark.size(), base);
            }
            res.set_content(body, contentType(file).c_str());
        };
    };
    s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        ++collectorPosts_;
        if (misbehave(&req, &res)) return;
        // Parsing without exceptions gives a discarded value for bad text, and an oversized body
        // becomes null. Neither is an object, so both end in the 400 below.
        const auto doc = req.body.size() <= kMaxBatchBytes ? nlohmann::json::parse(req.body, nullptr, false)
                                                           : nlohmann::json();
        const auto batch = doc.is_object() ? doc.find("batch") : doc.end();
        const auto events = doc.is_object() ? doc.find("events") : doc.end();
        // The order matters: `batch` and `events` are dereferenced only after the tests that they
        // were found.
        if (!doc.is_object() || batch == doc.end() || !batch->is_string() || batch->get<std::string>().empty() ||
            batch->get<std::string>().size() > 64 || events == doc.end() || !events->is_array() ||
            events->size() > kMaxBatchEvents) {
            res.status = 400;
            res.set_content(R"({"error": "not a batch"})", "application/json");
            return;
        }
        const std::string id = batch->get<std::string>();
        {
            std::lock_guard lock(mutex_);
            // A repeated id is acknowledged but not stored again, so a client may resend after a
            // lost answer without making duplicates. A batch goes in whole or not at all: with
            // 199500 events held, one of 1000 would pass the limit and is left out.
            if (!batchesSeen_.count(id) && collected_.size() + events->size() <= kMaxCollectedEvents) {
                batchesSeen_[id] = true;
                for (const auto& event : *events) collected_.push_back(event.dump());
            }
        }
        res.set_content(nlohmann::json{{"ack", id}}.dump(), "application/json");
    });
    // Both patterns accept one path segment only, which reaches the handler as matches[1].
    s.Get(R"(/config/([^/]+))", serveFrom("config", true));
    s.Get(R"(/files/([^/]+))", serveFrom("files", false));
}
