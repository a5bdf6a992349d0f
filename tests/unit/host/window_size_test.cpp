/*
 * Stores a window size in a folder and reads it back, where a width of 0 stands for no usable
 * size.
 */
#include "app/desktop/window_size.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "host_fixture.h"
#include "log_capture.h"

namespace {

TEST(WindowSize, TheLastSizeIsTheNextLaunchsAndABadOneIsIgnored) {
    TempFolder scratch;
    EXPECT_EQ(desktop::loadWindowSize(scratch.path()).width, 0) << "nothing stored yet";
    desktop::saveWindowSize(scratch.path(), {1366, 700});
    // The trailing slash must lead to the same file.
    desktop::WindowSize loaded = desktop::loadWindowSize(scratch.path() + "/");
    EXPECT_EQ(loaded.width, 1366);
    EXPECT_EQ(loaded.height, 700);

    // Each text replaces the good size stored above, so a width of 0 also shows that the old value
    // is not remembered.
    const char* const unreadable[] = {"", "wide", "0x500", "16384x16384", "800x", "\x01\xff"};
    for (const char* contents : unreadable) {
        scratch.write("window-size", contents);
        EXPECT_EQ(desktop::loadWindowSize(scratch.path()).width, 0) << contents;
    }
}

TEST(WindowSize, AStoreThatCannotBeWrittenIsLogged) {
    LogCapture log;
    // No file can be created directly in /proc, so this write fails whatever rights the test has.
    desktop::saveWindowSize("/proc", {800, 480});
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Host: cannot store the window size in \"/proc/window-size\": ", 0), 0u)
        << lines[0];
}

}  // namespace
