#include "engine/storage/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/storage/SetAside.h"
#include "engine/storage/StoreError.h"

namespace engine {

namespace {

// O_CLOEXEC: a child started with exec must not inherit (and keep alive) the lock.
int openLockFile(const std::filesystem::path& file) { return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644); }

}  // namespace

// Who owns the lock file and who the game runs as, for a message about a foreign owner.
std::string ownership(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {};
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
    return " (it belongs to user " + std::to_string(info.st_uid) + " with mode " + mode + "; the game runs as user " +
           std::to_string(::geteuid()) + ")";
}

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    const auto linkStatus = std::filesystem::symlink_status(file_, ec);
    // Opening would make the file the link names, wherever that is, or fail with
    // "No such file or directory" about a file that seems to be there.
    if (std::filesystem::is_symlink(linkStatus) && !std::filesystem::exists(file_, ec)) {
        throw StoreError("the lock file " + file_.string() + " is a link to " +
                         std::filesystem::read_symlink(file_, ec).string() +
                         ", which does not exist; remove the link and start the game again");
    }
    fd_ = openLockFile(file_);
    const int openError = errno;
    // A folder or a file nobody may open in its place cannot be locked by another
    // copy of the game either, so it is set aside and a fresh lock file made.
    if (fd_ < 0 && (openError == EISDIR || openError == EACCES || openError == ENXIO || openError == ELOOP) &&
        std::filesystem::exists(linkStatus)) {
        const std::string why = std::string("cannot serve as the lock file (") + std::strerror(openError) + ")";
        try {
            moveAside(file_, why);
        } catch (const StoreError&) {
            if (openError != EACCES) throw;
            throw StoreError("the lock file " + file_.string() + " may not be opened by this user" + ownership(file_) +
                             ", nor moved aside; remove it, or start the game as its owner");
        }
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
