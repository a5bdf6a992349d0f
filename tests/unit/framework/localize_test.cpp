/*
 * Checks how the device locale and the host's country answer become the Nation, Lang and Country
 * statics, and how these and the debug mode choose the path of an image, sound or configuration
 * file. Most tests run a table of inputs against files written into a temporary asset root,
 * because the lookup depends on which files exist. Outside debug mode a path usually ends in an
 * extra x, the mark of a scrambled file, and the last test reads both forms back.
 */
#include "xxx/frame/config/localize.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "test_support.h"

using framework_test::FakeHost;
using xxx::Localize;

namespace {

// Restores the launch-time statics and the asset root after each test.
class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file utilities are shared with other tests, so the root found here is put back in
        // TearDown().
        previousRoot = engine::FileUtils::shared()->getAssetRoot();
        engine::FileUtils::shared()->setAssetRoot(assets.path());
        reset();
    }
    void TearDown() override {
        // The country texts of the Java-side answers wait in the pool.
        engine::AutoreleasePool::shared()->drain();
        reset();
        engine::Platform::setLocaleString("");
        engine::FileUtils::shared()->setAssetRoot(previousRoot);
    }
    // The statics outlive a test and a table row, so without this a country or language from one
    // row could pass for the result of the next.
    static void reset() {
        Localize::Nation = "default";
        Localize::Lang = "en";
        Localize::Country = "default";
        Localize::DebugMode = false;
    }
    TempFolder assets;
    std::string previousRoot;
};

}  // namespace

TEST_F(LocalizeTest, InitNationFromLanguageAndCountry) {
    struct Case {
        const char* locale;
        // No value means that the host gives no answer, which is a case of its own and not the
        // same as an unknown country.
        std::optional<std::string> country;  // what the Java side answers
        const char* nation;
        const char* lang;
        const char* countryAfter;
    };
    // The language sets the nation: zh and ja keep their own, and the others shown become default.
    // For zh the host's country then splits the language: CN gives zh, while TW or no answer gives
    // zhT, even if the locale itself says zh_CN. The country is stored for other languages too, as
    // the C locale with CN shows.
    const Case cases[] = {
        {"zh_CN.UTF-8", std::string("CN"), "zh", "zh", "CN"},
        {"zh_TW.UTF-8", std::string("TW"), "zh", "zhT", "TW"},
        {"zh_CN.UTF-8", std::nullopt, "zh", "zhT", "default"},
        {"ja_JP.UTF-8", std::string("JP"), "ja", "ja", "JP"},
        {"en_US.UTF-8", std::string("US"), "default", "en", "US"},
        {"fr_FR.UTF-8", std::nullopt, "default", "en", "default"},
        {"C", std::string("CN"), "default", "en", "CN"},
    };
    FakeHost host;
    for (const Case& c : cases) {
        reset();
        engine::Platform::setLocaleString(c.locale);
        // Must be set before initNation(), which takes the country from the host.
        host.country = c.country;
        Localize::initNation();
        EXPECT_EQ(Localize::Nation, c.nation) << c.locale;
        EXPECT_EQ(Localize::Lang, c.lang) << c.locale;
        EXPECT_EQ(Localize::Country, c.countryAfter) << c.locale;
    }
}

TEST_F(LocalizeTest, ImagePathsFollowLanguageCountryAndMode) {
    // "both" exists in zhT and zh, "zhonly" in zh only, "plain" nowhere but default.
    for (const char* file : {"zhT/both.png", "zh/both.png", "zh/zhonly.png", "default/both.png",
                             "default/zhonly.png", "default/plain.png", "ja/both.png"}) {
        // Both forms of each file exist, so the mode alone decides which of the two names comes
        // back.
        assets.write(file, "p");
        assets.write(std::string(file) + "x", "p");
    }
    struct Case {
        const char* locale;
        std::optional<std::string> country;
        bool debug;
        const char* name;
        const char* path;
    };
    // For zhonly.png in Taiwan, zhT has no such file and zh has one, so the search ends at
    // zh/zhonly.pngx. Japanese has no zh step: ja lacks the file too, and the answer is
    // default/zhonly.pngx although zh holds one.
    const Case cases[] = {
        // Chinese outside mainland China: zhT, then zh, then default.
        {"zh_TW.UTF-8", std::string("TW"), false, "both.png", "zhT/both.pngx"},
        {"zh_TW.UTF-8", std::string("TW"), false, "zhonly.png", "zh/zhonly.pngx"},
        {"zh_TW.UTF-8", std::string("TW"), false, "plain.png", "default/plain.pngx"},
        {"zh_TW.UTF-8", std::string("TW"), true, "both.png", "zhT/both.png"},
        {"zh_CN.UTF-8", std::nullopt, false, "both.png", "zhT/both.pngx"},
        // Mainland China: no zhT step.
        {"zh_CN.UTF-8", std::string("CN"), false, "both.png", "zh/both.pngx"},
        {"zh_CN.UTF-8", std::string("CN"), true, "zhonly.png", "zh/zhonly.png"},
        {"zh_CN.UTF-8", std::string("CN"), false, "plain.png", "default/plain.pngx"},
        {"ja_JP.UTF-8", std::string("JP"), false, "both.png", "ja/both.pngx"},
        {"ja_JP.UTF-8", std::string("JP"), false, "zhonly.png", "default/zhonly.pngx"},
        {"en_US.UTF-8", std::string("US"), false, "both.png", "default/both.pngx"},
        {"de_DE.UTF-8", std::nullopt, true, "both.png", "default/both.png"},
        // Missing everywhere: the default path, for the reader to report.
        {"zh_TW.UTF-8", std::string("TW"), false, "gone.png", "default/gone.pngx"},
    };
    FakeHost host;
    for (const Case& c : cases) {
        reset();
        engine::Platform::setLocaleString(c.locale);
        host.country = c.country;
        Localize::initNation();
        Localize::setDebugMode(c.debug);
        EXPECT_EQ(Localize::getLocalImage(c.name), c.path) << c.locale << " " << c.debug << " " << c.name;
    }
}

