// One running game per data folder; a crashed game neither blocks the next one
// nor damages what it had stored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StorageTestSupport.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

using engine::SqlitePreferences;
using engine::StoreLockedError;
using storage_test::TempFolder;

// The same text is expected whether the holder is this process or another one.
constexpr const char* kLockedMessage = "another Railwright is running with this data folder";

// Both stores live in one process here, so a lock that only tells processes apart would let the
// second one in.
TEST(SingleWriter, ASecondStoreOnTheFolderIsRefusedUntilTheFirstCloses) {
    TempFolder folder;
    auto first = std::make_unique<SqlitePreferences>(folder.path());
    first->setInt("CoinsAvalaibleInGame", 5);
    try {
        SqlitePreferences second(folder.path());
        FAIL() << "second store opened";
    } catch (const StoreLockedError& e) {
        EXPECT_STREQ(e.what(), kLockedMessage);
    }
    EXPECT_EQ(first->getInt("CoinsAvalaibleInGame"), 5);  // the first store is unaffected
    // Nothing was committed, so the 5 reaches the disk through closing. Closing also frees the
    // folder for the temporary store on the next line.
    first.reset();
    EXPECT_EQ(SqlitePreferences(folder.path()).getInt("CoinsAvalaibleInGame"), 5);
}

// Pipes between a test and the child process playing "the other running game".
struct Channel {
    int up[2];    // child -> parent
    int down[2];  // parent -> child
    // Has to be constructed before fork, so that both processes inherit the same pipes.
    Channel() {
        if (pipe(up) != 0 || pipe(down) != 0) throw std::runtime_error("pipe");
    }
    // Each side closes the ends it does not use. A read reports the end of a pipe only once every
    // copy of its write end is closed, so a leftover copy would make receive() hang after the
    // other side has died.
    void inChild() {
        close(up[0]);
        close(down[1]);
    }
    void inParent() {
        close(up[1]);
        close(down[0]);
    }
    // 0 when the other side closed without sending.
    char receive(int fd) {
        char c = 0;
        return read(fd, &c, 1) == 1 ? c : 0;
    }
    // The negation uses the result of write, which quiets compilers that warn about an ignored
    // result despite a plain cast to void.
    void send(int fd, char c) { (void)!write(fd, &c, 1); }
};

// Gives the exit code for a normal exit and the negated signal number for a killed child, so exit
// code 3 gives 3 and SIGKILL gives -9.
int waitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(SingleWriter, ALockFileThatIsADanglingLinkIsExplained) {
    TempFolder folder;
    std::filesystem::create_symlink(folder / "gone" / "prefs.lock", folder / "prefs.lock");
    try {
        SqlitePreferences store(folder.path());
        FAIL() << "opened on a dangling lock link";
    } catch (const engine::StoreError& e) {
        EXPECT_EQ(std::string(e.what()), "the lock file " + (folder / "prefs.lock").string() + " is a link to " +
                                             (folder / "gone" / "prefs.lock").string() +
                                             ", which does not exist; remove the link and start the game again");
    }
    // The refusal has to come before the database is created, so the folder gains no prefs.sqlite.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite"));
}

TEST(SingleWriter, AnotherProcessIsRefusedAndTheNextRunReadsWhatTheFirstWrote) {
    TempFolder folder;
    Channel channel;
    // The fork comes before the parent opens a store, so the child inherits no lock or database
    // handle from it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        channel.inChild();
        // The exit code carries the child's result to the parent: 0 for success, 2 for a failed
        // flush, 3 for an exception.
        int code = 0;
        try {
            SqlitePreferences p(folder.path());
            p.setInt("CoinsAvalaibleInGame", 777);
            p.setString("UnlockedTrainString", "1100000000");
            if (!p.flush()) code = 2;
            channel.send(channel.up[1], 'r');
            channel.receive(channel.down[0]);  // run until told to quit
        } catch (...) {
            code = 3;
        }
        // Leaves at once, so the child never runs the parent's half of the test or the test
        // framework's own exit work. The store has already been closed by the end of the try
        // block.
        _exit(code);
    }
    channel.inParent();
    // The child sends this only after opening and flushing, so the parent's attempt is sure to
    // meet a held folder. If the child fails earlier, its exit closes the pipe and this reads 0
    // instead of waiting forever.
    ASSERT_EQ(channel.receive(channel.up[0]), 'r');
    try {
        SqlitePreferences second(folder.path());
        ADD_FAILURE() << "opened while another process holds the folder";
    } catch (const StoreLockedError& e) {
        EXPECT_STREQ(e.what(), kLockedMessage);
    }
    channel.send(channel.down[1], 'q');
    // Also waits until the child has closed its store, without which the next open could still be
    // refused.
    EXPECT_EQ(waitExit(pid), 0);

    SqlitePreferences next(folder.path());
    EXPECT_EQ(next.getInt("CoinsAvalaibleInGame"), 777);
    EXPECT_EQ(next.getString("UnlockedTrainString"), "1100000000");
}

TEST(SingleWriter, AKilledRunLosesAtMostItsLastFrameAndFreesTheFolder) {
    TempFolder folder;
    int lastFrameSeen = 0;
    for (int run = 0; run < 8; ++run) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SqlitePreferences p(folder.path());
            // The baseline frame, flushed before the risky one, so after the kill every a key must
            // read at least 1.
            for (int i = 0; i < 50; ++i) p.setInt("a" + std::to_string(i), 1);
            p.flush();
            // The last frame: handed off, then the process dies at a varying moment.
            for (int i = 0; i < 50; ++i) {
                p.setInt("a" + std::to_string(i), 2);
                p.setString("b" + std::to_string(i), std::string(500, 'b'));
            }
            p.commit();
            // Waits 0 to 2100 microseconds over the eight runs, to hit the writer at different
            // points of its work.
            usleep(static_cast<useconds_t>(run * 300));
            // SIGKILL cannot be caught, so no destructor gets to save the rest. Only what was
            // already handed to the system survives.
            raise(SIGKILL);
            _exit(1);
        }
        ASSERT_EQ(waitExit(pid), -SIGKILL);

        SqlitePreferences p(folder.path());  // must not be refused: the kernel freed the lock
        EXPECT_TRUE(folder.entries("prefs.sqlite.corrupt-").empty());
        int twos = 0;
        int bs = 0;
        for (int i = 0; i < 50; ++i) {
            const int a = p.getInt("a" + std::to_string(i));
            ASSERT_TRUE(a == 1 || a == 2) << "run " << run << " key a" << i << " = " << a;
            twos += a == 2;
            bs += p.getString("b" + std::to_string(i)).size() == 500;
        }
        // All of the last frame, or none of it.
        EXPECT_TRUE((twos == 0 && bs == 0) || (twos == 50 && bs == 50)) << "run " << run << ": " << twos << "/" << bs;
        lastFrameSeen += twos == 50;
        // Clears the strings for the next run. If they stayed and that run lost its last frame, it
        // would count 0 twos but 50 strings, which looks like a half-written frame.
        for (int i = 0; i < 50; ++i) p.deleteKey("b" + std::to_string(i));
    }
    // How many runs saved the last frame depends on timing, so the number is recorded and not
    // checked.
    RecordProperty("runs_with_last_frame_saved", lastFrameSeen);
}

}  // namespace
