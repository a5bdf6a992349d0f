/*
 * Tests the integer settings store against real SQLite files in temporary folders: values must
 * read back, survive a restart or a kill, and come through a damaged or locked file. The fixture
 * points the shared store at a new path before each test, and setting the same path again stands
 * for a restart. Two tests fork a child that writes, and the parent then reads the file the child
 * left behind. Log lines are captured because their number is part of what is expected.
 */
#include "engine/store/user_default.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace engine;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.path() + "/settings.sqlite";
        store()->setFilePath(path);
        // Cleared last, so that anything logged while the shared store switches files does not
        // count in the tests that compare the number of lines.
        log.clear();
    }
    void TearDown() override {
        releaseLock();
        // The store is shared by all tests, so it must let go of this path before the temporary
        // folder is destroyed with the fixture.
        store()->setFilePath("");
    }
    static UserDefault* store() { return UserDefault::shared(); }
    // Opens the file afresh, as a new process would.
    void reopen() { store()->setFilePath(path); }
    // Another connection holds the file's exclusive lock, as another process would, until
    // releaseLock() or the end of the test.
    bool lockFromElsewhere() {
        // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
        // statement that touches the file.
        return sqlite3_open(path.c_str(), &other) == SQLITE_OK &&
               sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    void releaseLock() {
        // Lets the call be repeated: some tests release the lock themselves and TearDown() comes
        // here again.
        if (!other) return;
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }

    // Runs `body` in a child process that ends without any clean-up of its own.
    template <class Body>
    pid_t inChild(Body body) {
        // An SQLite connection must not be carried across fork(), so parent and child each open
        // their own afterwards.
        store()->setFilePath(path);  // nothing open while forking
        pid_t pid = fork();
        if (pid == 0) {
            body();
            // _exit() skips static destructors and exit handlers, so the child neither runs the
            // rest of the test program nor writes out values that were not flushed.
            _exit(0);
        }
        return pid;
    }

    TempFolder folder;
    std::string path;
    LogCapture log;
    // Null while no lock is held, which is what releaseLock() goes by.
    sqlite3* other = nullptr;
};

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, so a non-empty
// result also proves that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(Settings, AMissingFileStartsEmptyAndValuesReadBackAtOnce) {
    EXPECT_EQ(store()->getIntegerForKey("_level_1_status_", 7), 7);
    store()->setIntegerForKey("_level_1_status_", 3);
    store()->setIntegerForKey("game_ad_zh", -2);
    EXPECT_EQ(store()->getIntegerForKey("_level_1_status_", 7), 3);
    EXPECT_EQ(store()->getIntegerForKey("game_ad_zh", 0), -2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Settings, FlushedValuesSurviveARestartOfTheProcessAndUnflushedOnesDoNot) {
    pid_t child = inChild([] {
        store()->setIntegerForKey("_level_1_status_", 3);
        // Pasted into a statement as it stands, this key would end the SQL string early; it must
        // come back as an ordinary key.
        store()->setIntegerForKey("key with 'quotes'; DROP TABLE settings", 11);
        store()->flush();
        // Overwrites a row that the first flush has already stored, so reading 2 later shows that
        // a flush updates existing keys.
        store()->setIntegerForKey("_level_1_status_", 2);
        store()->setIntegerForKey("_level_2_status_", 1);
        store()->flush();
        store()->setIntegerForKey("_level_3_status_", 9);  // never flushed
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    // The child's memory is gone and the parent never saw its values, so what is read from here on
    // comes from the file.
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("_level_1_status_", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("_level_2_status_", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("key with 'quotes'; DROP TABLE settings", 0), 11);
    EXPECT_EQ(store()->getIntegerForKey("_level_3_status_", -1), -1);
}

TEST_F(Settings, AProcessKilledDuringAStreamOfFlushesLeavesTheLastCommittedFlush) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = inChild([&] {
        // With its own copy of the read end closed, the child's write fails once the parent is
        // gone, instead of blocking on a full pipe.
        close(pipeFds[0]);
        for (int i = 1;; ++i) {
            store()->setIntegerForKey("counter", i);
            // Changes together with the counter in each round, so a flush stored only by half
            // would show as two numbers that do not cancel out.
            store()->setIntegerForKey("mirror", -i);
            store()->flush();
            // Sent only after flush() has returned, so each number the parent reads stands for a
            // finished commit. A write this small is atomic on a pipe, so the kill cannot leave
            // half a number.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    });
    // If the parent kept a write end open, the reading loop after the kill would never see the end
    // of the pipe and would hang.
    close(pipeFds[1]);
    // A failed ASSERT leaves the test at once while the child would loop on, so the destructor
    // ends and reaps it. The check for a positive pid also keeps the -1 of a failed fork() away
    // from kill(), where it would address every process that may be signalled.
    struct KillOnFailure {
        pid_t pid;
        ~KillOnFailure() {
            if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
        }
    } guard{child};
    int committed = 0;
    while (committed < 150)
        ASSERT_EQ(read(pipeFds[0], &committed, sizeof committed), (ssize_t)sizeof committed);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child has been reaped and its number may be reused, so the guard must not signal it any
    // more.
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status));
    // Numbers still waiting in the pipe were committed too. If the loop above stopped at 150 and
    // the pipe still holds 151 and 152, last becomes 152 and the file must hold 152, or 153 if the
    // kill fell between a commit and its report.
    int last = committed;
    while (read(pipeFds[0], &committed, sizeof committed) == (ssize_t)sizeof committed) last = committed;
    close(pipeFds[0]);

    reopen();
    int counter = store()->getIntegerForKey("counter", 0);
    EXPECT_GE(counter, last) << "a commit that was reported is never lost";
    EXPECT_LE(counter, last + 1) << "at most the flush that was under way when the kill came";
    EXPECT_EQ(store()->getIntegerForKey("mirror", 0), -counter) << "one flush is one transaction";
    EXPECT_TRUE(log.lines().empty()) << "the file is readable";
}

TEST_F(Settings, AnUnreadableFileIsMovedAsideWithOneLogLineAndTheGameStartsEmpty) {
    // The length is given because the sixteenth byte of the SQLite header text is a zero, at which
    // the one-argument constructor would stop.
    std::string header("SQLite format 3\0", 16);
    struct Case {
        const char* name;
        std::string content;
    };
    // The first content has no SQLite header at all. The second begins with the right 16 bytes and
    // is damaged behind them, so looking at the header alone would not find it out.
    for (const Case& c :
         {Case{"text", std::string(3000, 'x')},
          Case{"damaged database", header + std::string(4080, '\x7f') + std::string(4096, '\x13')}}) {
        TempFolder caseFolder;
        path = caseFolder.path() + "/settings.sqlite";
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the store opens it.
        std::ofstream(path, std::ios::binary) << c.content;
        log.clear();
        reopen();

        EXPECT_EQ(store()->getIntegerForKey("_level_1_status_", 5), 5) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find("UserDefault: unreadable settings file"), std::string::npos)
            << log.lines()[0];
        std::vector<std::string> aside = caseFolder.filesStartingWith("settings.sqlite.corrupt");
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(readFile(caseFolder.path() + "/" + aside[0]), c.content) << "kept for a maintainer";

        // After the move the original name is free for a new file, and the reopen must read it
        // without a second log line.
        store()->setIntegerForKey("_level_1_status_", 1);
        store()->flush();
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("_level_1_status_", 5), 1) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        // The folder of this case is removed at the end of the pass, so the store must leave it
        // first.
        store()->setFilePath("");
    }
}

TEST_F(Settings, AFileLockedByAnotherProcessIsLeftAloneAndReadLater) {
    store()->setIntegerForKey("_level_4_status_", 2);
    store()->flush();
    ASSERT_TRUE(lockFromElsewhere());

    reopen();
    // The file holds 2, but while it is locked the caller gets its default.
    EXPECT_EQ(store()->getIntegerForKey("_level_4_status_", 0), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("UserDefault: cannot open settings file"), std::string::npos)
        << log.lines()[0];
    EXPECT_TRUE(folder.filesStartingWith("settings.sqlite.corrupt").empty())
        << "a healthy file is never moved";

    releaseLock();
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("_level_4_status_", 0), 2);
}

