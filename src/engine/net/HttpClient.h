#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpLimits.h"
#include "engine/render/Texture.h"

namespace engine::net {

// The end of a request. `delivered` is false on a transport failure (no connection,
// a time-out, a body over its bound, a redirect to another scheme or from https to
// http); `error` then says why. A delivered answer may carry any status.
struct HttpResult {
    bool delivered = false;
    long status = 0;
    std::string body;             // get(): the body
    std::filesystem::path file;   // download(): the file, in place only after a 2xx answer
    std::string error;

    bool ok() const { return delivered && status >= 200 && status < 300; }
};

// The game's one HTTP client: a small pool of transfers on libcurl's multi interface,
// run on a thread of its own, so nothing waits on the network in a frame. Answers are
// handed to `post` (the runtime's main-thread queue), so callbacks run on the main
// thread; a request cancelled, or still running when the client goes, never calls
// back. Only http:// and https:// addresses are fetched; https is never downgraded.
class HttpClient {
public:
    using Post = std::function<void(std::function<void()>)>;
    using RequestId = std::uint64_t;

    HttpClient(HttpLimits limits, Post post);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // GET into memory. `totalSeconds` > 0 shortens the kind's whole-request bound;
    // `headers` are extra "Name: value" lines (never logged).
    RequestId get(const std::string& url, BodyKind kind, std::function<void(HttpResult)> done,
                  double totalSeconds = 0.0, std::vector<std::string> headers = {});
    // GET into `target`: written to a temporary name beside it, fsynced, and renamed
    // into place only when the whole body of a 2xx answer has arrived.
    RequestId download(const std::string& url, const std::filesystem::path& target, BodyKind kind,
                       std::function<void(HttpResult)> done);
    // POST of `body` (sent as `contentType`), the answer into memory with the
    // document bounds; `headers` are extra "Name: value" lines.
    RequestId post(const std::string& url, std::string body, const std::string& contentType,
                   std::function<void(HttpResult)> done, double totalSeconds = 0.0,
                   std::vector<std::string> headers = {});
    // GET of a PNG or JPEG, decoded off the main thread; null with `error` on failure.
    RequestId getImage(const std::string& url, std::function<void(TexturePtr, std::string error)> done);

    void cancel(RequestId id);
    // Requests neither answered nor cancelled yet.
    std::size_t pending() const;
    // Requests still waiting for the network: sent, neither answered nor cancelled,
    // and no answer on its way to the main thread.
    std::size_t awaitingNetwork() const;

    const HttpLimits& limits() const { return limits_; }

private:
    struct Shared;
    struct Transfer;
    RequestId submit(std::unique_ptr<Transfer> transfer);

    HttpLimits limits_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine::net
