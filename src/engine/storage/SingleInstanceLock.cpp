#include "engine/storage/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/SetAside.h"
#include "engine/storage/StoreError.h"

namespace engine {

namespace {

// O_CLOEXEC: a child started with exec must not inherit (and keep alive) the lock.
int openLockFile(const std::filesystem::path& file) { return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644); }

}  // namespace

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& file) : file_(file) {
    fd_ = openLockFile(file_);
    const int openError = errno;
    // A folder or a file nobody may open in its place cannot be locked by another
    // copy of the game either, so it is set aside and a fresh lock file made.
    std::error_code ec;
    if (fd_ < 0 && (openError == EISDIR || openError == EACCES || openError == ENXIO || openError == ELOOP) &&
        std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        const std::string why = std::string("cannot serve as the lock file (") + std::strerror(openError) + ")";
        moveAside(file_, why);
        fd_ = openLockFile(file_);
    }
    if (fd_ < 0) {
        throw StoreError("cannot open the lock file " + file_.string() + ": " + std::strerror(errno));
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) throw StoreLockedError();
        throw StoreError("cannot lock " + file_.string() + ": " + std::strerror(err));
    }
}

SingleInstanceLock::~SingleInstanceLock() {
    // The lock file stays: removing it would let a third process lock a new file
    // while a second one still waits on the old one.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
