/*
 * Checks the script parser, the script file loader and the command line parser with good and bad
 * input. They return an error text beside the parsed value, and an empty text means success, so a
 * test looks at the text before it uses the value. Scripts come first as text in memory and then
 * as files, and both ways end in the same ParsedScript. The option tests only hand over argument
 * lists; no window is opened.
 */
#include "app/host_common/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/desktop/host_options.h"
#include "host_fixture.h"

namespace {

using desktop::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptFormat, ReadsEveryStep) {
    desktop::ParsedScript parsed = desktop::parseScript(
        "# a comment\n"
        "\n"
        "tap 400 240.5\n"
        "swipe 10 20 30 40\n"
        "swipe 10 20 30 40 3\n"
        "key back\n"
        "key menu\n"
        "pause\n"
        "resume\n"
        "background\n"
        "foreground\n"
        "wait 12\n"
        "wait-node 3/-1/12 max 30\n"
        "wait-scene GameScene\n"
        "wait-log \"Host: addAd(\\\"x\\\" y\" max 5\n"
        "screenshot shots/one.png\n"
        "quit-dialog quit\n"
        "  quit-dialog stay  \r\n");
    ASSERT_EQ(parsed.error, "");
    const std::vector<ScriptStep>& steps = parsed.script.steps;
    ASSERT_EQ(steps.size(), 16u);
    EXPECT_EQ(steps[0].kind, Kind::Tap);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_FLOAT_EQ(steps[0].y1, 240.5f);
    EXPECT_EQ(steps[1].frames, desktop::kDefaultSwipeFrames);
    EXPECT_EQ(steps[2].frames, 3);
    EXPECT_FLOAT_EQ(steps[2].y2, 40);
    // One flag serves two kinds of step: true is back for key and quit for quit-dialog, false is
    // menu and stay.
    EXPECT_TRUE(steps[3].flag);
    EXPECT_FALSE(steps[4].flag);
    EXPECT_EQ(steps[5].kind, Kind::HostPause);
    EXPECT_EQ(steps[6].kind, Kind::HostResume);
    EXPECT_EQ(steps[7].kind, Kind::Background);
    EXPECT_EQ(steps[8].kind, Kind::Foreground);
    EXPECT_EQ(steps[9].frames, 12);
    // Tags are split at the slashes and may be negative. A wait without max, like the wait-scene
    // below, gets kDefaultWaitCap.
    EXPECT_EQ(steps[10].tags, (std::vector<int>{3, -1, 12}));
    EXPECT_EQ(steps[10].frames, 30);
    EXPECT_EQ(steps[11].text, "GameScene");
    EXPECT_EQ(steps[11].frames, desktop::kDefaultWaitCap);
    // The outer quotes are gone and an escaped quote inside has become a plain one; only the
    // unescaped quote ends the text, so max can follow it.
    EXPECT_EQ(steps[12].text, "Host: addAd(\"x\" y");
    EXPECT_EQ(steps[12].frames, 5);
    EXPECT_EQ(steps[13].text, "shots/one.png");
    EXPECT_TRUE(steps[14].flag);
    EXPECT_FALSE(steps[15].flag);
    // The source is kept without the blanks around it and without the carriage return of a CRLF
    // line end.
    EXPECT_EQ(steps[15].source, "quit-dialog stay");
}

// One bad line fails the whole script, and the error gives its number, counted from 1. Frame
// counts run from 1 to 10000000, so 0, -3 and 10000001 are refused. In an unknown step's name,
// control bytes and bytes that are not UTF-8 appear as \x escapes, while valid UTF-8 stays as it
// is.
TEST(ScriptFormat, NamesTheFirstBadLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap 1\n", "line 1: tap wants X Y"},
        {"wait 1\ntap x 2\n", "line 2: tap wants X Y"},
        {"tap 1 nan\n", "line 1: tap wants X Y"},
        {"swipe 1 2 3\n", "line 1: swipe wants"},
        {"swipe 1 2 3 4 0\n", "line 1: swipe wants"},
        {"key home\n", "line 1: key wants back or menu"},
        {"wait 0\n", "line 1: wait wants"},
        {"wait -3\n", "line 1: wait wants"},
        {"wait-node 3//4\n", "line 1: wait-node wants tags"},
        {"wait-node 3/\n", "line 1: wait-node wants tags"},
        {"wait-node 3 max\n", "line 1: wait-node wants"},
        {"wait-log \"open\n", "line 1: a quoted text is not closed"},
        {"wait-log \"\"\n", "line 1: wait-log wants"},
        {"wait-scene A max 0\n", "line 1: wait-scene wants"},
        {"pause now\n", "line 1: pause takes no arguments"},
        {"quit-dialog maybe\n", "line 1: quit-dialog wants stay, quit or ask"},
        {"wait 10000001\n", "line 1: wait wants a number of frames (1 to 10000000)"},
        {"swipe 1 2 3 4 10000001\n", "line 1: swipe wants X1 Y1 X2 Y2 [FRAMES], FRAMES (1 to 10000000)"},
        {"wait-log \"x\" max 10000001\n",
         "line 1: wait-log wants \"TEXT\" [max FRAMES], FRAMES (1 to 10000000)"},
        {"ju\x01mp\xff\xfe 3\n", "line 1: unknown step \"ju\\x01mp\\xFF\\xFE\""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFwait 1\n", "line 1: unknown step \"\xEF\xBB\xBFwait\""},
        {"jump 3\n", "line 1: unknown step \"jump\""},
        {"# nothing\n\n", "the script has no steps"},
    };
    for (const auto& c : cases) {
        desktop::ParsedScript parsed = desktop::parseScript(c.script);
        // rfind from position 0 can match only at the start, so the table may give just the
        // beginning of a message.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.script << " gave \"" << parsed.error << "\"";
    }
}

