/*
 * Runs short text scripts through the headless host and judges them by exit status, log lines and
 * pixels of the saved screenshots. A run returns 0 when its script passes, 1 when a step fails or
 * cannot run, and 2 when the script cannot be read. Runs made in a loop get their own scratch
 * folder and log capture, so that files or lines left by one cannot satisfy the checks of another.
 * The banner tests first pin the placement arithmetic to numbers, then use that same function to
 * find the pixels to probe in a real run.
 */
#include <gtest/gtest.h>

#include "app/desktop/ad_banner.h"
#include "app/desktop/host_run.h"
#include "engine/base/log.h"
#include "host_fixture.h"
#include "log_capture.h"

namespace {

using host_test::pixelAt;
using host_test::runScript;

// Allows a difference of 3 in either direction per colour channel, so 217 matches 220 and 216 does
// not. Alpha is ignored, yet the transparent black of an unreadable picture is still far from the
// three colours below.
bool near(const engine::Color4B& a, const engine::Color4B& b) {
    auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

const engine::Color4B kRed(220, 40, 40, 255);
const engine::Color4B kGreen(40, 200, 60, 255);
const engine::Color4B kBanner(250, 220, 60, 255);

TEST(HeadlessRun, TapsTheButtonAndSavesScreenshots) {
    TempFolder scratch;
    LogCapture log;
    // The swipe stays away from the button in the middle, so the tap is what changes it. Waiting
    // for the log line and for node 1/2 confirms that the tap has taken effect before the app is
    // paused and sent to the background.
    int status = runScript(scratch,
                           "wait-scene ButtonScene max 5\n"
                           "screenshot before.png\n"
                           "swipe 100 100 120 100 4\n"
                           "tap 400 240\n"
                           "wait-log \"ButtonScene: button tapped\" max 5\n"
                           "wait-node 1/2 max 5\n"
                           "pause\n"
                           "resume\n"
                           "background\n"
                           "wait-log \"TestApplication: background\" max 2\n"
                           "foreground\n"
                           "screenshot shots/after.png\n");
    EXPECT_EQ(status, 0);
    // The same pixel is read before and after the tap, so the change from red to green comes from
    // the button.
    EXPECT_TRUE(near(pixelAt(scratch.path() + "/before.png", 400, 240), kRed));
    EXPECT_TRUE(near(pixelAt(scratch.path() + "/shots/after.png", 400, 240), kGreen));
    EXPECT_TRUE(log.contains("TestApplication: foreground"));
    // Waits and screenshots count as steps too, which makes twelve script lines twelve steps.
    EXPECT_TRUE(log.contains("Script: all 12 steps passed"));
}

TEST(HeadlessRun, SameSeedGivesTheSameScreenshot) {
    TempFolder scratch;
    const std::string script = "wait 3\nscreenshot shot.png\n";
    auto shotWithSeed = [&](unsigned seed, const std::string& folder) {
        desktop::HostOptions options;
        options.seed = seed;
        // A folder per shot keeps a later run from overwriting the picture of an earlier one.
        options.outDir = scratch.path() + "/" + folder;
        EXPECT_EQ(runScript(scratch, script, options), 0);
        return host_test::fileBytes(options.outDir + "/shot.png");
    };
    std::string first = shotWithSeed(7, "a");
    std::string again = shotWithSeed(7, "b");
    std::string other = shotWithSeed(8, "c");
    // Without this, two unreadable files would compare as equal and the seed check would pass on
    // nothing.
    ASSERT_FALSE(first.empty());
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the raw bytes of
    // two pictures.
    EXPECT_TRUE(first == again) << "two runs with seed 7 differ";
    EXPECT_FALSE(first == other) << "the seed does not reach the scene";
}

TEST(HeadlessRun, AFailingStepEndsTheRunWithAnError) {
    const char* const failing[] = {
        "wait-node 1/2 max 3\n",
        "wait-scene OtherScene max 3\n",
        "wait-log \"never written\" max 3\n",
        "screenshot blocker/inside.png\n",
    };
    for (const char* step : failing) {
        TempFolder scratch;
        scratch.write("blocker", "a file where a folder would be");
        LogCapture log;
        int status = runScript(scratch, std::string("tap 10 10\n") + step + "screenshot after.png\n");
        EXPECT_EQ(status, 1) << step;
        EXPECT_TRUE(log.contains("Script: failed at line 2: ")) << step;
        // pixelAt() gives alpha 0 for a file it cannot read, so this checks that after.png was not
        // written.
        EXPECT_TRUE(pixelAt(scratch.path() + "/after.png", 0, 0).a == 0)
            << "a step after the failure ran: " << step;
    }
    TempFolder scratch;
    // The tap lacks its second coordinate, which is found while reading the script: status 2, not
    // the 1 of a failed step. A script file that does not exist gives 2 as well.
    EXPECT_EQ(runScript(scratch, "tap 1\n"), 2) << "a script that cannot be read";
    desktop::HostOptions missing;
    missing.scriptPath = scratch.path() + "/none.script";
    EXPECT_EQ(desktop::runHeadless(missing, [](int, int) {}), 2);
}

TEST(HeadlessRun, QuitDialogStaysUnlessTheScriptSaysQuit) {
    {
        TempFolder scratch;
        LogCapture log;
        // With no quit-dialog line the answer is "stay", so the steps after the Back key still
        // run.
        EXPECT_EQ(runScript(scratch, "key back\nwait 2\nscreenshot stayed.png\n"), 0);
        EXPECT_TRUE(log.contains("Host: showIsQuitDialog() answered \"stay\""));
    }
    {
        TempFolder scratch;
        LogCapture log;
        // Quitting on the last line is a success. The next block adds one more line, which can no
        // longer run, and the status becomes 1.
        EXPECT_EQ(runScript(scratch, "quit-dialog quit\nkey back\n"), 0);
        EXPECT_TRUE(log.contains("Host: showIsQuitDialog() answered \"quit\""));
        EXPECT_TRUE(log.contains("Script: the app quit at line 2"));
    }
    {
        TempFolder scratch;
        LogCapture log;
        EXPECT_EQ(runScript(scratch, "quit-dialog quit\nkey back\nwait 1\n"), 1)
            << "steps after quitting cannot run";
        EXPECT_TRUE(log.contains("line 3 and after did not run"));
    }
}

TEST(HeadlessRun, HostsQuitQuestionQuitsOnlyWhenTheHouseIsHeldTwoSeconds) {
    // The house at (500, 215), Stay at (300, 215); a swipe from a point to itself holds it.
    const struct {
        const char* steps;
        int status;
        bool quits;
    } cases[] = {
        {"tap 500 215\ntap 400 240\nkey menu\nwait 200\n", 0, false},
        {"swipe 500 215 500 215 110\nwait 200\n", 0, false},
        {"swipe 500 215 700 215 130\nwait 200\n", 0, false},
        {"swipe 500 215 500 215 125\n", 0, true},
        {"swipe 500 215 500 215 125\nwait 1\n", 1, true},
    };
    for (const auto& c : cases) {
        TempFolder scratch;
        LogCapture log;
        EXPECT_EQ(runScript(scratch, std::string("quit-dialog ask\nkey back\n") + c.steps), c.status)
            << c.steps;
        EXPECT_TRUE(log.contains("Host: showIsQuitDialog() shows the host's quit question")) << c.steps;
        EXPECT_EQ(log.contains("Host: the quit question answered \"quit\""), c.quits) << c.steps;
        // The first case taps (400, 240), where the button is, while the question is open.
        EXPECT_FALSE(log.contains("ButtonScene: button tapped"))
            << "the question took every touch: " << c.steps;
    }
    TempFolder scratch;
    LogCapture log;
    // The first Back opens the question and the tap at (300, 215) answers Stay, so the tap at
    // (400, 240) reaches the button again. The next Back reopens the question and the last one
    // closes it, again without quitting.
    EXPECT_EQ(runScript(scratch,
                        "quit-dialog ask\nkey back\ntap 300 215\ntap 400 240\nkey back\nkey back\n"
                        "wait-log \"ButtonScene: button tapped\" max 5\n"),
              0);
    EXPECT_TRUE(log.contains("Host: the quit question answered \"stay\""))
        << "Stay, then Back again, then Back: stay";
}

TEST(HeadlessRun, AFullDiskIsReported) {
    TempFolder scratch;
    LogCapture log;
    // On Linux /dev/full can be opened, but writes to it fail with "no space left", which gives a
    // full disk without filling one.
    EXPECT_EQ(runScript(scratch, "screenshot /dev/full\n"), 1);
    EXPECT_TRUE(log.contains("cannot save the screenshot \"/dev/full\": No space left on device"));
    desktop::HostOptions wav;
    wav.wavPath = "/dev/full";
    // The script itself passes here; the failed sound capture alone turns the status into 1.
    EXPECT_EQ(runScript(scratch, "wait 120\n", wav), 1);
    EXPECT_TRUE(log.contains("Host: cannot write the sound capture \"/dev/full\": No space left on device"));
}

TEST(HeadlessRun, BannerAlignmentFollowsThePlacementBits) {
    const struct {
        int placement;
        int x;
        int y;
    } cases[] = {
        {48, 40, 12},   // top, no horizontal bits: left, after the left margin
        {49, 280, 12},  // top, centred, moved by the left margin
        {53, 480, 12},  // top right
        {83, 40, 430},  // bottom left
    };
    for (const auto& c : cases) {
        // The banner is 320 by 50 on an 800 by 480 surface. Centred gives (800 - 320) / 2 + 40 =
        // 280 and right gives 800 - 320 = 480, where the left margin plays no part; bottom gives
        // 480 - 50 = 430 without the top margin.
        desktop::PixelRect rect = desktop::bannerRect({0, 0, c.placement, 40, 12, 0, 0}, 800, 480);
        EXPECT_EQ(rect.x, c.x) << c.placement;
        EXPECT_EQ(rect.y, c.y) << c.placement;
    }
}

TEST(HeadlessRun, AdSlotIsABannerAtItsPlacementUntilRemoved) {
    const struct {
        int placement;
        host_test::SceneAd ad;
    } cases[] = {
        {51, {51, {10, 20, 0, 0}}},  // top left
        {53, {53, {0, 5, 30, 0}}},   // top right
        {81, {81, {0, 0, 0, 15}}},   // bottom, centred
        {49, {49, {40, 0, 0, 0}}},   // top, centred, pushed right by the left margin
        {48, {48, {40, 12, 0, 0}}},  // top, on the left after the left margin (the play screen's)
        {17, {17, {0, 0, 0, 0}}},    // centre
    };
    desktop::HostOptions slotsShown;
    slotsShown.showAdSlots = true;
    for (const auto& c : cases) {
        TempFolder scratch;
        LogCapture log;
        // One run takes both pictures: the Menu key makes the scene remove its ad between them, so
        // the same pixel can be compared with and without it.
        ASSERT_EQ(
            runScript(scratch, "wait 1\nscreenshot with.png\nkey menu\nwait 1\nscreenshot without.png\n",
                      slotsShown, c.ad),
            0);
        desktop::AdRequest request{
            5, 1, c.placement, c.ad.margins[0], c.ad.margins[1], c.ad.margins[2], c.ad.margins[3]};
        desktop::PixelRect rect = desktop::bannerRect(request, 800, 480);
        EXPECT_EQ(rect.width, 320);
        EXPECT_EQ(rect.height, 50);
        const std::string with = scratch.path() + "/with.png";
        const std::string without = scratch.path() + "/without.png";
        // Probes just inside two opposite corners, then just outside the left and lower edges,
        // which catches a banner that is shifted or too large. With placement 51 the rectangle
        // starts at (10, 20): inside are (12, 22) and (327, 67), outside (7, 22) and (12, 72).
        EXPECT_TRUE(near(pixelAt(with, rect.x + 2, rect.y + 2), kBanner)) << c.placement;
        EXPECT_TRUE(near(pixelAt(with, rect.x + rect.width - 3, rect.y + rect.height - 3), kBanner))
            << c.placement;
        EXPECT_FALSE(near(pixelAt(with, rect.x - 3, rect.y + 2), kBanner)) << c.placement;
        EXPECT_FALSE(near(pixelAt(with, rect.x + 2, rect.y + rect.height + 2), kBanner)) << c.placement;
        EXPECT_FALSE(near(pixelAt(without, rect.x + 2, rect.y + 2), kBanner)) << c.placement;
        EXPECT_TRUE(log.contains("Host: addAd(5, 1, " + std::to_string(c.placement)));
        EXPECT_TRUE(log.contains("Host: destroyAd()"));
    }
    desktop::AdRequest large{0, 0, 53, 0, 0, 0, 0};
    desktop::PixelRect onLarge = desktop::bannerRect(large, 1280, 768);
    // The scale is 768 / 480 = 1.6, and 320 * 1.6 = 512.
    EXPECT_EQ(onLarge.width, 512) << "320 units at the density of a 768-pixel-high surface";
    EXPECT_EQ(onLarge.x, 1280 - 512);
}

TEST(HeadlessRun, AdSlotDrawsNothingUnlessAskedTo) {
    TempFolder scratch;
    LogCapture log;
    ASSERT_EQ(runScript(scratch, "wait 1\nscreenshot with.png\n", {}, {51, {10, 20, 0, 0}}), 0);
    EXPECT_TRUE(log.contains("Host: addAd(5, 1, 51"));
    // (12, 22) lies two pixels inside the banner's corner at (10, 20). The request is logged all
    // the same; only the drawing depends on showAdSlots.
    EXPECT_FALSE(near(pixelAt(scratch.path() + "/with.png", 12, 22), kBanner));
}

}  // namespace
