#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct BoundedFileRead {
    bool ok = false;
    std::string bytes;
    std::string error;  // names the file and what is wrong with it
};

// Reads a whole file of at most `maxBytes` bytes, never holding more than one byte
// past the limit: a larger file, a device that never runs dry (/dev/zero) or a pipe
// that keeps sending is refused once it passes the limit, and a pipe or device that
// has not ended after `patience` is refused too instead of waiting for ever. Folders
// are refused by name. `what` starts the messages ("the script", "sound file").
BoundedFileRead readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes, const std::string& what,
                                std::chrono::milliseconds patience = std::chrono::seconds(10));

// "1 MB", "64 KB", "123 bytes": a limit as messages name it.
std::string byteCount(std::size_t bytes);

}  // namespace engine
