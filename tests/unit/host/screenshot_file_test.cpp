/*
 * Checks how desktop screenshots are named, saved and given a folder. A tiny picture is saved
 * again and again under one fixed time to force name clashes, and a temporary home with its own
 * environment variables and user-dirs file steers the folder choice. Saving reports through two
 * out-parameters: the path it used on success and a reason on failure.
 */
#include "app/desktop/screenshot_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>

#include "engine/render/sdl_renderer.h"
#include "environment_variable.h"
#include "host_fixture.h"

namespace {

engine::PixelImage smallPicture() {
    engine::PixelImage image;
    image.width = 4;
    image.height = 2;
    // The pixel count must equal width times height, here 4 * 2 = 8.
    image.pixels.assign(8, engine::Color4B(10, 200, 30, 255));
    return image;
}

// F12 held or hit 30 times within a second: 30 new files, and the ones already there stay as
// they were (a parent's earlier pictures, a file of the very same name).
TEST(ScreenshotFile, ThirtyShotsInOneSecondMakeThirtyNewFilesAndChangeNone) {
    TempFolder scratch;
    // A fixed time makes all thirty saves compete for the names of the same second.
    const std::time_t when = 1798000000;
    const std::string folder = scratch.path() + "/Pictures";
    const std::string taken = scratch.write("Pictures/" + desktop::screenshotName(when, 1), "a parent's");
    // With numbers 1 and 3 taken, used names lie both at the start of the sequence and after a
    // gap.
    scratch.write("Pictures/" + desktop::screenshotName(when, 3), "another");
    std::set<std::string> paths;
    for (int i = 0; i < 30; ++i) {
        std::string path, error;
        ASSERT_TRUE(desktop::saveNewScreenshot(smallPicture(), folder, when, path, error)) << error;
        paths.insert(path);
        EXPECT_EQ(host_test::pixelAt(path, 3, 1).g, 200);
    }
    // A set drops repeats, so a size of 30 means thirty different paths.
    EXPECT_EQ(paths.size(), 30u);
    EXPECT_EQ(paths.count(taken), 0u);
    EXPECT_EQ(host_test::fileBytes(taken), "a parent's");
    EXPECT_EQ(host_test::fileBytes(folder + "/" + desktop::screenshotName(when, 3)), "another");
    std::tm local{};
    // The expected stamp is built in local time, so the check holds in whatever time zone the test
    // runs.
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    EXPECT_EQ(desktop::screenshotName(when, 1), std::string("picture-match-") + stamp + ".png");
    EXPECT_EQ(desktop::screenshotName(when, 2), std::string("picture-match-") + stamp + "-2.png");
}

TEST(ScreenshotFile, AFolderThatCannotBeWrittenGivesTheReason) {
    std::string path, error;
    // Folders cannot be created in /proc even by root, so the failure does not depend on who runs
    // the test.
    EXPECT_FALSE(desktop::saveNewScreenshot(smallPicture(), "/proc/no-pictures", 0, path, error));
    EXPECT_FALSE(error.empty());
}

// The pictures folder: the environment's, else the desktop's user-dirs.dirs, else the data folder.
TEST(ScreenshotFile, ThePicturesFolderIsTheUsersElseTheDataFolder) {
    TempFolder home;
    // Both variables point into the temporary home, which keeps the real user's settings out of
    // the lookup.
    EnvironmentVariable homeVariable("HOME", home.path());
    EnvironmentVariable config("XDG_CONFIG_HOME", home.path() + "/.config");
    struct Case {
        const char* environment;
        const char* userDirs;
        std::string expected;
    };
    // A relative path in the environment is passed over in favour of the file. In the file, an
    // entry naming just the home folder and one without its closing quote both fall through to the
    // data folder.
    const Case cases[] = {
        {"/srv/pictures", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/pictures"},
        {"", "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home.path() + "/Bilder"},
        {"relative", "XDG_PICTURES_DIR=\"/mnt/photos\"\n", "/mnt/photos"},
        {"", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/data"},
        {"", "XDG_PICTURES_DIR=\"$HOME/Bilder\n", "/data"},
        {"", "", "/data"},
    };
    for (const Case& c : cases) {
        EnvironmentVariable pictures("XDG_PICTURES_DIR", c.environment);
        home.write(".config/user-dirs.dirs", c.userDirs);
        EXPECT_EQ(desktop::picturesFolder("/data"), c.expected) << c.environment << " " << c.userDirs;
    }
}

}  // namespace