TEST_F(LocalizeTest, SimplePlayerSoundsArePlainOpenAlSoundsScrambled) {
    // The zhT files are there to be passed over: with Lang set to zhT the zh file is still
    // expected. No ja file exists, so that nation falls back to default.
    for (const char* file : {"zh/Sounds/page.ogg", "zh/Sounds/page.oggx", "default/Sounds/page.ogg",
                             "default/Sounds/page.oggx", "zhT/Sounds/page.ogg", "zhT/Sounds/page.oggx"}) {
        assets.write(file, "o");
    }
    struct Case {
        const char* nation;
        const char* lang;
        bool debug;
        const char* sound;
        const char* audio;
    };
    const Case cases[] = {
        {"zh", "zh", false, "zh/Sounds/page.ogg", "zh/Sounds/page.oggx"},
        {"zh", "zhT", false, "zh/Sounds/page.ogg", "zh/Sounds/page.oggx"},  // no zhT step for sounds
        {"zh", "zhT", true, "zh/Sounds/page.ogg", "zh/Sounds/page.ogg"},
        {"default", "en", false, "default/Sounds/page.ogg", "default/Sounds/page.oggx"},
        {"ja", "ja", false, "default/Sounds/page.ogg", "default/Sounds/page.oggx"},
        {"default", "en", true, "default/Sounds/page.ogg", "default/Sounds/page.ogg"},
    };
    for (const Case& c : cases) {
        // The statics are set directly, without initNation(), so this test needs no host.
        Localize::Nation = c.nation;
        Localize::Lang = c.lang;
        Localize::setDebugMode(c.debug);
        // The name is given without an ending; the lookup adds .ogg, and for getLocalAudio() also
        // the x outside debug mode.
        EXPECT_EQ(Localize::getLocalSound("Sounds/page"), c.sound) << c.nation << c.debug;
        EXPECT_EQ(Localize::getLocalAudio("Sounds/page"), c.audio) << c.nation << c.debug;
    }
}

TEST_F(LocalizeTest, ConfigurationFilesComeFromOneFolder) {
    Localize::Nation = "zh";
    Localize::Lang = "zhT";
    // None of these files has been written, so the path is built without looking for the file, and
    // neither nation nor language changes the folder.
    EXPECT_EQ(Localize::getLoader("DefaultLoad.xml"), "aInfo/DefaultLoad.xmlx");
    EXPECT_EQ(Localize::getLocalValue("GameScene/Value.xml"), "aInfo/GameScene/Value.xmlx");
    EXPECT_EQ(Localize::getAnim("Anim.xml"), "aInfo/Anim.xmlx");
    Localize::setDebugMode(true);
    EXPECT_EQ(Localize::getLoader("DefaultLoad.xml"), "aInfo/DefaultLoad.xml");
    EXPECT_EQ(Localize::getAnim("Anim.xml"), "aInfo/Anim.xml");
}

TEST_F(LocalizeTest, FileDataIsUnscrambledAndEndsInZero) {
    std::string text = "<Values/>";
    std::string scrambled = text;
    // XOR with the same key undoes itself, so the test can make a scrambled file with the
    // operation that reads it.
    for (char& c : scrambled) c = static_cast<char>(c ^ engine::FileUtils::scrambleKey());
    assets.write("aInfo/v.xmlx", scrambled);
    assets.write("aInfo/v.xml", text);

    for (const char* path : {"aInfo/v.xmlx", "aInfo/v.xml"}) {
        // Starts at a wrong value so that a size which was never written would be noticed.
        unsigned long size = 99;
        // The caller owns the returned buffer and must free it with delete[], which the array form
        // of unique_ptr does.
        std::unique_ptr<unsigned char[]> data(Localize::getFileData(path, &size));
        ASSERT_NE(data, nullptr) << path;
        EXPECT_EQ(size, text.size());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), text);
        // The zero lies behind the counted bytes: the text has 9 characters, size is 9 and data[9]
        // is the terminator.
        EXPECT_EQ(data[size], 0);
    }
    // Also a full file-system path.
    std::unique_ptr<unsigned char[]> absolute(Localize::getFileData(assets.path() + "/aInfo/v.xml"));
    ASSERT_NE(absolute, nullptr);
    // No size is asked for here, so the comparison relies on that closing zero.
    EXPECT_STREQ(reinterpret_cast<char*>(absolute.get()), text.c_str());

    // Created only now, so the counts below leave out the reads above.
    LogCapture log;
    EXPECT_EQ(Localize::getFileData(""), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "an empty path must not reach the file reader";
    // A missing file also gives null, but unlike the empty path it is reported with one line.
    EXPECT_EQ(Localize::getFileData("aInfo/missing.xml"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);

    assets.write("empty.bin", "");
    unsigned long size = 1;
    // An empty file is not a failure: the caller gets a buffer that holds just the closing zero,
    // and a size of 0.
    std::unique_ptr<unsigned char[]> empty(Localize::getFileData("empty.bin", &size));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(empty[0], 0);
}
