#include "app/desktop/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "host_fixture.h"

namespace {

std::string lockContents(const TempFolder& folder) {
    std::ifstream file(folder.path() + "/picture_match.lock");
    std::string line;
    std::getline(file, line);
    return line;
}

// A refused copy asks the holder to show itself only when the id in the lock file is a copy of
// this very program: a stale id naming another process now is never signalled.
TEST(InstanceLock, ARefusedCopySignalsOnlyACopyOfItself) {
    TempFolder folder;
    desktop::InstanceLock first(folder.path());
    ASSERT_TRUE(first.held());
    EXPECT_EQ(lockContents(folder), "") << "a headless copy announces nothing";
    first.announceHolder();
    EXPECT_EQ(lockContents(folder), std::to_string(getpid()));

    desktop::InstanceLock second(folder.path());
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(second.askHolderToShow()) << "its own process is never signalled";

    // The pipe closes when the child has become another program (its descriptor closes on exec).
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(started[1]);
    char byte;
    EXPECT_EQ(read(started[0], &byte, 1), 0);
    close(started[0]);
    for (const std::string& contents : {std::to_string(other), std::string("1"), std::string("12abc"),
                                        std::string("99999999999"), std::string("")}) {
        folder.write("picture_match.lock", contents + "\n");
        EXPECT_FALSE(second.askHolderToShow()) << contents;
    }
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other program was signalled";
    kill(other, SIGKILL);
    waitpid(other, &status, 0);
}

}  // namespace
