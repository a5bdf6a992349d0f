/*
 * Checks the small helpers of the framework: text splitting, parsing, replacing and formatting,
 * dates with a clock that can be fixed, file copying, and an SQLite wrapper. The text tests run
 * tables of inputs, while the file and database tests work on real files in temporary folders. The
 * fake host's sdcard field decides where external files go. The fixed time and the writable path
 * are global, so the tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "test_support.h"
#include "xxx/frame/util/date_util.h"
#include "xxx/frame/util/file_util.h"
#include "xxx/frame/util/sqlite.h"
#include "xxx/frame/util/string_util.h"

using framework_test::FakeHost;
using xxx::StringUtil;

TEST(StringUtil, SplitDropsEmptyPieces) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> pieces;
    };
    // Each character of the delimiter text separates on its own, so "1, 2;3" with ",;" gives three
    // pieces. Spaces are kept, as " 2" shows, and text made of separators alone gives an empty
    // list.
    const Case cases[] = {
        {"a|b|", "|", {"a", "b"}}, {"100,,200,", ",", {"100", "200"}},
        {",,x", ",", {"x"}},       {"", ",", {}},
        {",,,", ",", {}},          {"1, 2;3", ",;", {"1", " 2", "3"}},
        {"whole", ",", {"whole"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::split(c.text, c.delimiters), c.pieces) << c.text;
}

TEST(StringUtil, ParsesLikeTheCLibrary) {
    struct IntCase {
        const char* text;
        int value;
    };
    // Leading white space is skipped and reading stops at the first character that does not fit,
    // so " 12ab" gives 12 and "4.9" gives 4. Text without a leading number gives 0, which cannot
    // be told apart from a real zero.
    const IntCase ints[] = {{" 12ab", 12}, {"abc", 0},     {"-7", -7}, {"+3", 3},
                            {"", 0},       {"\t 42 ", 42}, {"4.9", 4}};
    for (const IntCase& c : ints) EXPECT_EQ(StringUtil::parseInt(c.text), c.value) << c.text;
    // A minus sign is accepted and wraps round to the largest unsigned value, as strtoul does.
    EXPECT_EQ(StringUtil::parseUnsignedInt("-1"), static_cast<unsigned>(-1));

    struct FloatCase {
        const char* text;
        double value;
    };
    const FloatCase floats[] = {{"2.5e1", 25}, {" 0.5", 0.5}, {"x", 0}, {"-1.25kg", -1.25}, {"", 0}};
    for (const FloatCase& c : floats) {
        EXPECT_FLOAT_EQ(StringUtil::parseFloat(c.text), static_cast<float>(c.value)) << c.text;
        EXPECT_DOUBLE_EQ(StringUtil::parseDouble(c.text), c.value) << c.text;
    }
}

TEST(StringUtil, ReplacesTheFirstOccurrenceOnly) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // In "aaa" the first "aa" becomes "b" and the remaining "a" stays, which gives "ba". An empty
    // search text changes nothing, although std::string::find would report a match at position 0.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b-c"},
        {"abc", "x", "y", "abc"},
        {"_level_%d_status_", "%d", "12", "_level_12_status_"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::replace(c.text, c.from, c.to), c.result) << c.text;
}

TEST(StringUtil, ValueOfWritesLikeATextStream) {
    EXPECT_EQ(StringUtil::valueOf(7), "7");
    EXPECT_EQ(StringUtil::valueOf(-120), "-120");
    EXPECT_EQ(StringUtil::valueOf(0.25f), "0.25");
    EXPECT_EQ(StringUtil::valueOf(0.5f), "0.5");
    EXPECT_EQ(StringUtil::valueOf(100.0f), "100");
    // A stream writes six significant digits by default, so a larger number is rounded and changes
    // to exponent form.
    EXPECT_EQ(StringUtil::valueOf(1234567.0f), "1.23457e+06");
}

TEST(DateUtil, FormatTime) {
    tm day{};
    // tm counts years from 1900 and months from 0, so month 2 is March and the formatted text has
    // 03.
    day.tm_year = 2024 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 5;
    EXPECT_EQ(xxx::DateUtil::formatTime("%Y%m%d", &day), "20240305");
    EXPECT_EQ(xxx::DateUtil::formatTime("%Y", &day), "2024");
    EXPECT_EQ(xxx::DateUtil::formatTime("", &day), "");
    // 63 characters fit, 64 do not.
    EXPECT_EQ(xxx::DateUtil::formatTime(std::string(63, 'a').c_str(), &day), std::string(63, 'a'));
    // The closing zero needs a place as well, and a result that does not fit comes back empty, not
    // cut short.
    EXPECT_EQ(xxx::DateUtil::formatTime(std::string(64, 'a').c_str(), &day), "");
}

TEST(DateUtil, AFixedMomentHoldsUntilTheRealClockIsBack) {
    tm wanted{};
    wanted.tm_year = 2031 - 1900;
    wanted.tm_mon = 6;
    wanted.tm_mday = 14;
    wanted.tm_hour = 12;
    // Lets mktime work out whether daylight saving applies on that day. Noon also keeps the date
    // clear of a change of day if the hour shifts.
    wanted.tm_isdst = -1;
    time_t fixed = mktime(&wanted);
    xxx::DateUtil::setFixedTime(fixed);
    EXPECT_EQ(xxx::DateUtil::getCurrentTime(), static_cast<int>(fixed));
    EXPECT_EQ(xxx::DateUtil::formatTime("%Y%m%d", xxx::DateUtil::getCurrentDate()), "20310714");
    // Zero switches back to the real clock. Without it the fixed moment would leak into the tests
    // that follow.
    xxx::DateUtil::setFixedTime(0);
    EXPECT_LE(std::abs(xxx::DateUtil::getCurrentTime() - static_cast<int>(time(nullptr))), 2);
}

TEST(DateUtil, CurrentTimeAndDateAgree) {
    time_t before = time(nullptr);
    int now = xxx::DateUtil::getCurrentTime();
    EXPECT_GE(now, static_cast<int>(before));
    EXPECT_LE(now, static_cast<int>(before) + 2);
    tm* date = xxx::DateUtil::getCurrentDate();
    ASSERT_NE(date, nullptr);
    EXPECT_GE(date->tm_year + 1900, 2024);
}

class FileUtilTest : public ::testing::Test {
protected:
    // The closing slash is part of the path, and getWriteablePath() is expected to return it
    // unchanged.
    void SetUp() override { engine::Platform::setWritablePath(app.path() + "/"); }
    void TearDown() override { engine::Platform::setWritablePath(""); }
    TempFolder app;
    TempFolder card;
    FakeHost host;
};

TEST_F(FileUtilTest, ExternalStorageFallsBackToTheAppFolder) {
    EXPECT_EQ(xxx::FileUtil::getWriteablePath(false), app.path() + "/");
    // An empty answer from the host means that there is no card, so even a request for external
    // storage gets the app folder.
    host.sdcard = "";
    EXPECT_EQ(xxx::FileUtil::getWriteablePath(true), app.path() + "/");
    host.sdcard = card.path() + "/";
    EXPECT_EQ(xxx::FileUtil::getWriteablePath(true), card.path() + "/");
}

TEST_F(FileUtilTest, CopyWritesAndReplacesRmReportsMissing) {
    host.sdcard = card.path() + "/";
    const unsigned char bytes[] = {1, 2, 3, 0, 5};
    ASSERT_TRUE(xxx::FileUtil::copy(bytes, sizeof bytes, "data.bin", true));
    EXPECT_TRUE(xxx::FileUtil::isExistSDCard("data.bin"));
    // The same name is looked up in the app folder, which shows that the file went to the card
    // alone.
    EXPECT_FALSE(xxx::FileUtil::isExistApp("data.bin"));
    // One byte over a file of five: the read buffer has room for eight, so a count of 1 proves
    // that the old content was cut off and not just overwritten at the start.
    const unsigned char shorter[] = {9};
    ASSERT_TRUE(xxx::FileUtil::copy(shorter, sizeof shorter, "data.bin", true));
    FILE* file = fopen((card.path() + "/data.bin").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char read[8];
    size_t count = fread(read, 1, sizeof read, file);
    fclose(file);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(read[0], 9);

    EXPECT_TRUE(xxx::FileUtil::rm(card.path() + "/data.bin"));
    EXPECT_FALSE(xxx::FileUtil::rm(card.path() + "/data.bin"));
    // The folders in the name do not exist, and copy() reports failure instead of creating them.
    EXPECT_FALSE(xxx::FileUtil::copy(bytes, sizeof bytes, "no/such/folder/f", false));
}

TEST_F(FileUtilTest, CopyOfAnAssetUnscramblesIt) {
    std::string scrambled = "hello";
    for (char& c : scrambled) c = static_cast<char>(c ^ engine::FileUtils::scrambleKey());
    // The x at the end of the name marks the asset as scrambled; the copy must hold the plain
    // text.
    std::string asset = app.write("assets/greeting.txtx", scrambled);
    ASSERT_TRUE(xxx::FileUtil::copy(asset, "greeting.txt", false));
    FILE* file = fopen((app.path() + "/greeting.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Filled with zeros, so the five bytes read are followed by a terminator for the string
    // comparison.
    char read[16] = {};
    EXPECT_EQ(fread(read, 1, sizeof read, file), 5u);
    fclose(file);
    EXPECT_STREQ(read, "hello");
    EXPECT_FALSE(xxx::FileUtil::copy(app.path() + "/assets/missing", "x", false));
}

namespace {
// Row call-back for SQLite, called once for each result row. A NULL column arrives as a null
// pointer and must not be made into a string, so the second row becomes "id=2;name=NULL;".
// Returning anything but 0 would stop the query.
int collectRow(void* userData, int columns, char** texts, char** names) {
    auto* rows = static_cast<std::vector<std::string>*>(userData);
    std::string row;
    for (int i = 0; i < columns; ++i)
        row += std::string(names[i]) + "=" + (texts[i] ? texts[i] : "NULL") + ";";
    rows->push_back(row);
    return 0;
}
}  // namespace

TEST(Sqlite, OpenExecWithRowsAndFailures) {
    TempFolder dir;
    LogCapture log;
    std::string path = dir.path() + "/game.db";
    {
        Sqlite db(path);
        ASSERT_TRUE(db.isOpened());
        EXPECT_TRUE(
            db.exec("CREATE TABLE t(id INTEGER, name TEXT); INSERT INTO t VALUES(1,'panda'),(2,NULL);",
                    nullptr, nullptr));
        std::vector<std::string> rows;
        EXPECT_TRUE(db.exec("SELECT id, name FROM t ORDER BY id", collectRow, &rows));
        EXPECT_EQ(rows, (std::vector<std::string>{"id=1;name=panda;", "id=2;name=NULL;"}));

        EXPECT_FALSE(db.exec("SELECT x FROM nowhere", nullptr, nullptr));
        // The number is SQLite's own result code, here the general error 1, followed by its
        // message.
        EXPECT_TRUE(log.contains("db exec fail : 1, no such table: nowhere"));
        // A failed exec keeps the connection.
        EXPECT_TRUE(db.isOpened());

        db.close();
        EXPECT_FALSE(db.isOpened());
        // The call-back appends, so the earlier rows have to go before the next comparison.
        rows.clear();
        // exec() opens the closed database again by itself, and the two rows are still there
        // because they are in the file.
        EXPECT_TRUE(db.exec("SELECT count(*) AS n FROM t", collectRow, &rows));
        EXPECT_EQ(rows, (std::vector<std::string>{"n=2;"}));
    }
    // SQLite creates a missing file but not missing folders, so the open fails with code 14, and a
    // later exec() fails even with a valid statement.
    Sqlite bad(dir.path() + "/missing/folder/x.db");
    EXPECT_FALSE(bad.isOpened());
    EXPECT_TRUE(log.contains("db open fail : 14"));
    EXPECT_FALSE(bad.exec("SELECT 1", nullptr, nullptr));
}
