#pragma once

#include <filesystem>

namespace engine {

// An exclusive advisory lock (flock) on a file, held for the lifetime of this
// object. The kernel drops it when the process dies, even on SIGKILL, so a crashed
// game never blocks the next start.
class SingleInstanceLock {
public:
    // Throws StoreLockedError when another process (or another open of the same
    // file) holds the lock, StoreError when the lock file cannot be opened.
    explicit SingleInstanceLock(const std::filesystem::path& file);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace engine