// One leading mark is dropped. A second one would become part of the step's name, as in the table
// above.
TEST(ScriptFormat, SkipsAByteOrderMark) {
    desktop::ParsedScript parsed = desktop::parseScript("\xEF\xBB\xBFwait 2\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.script.steps.size(), 1u);
    EXPECT_EQ(parsed.script.steps[0].frames, 2);
}

// Opening a fifo that has no writer can block and /dev/zero has no end, so the kind of file has to
// be settled before its contents are read.
TEST(ScriptFile, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    TempFolder scratch;
    const std::string fifo = scratch.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = scratch.write("large.script", std::string(1024 * 1024 + 1, '#'));
    // The '#' run is 1048569 bytes and "\nwait 1" adds 7, which makes 1048576, exactly the limit.
    // The run counts as a comment, so the file also parses. The large one is a single byte over.
    const std::string fits = scratch.write("fits.script", std::string(1024 * 1024 - 7, '#') + "\nwait 1");
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {"/dev/zero", "the script \"/dev/zero\" is not a regular file"},
        {fifo, "the script \"" + fifo + "\" is not a regular file"},
        {scratch.path(), "the script \"" + scratch.path() + "\" is not a regular file"},
        {large, "the script \"" + large + "\" is larger than 1048576 bytes (1 MiB)"},
        {scratch.path() + "/none", "cannot read the script \"" + scratch.path() + "/none\": No such file"},
        {fits, ""},
    };
    for (const auto& c : cases) {
        desktop::ParsedScript parsed = desktop::loadScript(c.path);
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << c.path;
        // An empty expected text is a prefix of any error, so the success of the last file is
        // checked here.
        EXPECT_EQ(parsed.error.empty(), c.error.empty()) << c.path;
    }
}

TEST(HostOptions, ReadsTheCommandLine) {
    desktop::ParsedOptions parsed =
        desktop::parseOptions({"--headless", "run.script", "--size", "1024x600", "--seed", "42", "--date",
                               "2026-03-01T08:30:00", "--data", "d", "--out", "o", "--wav", "w.wav",
                               "--log-touches", "--outline-redraws", "--check-redraws-every", "4"});
    ASSERT_EQ(parsed.error, "");
    const desktop::HostOptions& options = parsed.options;
    EXPECT_TRUE(options.headless());
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.seed, 42u);
    ASSERT_TRUE(options.date);
    // The date on the command line is local time, so localtime_r gives its parts back in whatever
    // time zone the test runs.
    tm date{};
    localtime_r(&*options.date, &date);
    EXPECT_EQ(date.tm_year + 1900, 2026);
    EXPECT_EQ(date.tm_mon + 1, 3);
    EXPECT_EQ(date.tm_mday, 1);
    EXPECT_EQ(date.tm_hour, 8);
    EXPECT_EQ(date.tm_min, 30);
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_TRUE(options.logTouches);
    EXPECT_TRUE(options.outlineRedraws);
    EXPECT_EQ(options.checkRedrawsEvery, 4);

    // No arguments at all is a valid call and means a window of 1280 x 768. sizeGiven tells that
    // default from a size that was asked for.
    desktop::ParsedOptions window = desktop::parseOptions({});
    EXPECT_EQ(window.error, "");
    EXPECT_FALSE(window.options.headless());
    EXPECT_EQ(window.options.width, 1280);
    EXPECT_EQ(window.options.height, 768);
    EXPECT_FALSE(window.options.sizeGiven);
    EXPECT_FALSE(window.options.fullscreen);
    EXPECT_FALSE(window.options.showAdSlots);

    desktop::ParsedOptions full =
        desktop::parseOptions({"--fullscreen", "--show-ad-slots", "--size", "8192x8192"});
    EXPECT_EQ(full.error, "");
    EXPECT_TRUE(full.options.fullscreen);
    EXPECT_TRUE(full.options.showAdSlots);
    EXPECT_TRUE(full.options.sizeGiven);
    EXPECT_EQ(full.options.width, 8192);

    EXPECT_EQ(desktop::parseOptions({"--size", "16384x16384"}).error,
              "--size wants WxH in pixels (1 to 8192 each), not \"16384x16384\"")
        << "a frame picture no driver holds is refused before anything opens";
}

// A seed is an unsigned 32-bit number, and 4294967296 is one above the largest. A date must exist
// in the calendar, with a four-digit year and a T before the time. --seed, --date and --wav are
// refused without --headless, and --fullscreen is refused with it.
TEST(HostOptions, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "1280"},
        {"--size", "0x768"},
        {"--size", "1280x768x2"},
        {"--size", "-5x768"},
        {"--size", "99999x768"},
        {"--size"},
        {"--headless", "s", "--seed", "-1"},
        {"--headless", "s", "--seed", "4294967296"},
        {"--headless", "s", "--date", "2026-02-30"},
        {"--headless", "s", "--date", "2026-13-01"},
        {"--headless", "s", "--date", "26-01-01"},
        {"--headless", "s", "--date", "2026-01-01 08:00:00"},
        {"--seed", "3"},
        {"--date", "2026-01-01"},
        {"--wav", "a.wav"},
        {"--headless", "s", "--fullscreen"},
    };
    for (const auto& arguments : cases) {
        std::string joined;
        for (const std::string& a : arguments) joined += a + " ";
        EXPECT_NE(desktop::parseOptions(arguments).error, "") << joined;
    }
}

}  // namespace
