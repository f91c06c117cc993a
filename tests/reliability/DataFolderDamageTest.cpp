// Every file the game keeps in its data folder, damaged in every way a disk, a tool or
// a person can damage it: the game still starts and plays, says once which file it
// set aside and why, and starts from defaults for that file only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "ChildProcess.h"
#include "SavedProgress.h"
#include "TextFile.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using reliability::ChildProcess;

constexpr uid_t kNobody = 65534;

enum class Damage { RandomBytes, Truncated, Emptied, FolderInItsPlace, Unreadable };

const char* nameOf(Damage d) {
    switch (d) {
        case Damage::RandomBytes:
            return "random bytes";
        case Damage::Truncated:
            return "truncated";
        case Damage::Emptied:
            return "emptied";
        case Damage::FolderInItsPlace:
            return "a folder in its place";
        case Damage::Unreadable:
            return "unreadable";
    }
    return "?";
}

void damage(const fs::path& file, Damage how, std::mt19937& rng) {
    const auto size = fs::file_size(file);
    switch (how) {
        case Damage::RandomBytes: {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            for (std::uintmax_t i = 0; i < std::max<std::uintmax_t>(size, 4096); ++i) out.put(static_cast<char>(rng()));
            break;
        }
        case Damage::Truncated:
            fs::resize_file(file, size / 2);
            break;
        case Damage::Emptied:
            fs::resize_file(file, 0);
            break;
        case Damage::FolderInItsPlace:
            fs::remove(file);
            fs::create_directories(file / "inside");
            break;
        case Damage::Unreadable:
            fs::permissions(file, fs::perms::none);
            break;
    }
}

void chownTree(const fs::path& root, uid_t uid) {
    ASSERT_EQ(::chown(root.c_str(), uid, uid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, uid), 0);
}

int pagesShown(const reliability::SavedProgress& saved) { return saved.intValue("LevelIncrementing", 1) - 1; }

struct PlayedFolder {
    fs::path data;
    std::vector<std::string> files;  // what the game left in it
    int pagesChecked = 0;            // result pages safely in the main file
    int pagesAll = 0;                // result pages counting the write-ahead log too
};

class DataFolderDamage : public ::testing::Test {
protected:
    // One clean run, then one killed run after its level, so the write-ahead log and
    // its index are there too.
    static void SetUpTestSuite() {
        scratch_ = new test_support::TempFolder("damage");
        played_.data = scratch_->path() / "played";
        {
            ChildProcess game(reliability::autoplayCommand("1-1", 1, played_.data));
            game.readRemainingLines(300s);
            ASSERT_EQ(game.wait(), 0);
        }
        played_.pagesChecked = pagesShown(reliability::readSavedProgress(played_.data));
        {
            ChildProcess game(reliability::autoplayCommand("1-2", 2, played_.data));
            ASSERT_TRUE(game.readLine(300s).has_value());
            std::this_thread::sleep_for(200ms);
            game.kill();
        }
        for (const auto& entry : fs::directory_iterator(played_.data))
            played_.files.push_back(entry.path().filename().string());
        std::sort(played_.files.begin(), played_.files.end());
        // Read from a copy: opening the played folder would fold its log into the file.
        const fs::path copy = scratch_->path() / "peek";
        fs::copy(played_.data, copy);
        played_.pagesAll = pagesShown(reliability::readSavedProgress(copy));
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }

    static inline test_support::TempFolder* scratch_ = nullptr;
    static inline PlayedFolder played_;
};

TEST_F(DataFolderDamage, TheGameLeavesItsFilesWhereTheSweepExpectsThem) {
    for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "prefs.lock"})
        EXPECT_NE(std::find(played_.files.begin(), played_.files.end(), file), played_.files.end()) << file;
    EXPECT_GT(played_.pagesAll, played_.pagesChecked) << "the killed run left its level in the log";
}

TEST_F(DataFolderDamage, EveryFileDamagedEveryWayStillPlaysFromWhatIsLeft) {
    std::mt19937 rng(7);
    int caseNo = 0;
    for (const std::string& file : played_.files) {
        for (Damage how :
             {Damage::RandomBytes, Damage::Truncated, Damage::Emptied, Damage::FolderInItsPlace, Damage::Unreadable}) {
            const std::string what = file + ", " + nameOf(how);
            SCOPED_TRACE(what);
            const fs::path data = scratch_->path() / ("case-" + std::to_string(++caseNo));
            const fs::path log = scratch_->path() / ("case-" + std::to_string(caseNo) + ".log");
            fs::copy(played_.data, data);
            damage(data / file, how, rng);
            std::optional<uid_t> runAs;
            // Root reads any file whatever its permissions, so as root the game runs as
            // nobody, on a folder that nobody owns.
            if (how == Damage::Unreadable && ::geteuid() == 0) {
                chownTree(data, kNobody);
                runAs = kNobody;
            }
            ChildProcess game(reliability::autoplayCommand("1-1", 3, data), log, runAs);
            const auto lines = game.readRemainingLines(300s);
            const int status = game.wait();
            const std::string text = reliability::readText(log);
            // A store file that is only unreadable holds what it held: the game says so
            // and stops, and the file stays where it is.
            if (how == Damage::Unreadable && file.rfind("prefs.sqlite", 0) == 0) {
                EXPECT_EQ(status, 1) << text;
                EXPECT_NE(
                    text.find("cannot open the preferences file " + (data / file).string() + ": permission denied"),
                    std::string::npos)
                    << text;
                EXPECT_EQ(reliability::setAsideCount(data), 0) << text;
                EXPECT_TRUE(fs::exists(data / file));
                fs::remove_all(data);
                continue;
            }
            EXPECT_EQ(status, 0) << text;
            EXPECT_EQ(lines.size(), 2u) << text;
            if (!lines.empty()) {
                EXPECT_EQ(nlohmann::json::parse(lines[0], nullptr, false).value("result", ""), "complete") << lines[0];
            }

            // Said once, naming the file, when a file was set aside.
            const int asides = reliability::setAsideCount(data);
            EXPECT_LE(asides, 3) << "a file and its two companions at most";
            EXPECT_EQ(reliability::occurrences(text, "moved aside"), asides > 0 ? 1 : 0) << text;
            if (asides > 0) {
                EXPECT_NE(text.find((data / file).string()), std::string::npos) << text;
            }

            // What the damaged file held may be gone; what the others held is not.
            const auto saved = reliability::readSavedProgress(data);
            EXPECT_TRUE(saved.opened) << saved.error;
            EXPECT_EQ(saved.integrity, "ok");
            const int floor = file == "prefs.sqlite"       ? 0
                              : file == "prefs.sqlite-wal" ? played_.pagesChecked
                                                           : played_.pagesAll;
            EXPECT_GE(pagesShown(saved), floor + 1) << text;
            fs::remove_all(data);
        }
    }
}

}  // namespace
