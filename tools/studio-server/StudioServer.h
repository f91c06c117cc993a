#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// The studio's web server for development and tests: the fixed paths the game asks
// for, served from a site folder, the install counter, the server clock, and switches
// that make it misbehave the ways a real server or network can.
//
//   /                                          the probe page
//   /time.php                                  "day-month-year#hour:minute:second", local time
//   /gamedownload/installcount.php?gamesid=ID  counts an install of ID
//   /config/CommonData.json, /config/ID.json, /config/ID.xml
//                                              the site's config/ folder
//   /files/NAME                                the site's files/ folder (images, videos)
//   POST /collect                              the event collector: {"batch": id, "events": [...]},
//                                              answered {"ack": id}; a batch id seen before is
//                                              acknowledged again and not counted twice
//
// "{server}" in a served document becomes the server's own address, so the sample
// site's links point back at it. Names in paths are package ids or file names
// ([A-Za-z0-9._-], not starting with '.') and must resolve inside the site.
class StudioServer {
public:
    enum class Fault {
        None,
        Slow,           // every answer but the probe waits `slowSeconds` first
        ServerError,    // 500 with an HTML error page
        NotJson,        // 200 with a body that is no document
        Huge,           // 200 with a body of hugeBytes
        CutOff,         // announces a whole body, sends half, closes the connection
        Hostile,        // documents with hostile values, a clock out of range
        Silent,         // every answer but the probe is held back until the server stops
    };

    explicit StudioServer(std::filesystem::path site);
    ~StudioServer();
    StudioServer(const StudioServer&) = delete;
    StudioServer& operator=(const StudioServer&) = delete;

    // Listens on host:port (0: a free port) on a thread of its own; returns the port,
    // or -1 when it cannot listen.
    int start(const std::string& host = "127.0.0.1", int port = 0);
    void stop();
    std::string baseUrl() const;

    void setFault(Fault fault) { fault_ = fault; }
    Fault fault() const { return fault_; }
    std::atomic<double> slowSeconds{30.0};
    std::atomic<long> hugeBytes{3L << 20};
    // A second folder /files/ answers from when the site's own has no such file: the
    // files the build makes (the promo clip). Set before start().
#ifdef RAILWRIGHT_STUDIO_GENERATED_FILES
    std::filesystem::path generatedFiles = RAILWRIGHT_STUDIO_GENERATED_FILES;
#else
    std::filesystem::path generatedFiles;
#endif

    int installs(const std::string& packageId) const;
    // The collector's events in the order they were first received (each a JSON text),
    // and how many batches came in, repeats included.
    std::vector<std::string> collectedEvents() const;
    int collectorPosts() const { return collectorPosts_; }
    int requests() const { return requests_; }
    // The clock's text; by default the machine's local time.
    std::function<std::string()> clock;

    static bool parseFault(const std::string& name, Fault& out);

private:
    void routes();
    bool misbehave(const void* request, void* response);

    std::filesystem::path site_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string host_;
    int port_ = -1;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::map<std::string, int> installs_;
    std::vector<std::string> collected_;
    std::map<std::string, bool> batchesSeen_;
    std::atomic<int> collectorPosts_{0};
};
