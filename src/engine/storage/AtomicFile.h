#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file written so that a crash or a full disk never leaves half of it in place:
// the bytes go to "<target>.part-<pid>" in the same folder, are flushed and fsynced,
// and only then renamed over the target (and the folder fsynced). Until commit()
// the target is untouched; a file dropped without commit() is removed.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False (with error()) when the temporary file cannot be made.
    bool open();
    bool write(std::string_view bytes);
    // Flush, fsync, rename into place. False (with error()) on any failure; the
    // target then keeps what it held.
    bool commit();
    const std::string& error() const { return error_; }
    const std::filesystem::path& temporaryPath() const { return temp_; }

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

// The whole of `bytes` into `target` through an AtomicFile.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace engine
