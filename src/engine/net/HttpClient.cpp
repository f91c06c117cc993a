/*
 * Runs HTTP requests on one worker thread that drives libcurl's multi handle, and hands answers
 * back through the caller's post function. The public calls fill a Transfer and give it to
 * submit(), which queues it under the mutex and wakes the worker; run() starts it, and finish()
 * turns its end into a result for deliver(). Whoever takes an id out of the open set first, be it
 * the answer, cancel() or the destructor, settles whether the callback runs.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine::net {

double HttpLimits::seconds(BodyKind kind) const {
    return kind == BodyKind::Document ? documentSeconds : kind == BodyKind::Image ? imageSeconds : videoSeconds;
}

long HttpLimits::maxBytes(BodyKind kind) const {
    return kind == BodyKind::Document ? maxDocumentBytes : kind == BodyKind::Image ? maxImageBytes : maxVideoBytes;
}

namespace {

// Transfers running at once; more wait in libcurl's own queue.
constexpr long kParallel = 6;

bool webAddress(const std::string& url, bool& secure) {
    secure = url.rfind("https://", 0) == 0;
    const std::size_t scheme = secure ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    return scheme && url.size() > scheme && url[scheme] != '/';
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request with all it needs until it ends. libcurl keeps raw pointers into this object, so it
// must stay at one heap address; moving the unique_ptr that holds it does not disturb them.
struct HttpClient::Transfer {
    RequestId id = 0;
    std::string url;
    BodyKind kind = BodyKind::Document;
    double totalSeconds = 0.0;
    std::filesystem::path target;  // download(): where the file goes
    std::unique_ptr<AtomicFile> file;
    std::function<void(HttpResult)> done;
    std::function<void(TexturePtr, std::string)> imageDone;
    bool isPost = false;
    std::string requestBody;
    std::vector<std::string> headerLines;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    long maxBytes = 0;
    long received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must already be
    // out of the multi handle, which run() sees to before it lets a transfer go.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    // libcurl calls this for each chunk of body. Comparing with the room left avoids an
    // overflowing sum. With maxBytes 1048576 and 1040000 received, 8576 are left, so a chunk of
    // 16384 is refused whole.
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (static_cast<long>(n) > t->maxBytes - t->received) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->received += static_cast<long>(n);
        if (t->file) {
            if (!t->file->write(std::string_view(data, n))) {
                t->writeFailed = true;
                return 0;
            }
        } else {
            t->body.append(data, n);
        }
        return n;
    }
};

// State shared by the client, the worker and callbacks already posted. The mutex guards the
// members below it; limits, post and multi are set before the worker starts. While it runs, other
// threads may use multi only for curl_multi_wakeup, which libcurl allows from any thread.
struct HttpClient::Shared : std::enable_shared_from_this<HttpClient::Shared> {
    HttpLimits limits;
    Post post;
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<RequestId> next{1};

    std::mutex mutex;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> queued;
    std::set<RequestId> cancelled;  // for the worker to drop
    std::set<RequestId> open;       // neither answered nor cancelled (what the main thread waits for)
    std::set<RequestId> onTheWire;  // open, and no answer posted to the main thread yet

    void run();
    void start(std::unique_ptr<Transfer> t, std::map<CURL*, std::unique_ptr<Transfer>>& active);
    void finish(std::unique_ptr<Transfer> t, CURLcode code);
    void deliver(RequestId id, std::function<void()> call);
};

// Called on the worker. The id leaves onTheWire before the post, so awaitingNetwork() drops at
// once while pending() counts the request until its callback is about to run.
void HttpClient::Shared::deliver(RequestId id, std::function<void()> call) {
    {
        std::lock_guard lock(mutex);
        onTheWire.erase(id);
    }
    // On the main thread: only while the client lives and the request is still open.
    post([weak = weak_from_this(), id, call = std::move(call)] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex);
            // cancel() may have taken the id since the post. The lock is released before call(),
            // so a callback can itself start or cancel requests.
            if (!self->open.erase(id)) return;
        }
        call();
    });
}

// Both early exits pass a failure code to finish(), which lets it run without an easy handle: only
// CURLE_OK makes it read from one.
void HttpClient::Shared::start(std::unique_ptr<Transfer> t, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    bool secure = false;
    if (!webAddress(t->url, secure)) {
        std::strncpy(t->errorText, "not an http or https address", CURL_ERROR_SIZE - 1);
        finish(std::move(t), CURLE_URL_MALFORMAT);
        return;
    }
    t->maxBytes = limits.maxBytes(t->kind);
    if (t->file && !t->file->open()) {
        std::strncpy(t->errorText, t->file->error().c_str(), CURL_ERROR_SIZE - 1);
        finish(std::move(t), CURLE_WRITE_ERROR);
        return;
    }
    CURL* e = t->easy = curl_easy_init();
    // A caller can shorten the bound but not stretch it: for a Document at the default 15 seconds,
    // 5 gives 5000 ms, while 60 and 0 both give 15000 ms.
    const double total = t->totalSeconds > 0.0 ? std::min(t->totalSeconds, limits.seconds(t->kind))
                                               : limits.seconds(t->kind);
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(total * 1000.0));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may not leave http(s), and from https only to https.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // Refuses a body whose announced length is too large; Transfer::write catches one that comes
    // without a length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Railwright");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (t->isPost) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. libcurl does not copy POSTFIELDS, so
        // requestBody must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
        // A redirected POST is not sent again elsewhere.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    }
    for (const auto& line : t->headerLines)
        if (line.find_first_of("\r\n") == std::string::npos) t->headers = curl_slist_append(t->headers, line.c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(multi, e);
    active.emplace(e, std::move(t));
}

// Ends a transfer on the worker: outcome, then file, then picture, then delivery. For a plain
// get(), a 404 counts as delivered, with its body and an empty error; downloads and pictures get
// an error text for it.
void HttpClient::Shared::finish(std::unique_ptr<Transfer> t, CURLcode code) {
    HttpResult r;
    if (code == CURLE_OK) {
        r.delivered = true;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t->body);
    } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // Tested first among the failures, since a stop in Transfer::write arrives here as a plain
        // write error.
        r.error = "the answer is larger than " + std::to_string(t->maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = std::string("no whole answer in time (") + (t->errorText[0] ? t->errorText : "timed out") + ")";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = std::string("redirected to an address that is not allowed (") + t->errorText + ")";
    } else {
        r.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
    }
    if (t->file) {
        if (r.delivered && !r.ok()) r.error = "the server answered " + std::to_string(r.status);
        // Only a 2xx answer is committed. A failed commit clears delivered, so ok() turns false
        // and no path is reported. After a 404, commit() is skipped and error reads "the server
        // answered 404".
        if (r.ok() && !t->file->commit()) {
            r.error = t->file->error();
            r.delivered = false;
        }
        if (r.ok()) r.file = t->target;
        t->file.reset();  // an uncommitted file is removed
    }
    const RequestId id = t->id;
    if (t->imageDone) {
        TexturePtr texture;
        std::string error = r.error;
        if (r.ok()) {
            int w = 0, h = 0, channels = 0;
            const auto* bytes = reinterpret_cast<const stbi_uc*>(r.body.data());
            const int size = static_cast<int>(r.body.size());
            // Reads the dimensions alone, so an oversized picture is turned down before its pixels
            // are allocated: with a limit of 4096, 5000x100 is refused.
            if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
                error = "the answer is not a picture";
            } else if (w > limits.maxPictureSide || h > limits.maxPictureSide) {
                error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than allowed";
            } else if (stbi_uc* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4)) {
                Picture picture(w, h);
                std::memcpy(picture.data(), pixels, picture.byteSize());
                stbi_image_free(pixels);
                texture = std::make_shared<Texture>(std::move(picture), t->url);
            } else {
                error = std::string("the picture cannot be read: ") + stbi_failure_reason();
            }
        } else if (r.delivered) {
            error = "the server answered " + std::to_string(r.status);
        }
        auto call = [done = std::move(t->imageDone), texture, error]() { done(texture, error); };
        deliver(id, std::move(call));
    } else {
        // The shared pointer lets the body be moved out although the lambda is const, and spares
        // copying it with the std::function. This relies on deliver() running the call at most
        // once.
        auto call = [done = std::move(t->done), result = std::make_shared<HttpResult>(std::move(r))]() {
            done(std::move(*result));
        };
        deliver(id, std::move(call));
    }
}

// Each pass takes new and cancelled requests under the lock, then works without it. A request
// cancelled while still queued turns up in both lists of one pass and is not started.
void HttpClient::Shared::run() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        std::set<RequestId> dropped;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            arrived.swap(queued);
            dropped.swap(cancelled);
        }
        for (auto it = active.begin(); it != active.end();) {
            if (dropped.count(it->second->id)) {
                curl_multi_remove_handle(multi, it->first);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& t : arrived)
            if (!dropped.count(t->id)) start(std::move(t), active);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURL* e = m->easy_handle;
            // Copied now because removing the handle invalidates the message m points to.
            const CURLcode code = m->data.result;
            curl_multi_remove_handle(multi, e);
            auto it = active.find(e);
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            active.erase(it);
            finish(std::move(t), code);
        }
        // Sleeps until there is socket activity, a wakeup, or a second has passed. A wakeup sent
        // before the poll starts still ends it at once, so work queued since the swap does not
        // wait.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [e, t] : active) curl_multi_remove_handle(multi, e);
}

// The worker starts last, as it reads limits, post and multi without the lock. Its raw pointer
// holds because the destructor joins it before letting shared_ go.
HttpClient::HttpClient(HttpLimits limits, Post post) : limits_(limits), shared_(std::make_shared<Shared>()) {
    initialiseCurlOnce();
    shared_->limits = limits;
    shared_->multi = curl_multi_init();
    curl_multi_setopt(shared_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kParallel);
    shared_->post = std::move(post);
    shared_->worker = std::thread([s = shared_.get()] { s->run(); });
}

// Clearing open under the lock silences callbacks already posted. The join must come before
// curl_multi_cleanup, since until then the worker is using the multi handle.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->open.clear();
        shared_->onTheWire.clear();
    }
    curl_multi_wakeup(shared_->multi);
    shared_->worker.join();
    shared_->queued.clear();
    curl_multi_cleanup(shared_->multi);
}

// Ids start at 1. The id enters the sets under the same lock as the queue, before the worker can
// finish the transfer and look for it.
HttpClient::RequestId HttpClient::submit(std::unique_ptr<Transfer> t) {
    const RequestId id = t->id = shared_->next++;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->open.insert(id);
        shared_->onTheWire.insert(id);
        shared_->queued.push_back(std::move(t));
    }
    curl_multi_wakeup(shared_->multi);
    return id;
}

HttpClient::RequestId HttpClient::get(const std::string& url, BodyKind kind, std::function<void(HttpResult)> done,
                                      double totalSeconds, std::vector<std::string> headers) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->kind = kind;
    t->totalSeconds = totalSeconds;
    t->headerLines = std::move(headers);
    t->done = std::move(done);
    return submit(std::move(t));
}

HttpClient::RequestId HttpClient::download(const std::string& url, const std::filesystem::path& target, BodyKind kind,
                                           std::function<void(HttpResult)> done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->kind = kind;
    t->target = target;
    t->file = std::make_unique<AtomicFile>(target);
    t->done = std::move(done);
    return submit(std::move(t));
}

HttpClient::RequestId HttpClient::post(const std::string& url, std::string body, const std::string& contentType,
                                       std::function<void(HttpResult)> done, double totalSeconds,
                                       std::vector<std::string> headers) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->kind = BodyKind::Document;
    t->totalSeconds = totalSeconds;
    t->isPost = true;
    t->requestBody = std::move(body);
    t->headerLines = std::move(headers);
    t->headerLines.push_back("Content-Type: " + contentType);
    // No "Expect: 100-continue" wait before a larger body.
    t->headerLines.push_back("Expect:");
    t->done = std::move(done);
    return submit(std::move(t));
}

HttpClient::RequestId HttpClient::getImage(const std::string& url, std::function<void(TexturePtr, std::string)> done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->kind = BodyKind::Image;
    t->imageDone = std::move(done);
    return submit(std::move(t));
}

// Does nothing for an id that is unknown, answered or already cancelled. Otherwise the callback
// will not run, though the transfer itself may end a little later.
void HttpClient::cancel(RequestId id) {
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->open.erase(id)) return;
        shared_->onTheWire.erase(id);
        shared_->cancelled.insert(id);
    }
    curl_multi_wakeup(shared_->multi);
}

std::size_t HttpClient::pending() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->open.size();
}

std::size_t HttpClient::awaitingNetwork() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->onTheWire.size();
}

}  // namespace engine::net
