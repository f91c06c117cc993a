// A real full disk: a small tmpfs filled to the brim. Needs the right to mount
// (root in a container or CI); skipped elsewhere.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "StorageTestSupport.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferences;
using storage_test::LogCapture;
using storage_test::TempFolder;

class SmallDisk {
public:
    explicit SmallDisk(const fs::path& where) : path_(where) {
        fs::create_directories(path_);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes a filler file until the disk refuses.
    void fill() {
        std::FILE* f = std::fopen((path_ / "filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    void makeRoom() { fs::remove(path_ / "filler"); }

private:
    fs::path path_;
    bool mounted_ = false;
};

TEST(DiskFull, WritesFailWithoutLosingAnythingAndResumeWhenThereIsRoom) {
    TempFolder folder;
    SmallDisk disk(folder / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "no permission to mount a small tmpfs";
    LogCapture log;
    {
        SqlitePreferences p(folder / "disk");
        p.setInt("CoinsAvalaibleInGame", 100);
        ASSERT_TRUE(p.flush());

        disk.fill();
        for (int i = 0; i < 40; ++i) p.setString("big" + std::to_string(i), std::string(4096, 'a' + i % 26));
        p.setInt("CoinsAvalaibleInGame", 200);
        EXPECT_FALSE(p.flush());
        EXPECT_TRUE(p.writesFailing());
        EXPECT_EQ(p.getInt("CoinsAvalaibleInGame"), 200);
        EXPECT_EQ(log.count("Could not save preferences to"), 1) << log.text();
        EXPECT_EQ(storage_test::readStoredRows(p.file()).at("CoinsAvalaibleInGame").text, "100");

        disk.makeRoom();
        p.retryFailedWrites();
        EXPECT_TRUE(p.waitForWriter());
        EXPECT_EQ(log.count("works again"), 1) << log.text();
    }
    SqlitePreferences reopened(folder / "disk");
    EXPECT_EQ(reopened.getInt("CoinsAvalaibleInGame"), 200);
    EXPECT_EQ(reopened.getString("big39").size(), 4096u);
}

}  // namespace
