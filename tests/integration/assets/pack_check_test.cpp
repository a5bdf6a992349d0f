/*
 * Checks the game's resource pack against the names the game asks for, once per language. The
 * fixture points the process-wide asset root and language settings at the pack, then the tests
 * resolve names gathered from the pack's own files and from the code name lists. Problems are
 * collected as text and reported together, so that one run shows them all. Further tests check
 * that the notice line can be drawn in its font and that each plain file has an equal twin whose
 * name ends in "x".
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/res/dictionary.h"
#include "engine/res/file_utils.h"
#include "tests/integration/assets/code_names.h"
#include "tests/integration/assets/pack_walk.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"

namespace {

struct Language {
    const char* nation;
    const char* lang;
};
// "zh" stands twice as a nation, with different langs. The lang also ends the test's name, so it
// must differ between rows and hold only characters allowed in a test name.
const Language kLanguages[] = {{"default", "en"}, {"zh", "zh"}, {"zh", "zhT"}, {"ja", "ja"}};

// Only the text after the last dot counts, so "a.plist/b.png" is a frame name and not a sheet.
bool isSheet(const std::string& name) {
    auto dot = name.rfind('.');
    return dot != std::string::npos && name.substr(dot + 1) == "plist";
}

// A sheet and its texture differ only in extension: "GameScene/layer.plist" gives
// "GameScene/layer.png".
std::string sheetTexture(const std::string& sheet) {
    return sheet.substr(0, sheet.rfind('.')) + ".png";
}

bool exists(const std::string& path) {
    return engine::FileUtils::shared()->isFileExist(path);
}

// Width and height from a PNG header; zero when the data is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    std::vector<unsigned char> data;
    // Width sits at bytes 16 to 19 and height at 20 to 23, so anything shorter than 24 bytes can't
    // be read.
    if (!engine::FileUtils::shared()->getFileData(path, data) || data.size() < 24 || data[1] != 'P')
        return {0, 0};
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 2, 0 give 512.
    auto be32 = [&](size_t at) {
        return (data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
    };
    return {be32(16), be32(20)};
}

// Checks one sheet in the current language: its files, and every frame inside its texture.
// Returns the frame keys.
std::set<std::string> checkSheet(const std::string& sheet, std::vector<std::string>& failures) {
    std::set<std::string> keys;
    // Sheet and texture are resolved separately, and both must exist in the current language.
    std::string plist = xxx::Localize::getLocalImage(sheet);
    std::string texture = xxx::Localize::getLocalImage(sheetTexture(sheet));
    if (!exists(plist) || !exists(texture)) {
        // The empty set returned here makes checkImage also report each frame requested from this
        // sheet.
        failures.push_back("sheet files missing: " + plist + " / " + texture);
        return keys;
    }
    auto [width, height] = pngSize(texture);
    engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile(plist);
    // The frames belong to dict, so dict may be released only after the loop.
    engine::Dictionary* frames = dict ? dict->dictionaryForKey("frames") : nullptr;
    if (!frames) {
        failures.push_back("no frames in " + plist);
    } else {
        for (const std::string& key : frames->allKeys()) {
            // The key is kept before its rectangle is checked, so a badly placed frame isn't also
            // reported as missing.
            keys.insert(key);
            engine::Dictionary* f = frames->dictionaryForKey(key);
            int x = f->intForKey("x"), y = f->intForKey("y"), w = f->intForKey("w"), h = f->intForKey("h");
            // A rotated frame lies on its side in the texture: w 30 and h 50 take up 50 across and
            // 30 down.
            if (f->boolForKey("rotated")) std::swap(w, h);
            // Touching the edge is allowed: in a texture 64 wide, x 40 with w 24 passes and w 25
            // fails. If pngSize gave zeros, no frame can pass.
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
                failures.push_back("frame outside its texture: " + sheet + "/" + key);
        }
    }
    if (dict) dict->release();
    return keys;
}

// GoogleTest builds a new fixture for each test, so sheets checked in one language are never
// reused for another.
class PackCheck : public ::testing::TestWithParam<Language> {
protected:
    // These settings are shared by the whole process, so each test sets them again before it
    // resolves a name.
    void SetUp() override {
        engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
        xxx::Localize::setDebugMode(false);
        xxx::Localize::Nation = GetParam().nation;
        xxx::Localize::Lang = GetParam().lang;
    }

    // A logical image or frame name resolves to a file, or to a frame of an existing sheet.
    void checkImage(const std::string& name, std::vector<std::string>& failures) {
        // The match is seven characters long: adding 6 keeps ".plist" in the sheet name, and
        // adding 7 skips the slash. "LevelScene/btn.plist/home.png" splits into
        // "LevelScene/btn.plist" and "home.png".
        auto plist = name.find(".plist/");
        if (plist != std::string::npos) {
            std::string sheet = name.substr(0, plist + 6);
            auto& keys = sheetKeys_[sheet];
            // A sheet is checked on first use only; otherwise its failures would be repeated for
            // each frame requested from it.
            if (!checked_.count(sheet)) {
                keys = checkSheet(sheet, failures);
                checked_.insert(sheet);
            }
            if (!keys.count(name.substr(plist + 7))) failures.push_back("no frame " + name);
        } else if (isSheet(name)) {
            if (!checked_.count(name)) {
                sheetKeys_[name] = checkSheet(name, failures);
                checked_.insert(name);
            }
        } else if (name.rfind("fonts/", 0) == 0) {
            // Fonts are looked up by their "x" name and without a language path: "fonts/num2.png"
            // needs "fonts/num2.pngx".
            if (!exists(name + "x")) failures.push_back("no font " + name + "x");
        } else if (!exists(xxx::Localize::getLocalImage(name))) {
            failures.push_back("no image " + xxx::Localize::getLocalImage(name));
        }
    }

    std::map<std::string, std::set<std::string>> sheetKeys_;
    // Kept apart from sheetKeys_ because a sheet that failed has an empty key set, yet counts as
    // checked.
    std::set<std::string> checked_;
};

// The characters of a UTF-8 text that the face fontconfig picks for `family` has no glyph for.
std::string missingGlyphs(const std::string& family, const std::string& text) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig needs both substitutions before FcFontMatch; the null configuration means the
    // current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The set belongs to match, so match must outlive the loop. If it stays null, each character
    // counts as missing.
    FcCharSet* glyphs = nullptr;
    if (match) FcPatternGetCharSet(match, FC_CHARSET, 0, &glyphs);
    std::string missing;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 code = 0;
        int length = FcUtf8ToUcs4(bytes, &code, left);
        // The length is the number of bytes in the character. Broken UTF-8 gives zero or less,
        // which ends the loop because there is no step to the next character.
        if (length <= 0) break;
        if (!glyphs || !FcCharSetHasChar(glyphs, code))
            missing.append(reinterpret_cast<const char*>(bytes), length);
        bytes += length;
        left -= length;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return missing;
}

std::string textValue(const std::string& name) {
    // The stored value is untyped, so the name must be that of a text value. The text is returned
    // as a copy, which lets the caller unload the values afterwards.
    const auto* text = static_cast<const std::string*>(xxx::Value::get(name));
    return text ? *text : "";
}

std::string join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

}  // namespace

TEST_P(PackCheck, EveryNameResolvesToAFileOrFrame) {
    PackRequests requests = gatherRequests();
    std::vector<std::string> failures = requests.problems;
    // Without records the level checks below would pass without having checked anything.
    ASSERT_FALSE(requests.levelRecords.empty()) << "no level records found";

    for (const std::string& file : requests.valueFiles)
        if (!exists(xxx::Localize::getLocalValue(file))) failures.push_back("no value file " + file);
    for (const std::string& file : requests.animationFiles)
        if (!exists(xxx::Localize::getAnim(file))) failures.push_back("no animation file " + file);
    for (const std::string& name : requests.effects)
        if (!exists(xxx::Localize::getLocalAudio(name))) failures.push_back("no effect " + name);
    for (const std::string& name : requests.images) checkImage(name, failures);
    for (const std::string& frame : requests.frames) checkImage(frame, failures);
    // The number of records sets the number of level pictures: 12 records require "1.png" to
    // "12.png" in both level sheets.
    for (const std::string& name : codeImages(static_cast<int>(requests.levelRecords.size())))
        checkImage(name, failures);
    for (const std::string& name : codeAnimations())
        if (!requests.animationNames.count(name)) failures.push_back("no animation named " + name);
    for (const std::string& name : codeAudio())
        if (!exists(xxx::Localize::getLocalAudio(name))) failures.push_back("no sound " + name);
    for (const std::string& name : codeSimpleSounds())
        if (!exists(xxx::Localize::getLocalSound(name))) failures.push_back("no simple-player sound " + name);

    // Level records: "id,name|itemCount,soundId,time".
    for (const std::string& record : requests.levelRecords) {
        // In "3,cat|4,7,60" the comma is at 1 and the bar at 5, so the name is "cat". The number
        // parser stops at the first non-digit, giving 4 items, and the text after the next comma
        // gives sound 7.
        auto bar = record.find('|'), comma = record.find(',');
        // A missing comma is found as npos, the largest value, so it fails this check as well.
        ASSERT_TRUE(bar != std::string::npos && comma < bar) << record;
        std::string name = record.substr(comma + 1, bar - comma - 1);
        int items = std::stoi(record.substr(bar + 1));
        int sound = std::stoi(record.substr(record.find(',', bar) + 1));
        checkImage("Object/" + name + "/target.png", failures);
        checkImage("Object/" + name + "/end.png", failures);
        for (int i = 0; i < items; ++i)
            checkImage("Object/" + name + "/item" + std::to_string(i) + ".png", failures);
        if (!exists(xxx::Localize::getLocalAudio("Sounds/app/" + std::to_string(sound))))
            failures.push_back("no instruction Sounds/app/" + std::to_string(sound));
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " problems:" << join(failures);
}

// The logo's notice line is in the language's own words, drawn from a face that has all of them.
TEST_P(PackCheck, NoticeLineIsInTheLanguageAndItsFaceHasEveryCharacter) {
    xxx::Value::init();
    xxx::Value::load("Box/box.xml");
    std::string font = textValue("box.notice_font");
    std::string notice = textValue("box.notice_opening") + "2026" + textValue("box.notice_closing");
    // Unloaded before the checks, since a failed ASSERT leaves the test at once and would leave
    // the values loaded.
    xxx::Value::unloadAll();

    ASSERT_FALSE(font.empty());
    EXPECT_EQ(missingGlyphs(font, notice), "") << font << ": " << notice;
    // The English phrase must appear for "en" and for no other lang, so a notice left untranslated
    // fails.
    bool english = notice.find("All rights reserved") != std::string::npos;
    EXPECT_EQ(english, std::string(GetParam().lang) == "en") << notice;
}

INSTANTIATE_TEST_SUITE_P(Languages, PackCheck, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.lang); });

TEST(PackTwins, EveryPlainFileHasAMatchingScrambledTwin) {
    engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
    std::vector<std::string> failures;
    std::vector<std::string> files = listPackFiles(GAME_PACK_DIR);
    // A wrong or empty pack folder gives a short list, which would otherwise pass with nothing
    // compared.
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        std::vector<unsigned char> plain, twin;
        engine::FileUtils::shared()->getFileData(file, plain);
        if (!exists(file + "x")) {
            // The twin of "a.png" is "a.pngx". Both are read through getFileData, and the bytes it
            // delivers must be equal.
            failures.push_back("no twin of " + file);
        } else if (!engine::FileUtils::shared()->getFileData(file + "x", twin) || twin != plain) {
            failures.push_back("twin differs: " + file);
        }
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " problems:" << join(failures);
}