TEST_F(Settings, AFileLockedAtLaunchIsOpenedAtALaterFlushAndKeepsTheSessionsValues) {
    store()->setIntegerForKey("_level_1_status_", 1);
    store()->setIntegerForKey("_level_4_status_", 2);
    store()->flush();
    ASSERT_TRUE(lockFromElsewhere());

    reopen();
    store()->setIntegerForKey("_level_1_status_", 3);  // a win while the file is locked
    // This flush cannot reach the file; the 3 has to stay in memory until a later one can.
    store()->flush();
    EXPECT_EQ(log.lines().size(), 1u) << "one line for the locked file, none for the flush";
    releaseLock();

    store()->setIntegerForKey("_level_2_status_", 0);
    store()->flush();
    store()->setIntegerForKey("_level_2_status_", 1);
    store()->flush();
    // The failed open and the late open give one line each, and the second flush after the release
    // adds none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("opened at a later try"), std::string::npos) << log.lines()[1];
    EXPECT_EQ(store()->getIntegerForKey("_level_4_status_", 0), 2) << "the file's values are read";

    reopen();
    EXPECT_EQ(store()->getIntegerForKey("_level_1_status_", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("_level_2_status_", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("_level_4_status_", 0), 2);
}

TEST_F(Settings, AtALateOpenKeysWithAMergeRuleTakeTheRulesValue) {
    store()->setIntegerForKey("best", 3);
    store()->setIntegerForKey("plain", 3);
    store()->flush();
    // Called as best(3, 1), the rule gives 3, the larger value; as plain(3, 1), it gives 1, the
    // session's.
    store()->setMergeRule([](const std::string& key, int fileValue, int sessionValue) {
        return key == "best" ? std::max(fileValue, sessionValue) : sessionValue;
    });
    ASSERT_TRUE(lockFromElsewhere());

    reopen();
    store()->setIntegerForKey("best", 1);  // the session saw none of the file's values
    store()->setIntegerForKey("plain", 1);
    store()->setIntegerForKey("new", 5);
    store()->flush();
    releaseLock();
    store()->setIntegerForKey("other", 0);
    // The first flush after the release opens the file and merges, so the merged values can be
    // read even before the next reopen.
    store()->flush();
    EXPECT_EQ(store()->getIntegerForKey("best", 0), 3) << "the file's better value";
    EXPECT_EQ(store()->getIntegerForKey("plain", 0), 1) << "other keys: the session's value";

    reopen();
    // The store outlives this test, so the rule is taken out. The values read below no longer
    // depend on it and show what was written to the file.
    store()->setMergeRule(nullptr);
    EXPECT_EQ(store()->getIntegerForKey("best", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("plain", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("new", 0), 5) << "a key only the session has";
}

TEST_F(Settings, TheDefaultFileLivesInTheWritableFolder) {
    store()->setFilePath("");
    std::string expected = folder.path() + "/data/settings.sqlite";
    Platform::setWritablePath(folder.path() + "/data");
    EXPECT_EQ(store()->getFilePath(), expected);
    store()->setIntegerForKey("a", 1);
    store()->flush();
    // The test body makes no data folder, so a file with content also shows that the folder is
    // created on the way.
    EXPECT_FALSE(readFile(expected).empty());
    Platform::setWritablePath("");
}
