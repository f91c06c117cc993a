/*
 * Writes a file's new contents beside it and swaps them in with a rename. The calls go open, write
 * as often as needed, then commit, and file_ is non-null only while a temporary file is open. A
 * failed write or sync closes and removes that file, so later calls return false until open is
 * called again.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    temp_ = target_;
    // Appends to the file name itself, so the rename stays within one folder: save.json in process
    // 812 becomes save.json.part-812.
    temp_ += ".part-" + std::to_string(::getpid());
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

bool AtomicFile::open() {
    discard();
    file_ = std::fopen(temp_.c_str(), "wb");
    if (!file_) {
        error_ = "cannot write " + temp_.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes) {
    if (!file_) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        // The message is built before discard, whose fclose could change errno.
        error_ = "cannot write " + temp_.string() + ": " + std::strerror(errno);
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (!file_) {
        // An earlier open or write error is kept, so the caller sees the first cause.
        if (error_.empty()) error_ = "nothing was written to " + target_.string();
        return false;
    }
    // fflush must come first: fsync cannot see bytes still in the stdio buffer.
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        error_ = "cannot write " + temp_.string() + " to the disk: " + std::strerror(errno);
        discard();
        return false;
    }
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) {
        error_ = "cannot put " + target_.string() + " in place: " + ec.message();
        fs::remove(temp_, ec);
        return false;
    }
    // The rename itself lives in the folder: sync it too, so it survives a crash.
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    if (int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, std::string& error) {
    AtomicFile file(target);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok) error = file.error();
    return ok;
}

}  // namespace engine
