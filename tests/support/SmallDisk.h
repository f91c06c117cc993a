#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

// A tmpfs of a few hundred kilobytes mounted for the test (root only; mounted() says
// whether it worked, so a test can skip where it cannot), unmounted at the end.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& where, const std::string& size) : path_(where) {
        std::filesystem::create_directories(path_);
        const std::string options = "size=" + size;
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // A filler file grows until the disk refuses another byte. Returns false when the
    // filler could not be opened at all.
    bool fill() {
        std::FILE* f = std::fopen((path_ / "filler").c_str(), "wb");
        if (!f) return false;
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fputc('f', f);
        std::fflush(f);
        std::fclose(f);
        return true;
    }
    void makeRoom() { std::filesystem::remove(path_ / "filler"); }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace test_support
