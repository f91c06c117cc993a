/*
 * Reads a file, pipe or device into memory under a size limit and a time limit. Folders and
 * oversized regular files are refused before reading; after that one loop reads, grows the buffer
 * and waits for data until the input ends or a limit is passed. Failures come back as text in the
 * result, and the bytes count only when ok is set.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string byteCount(std::size_t bytes) {
    // Only exact multiples are shortened, so no limit is rounded: 2048 gives "2 KB" but 1536 gives
    // "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

namespace {

// Closes the descriptor on each return path of the read.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

BoundedFileRead readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes, const std::string& what,
                                std::chrono::milliseconds patience) {
    BoundedFileRead out;
    const std::string name = what + " \"" + path.string() + "\"";
    // Non-blocking, so that opening a pipe nobody writes to does not wait either.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        out.error = "cannot read " + name + ": " + std::strerror(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        out.error = name + " is a folder, not a file";
        return out;
    }
    const std::string tooLarge = name + " is larger than " + byteCount(maxBytes);
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        out.error = tooLarge;
        return out;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::size_t have = 0;
    // The spare byte lets the read that finds the end run without growing the buffer: a 10-byte
    // file gets 11 bytes, so the second read has room for one and returns 0.
    out.bytes.resize(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 64 * 1024);
    for (;;) {
        // Here have is at most maxBytes, so the buffer gains at least one byte and the read below
        // is not asked for zero bytes, which would look like the end.
        if (have == out.bytes.size()) out.bytes.resize(std::min(out.bytes.size() * 2, maxBytes + 1));
        const ssize_t got = ::read(file.fd, out.bytes.data() + have, out.bytes.size() - have);
        if (got > 0) {
            have += static_cast<std::size_t>(got);
            if (have > maxBytes) {
                out.bytes.clear();
                out.error = tooLarge;
                return out;
            }
            continue;
        }
        if (got == 0) break;
        if (errno == EINTR) continue;
        if (errno != EAGAIN) {
            out.error = "cannot read " + name + ": " + std::strerror(errno);
            return out;
        }
        // The deadline is fixed before the loop, so all waits share one patience. A poll cut short
        // by a signal just leads to another read.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{file.fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) == 0) {
            out.error =
                name + " did not end within " + std::to_string(patience.count() / 1000) + " s; give a file that ends";
            return out;
        }
    }
    out.bytes.resize(have);
    out.ok = true;
    return out;
}

}  // namespace engine
