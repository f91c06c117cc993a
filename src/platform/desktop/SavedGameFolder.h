#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Saved games as files in a folder that a sync tool watches (any folder: a
// Dropbox, Nextcloud or Syncthing folder, a network share). Each saved game is
// "<name>.json" there. Reads and writes run on a thread of their own, since such a
// folder may sit on a slow or hung file system; the answers come back through
// `post` (to the main thread). Reads take at most kMaxBytes; writes go through a
// temporary file and a rename, so the sync tool never sees half a file.
class SavedGameFolder {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    struct Read {
        bool ok = false;
        std::string bytes;  // empty with ok: no saved game yet
        std::string error;
    };

    explicit SavedGameFolder(std::function<void(std::function<void()>)> post);
    ~SavedGameFolder();
    SavedGameFolder(const SavedGameFolder&) = delete;
    SavedGameFolder& operator=(const SavedGameFolder&) = delete;

    static std::filesystem::path fileOf(const std::filesystem::path& folder, const std::string& name);

    void read(std::filesystem::path file, std::function<void(Read)> done);
    void write(std::filesystem::path file, std::string bytes, std::function<void(bool, const std::string&)> done);
    // Moves a saved game that could not be used out of the way (kept, renamed with
    // the time), so the next write does not overwrite it.
    void setAside(std::filesystem::path file, std::string reason);

private:
    void submit(std::function<void()> job);
    void loop();

    std::function<void(std::function<void()>)> post_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};
