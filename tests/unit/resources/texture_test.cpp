/*
 * Checks how Texture turns the names of pictures and sheets into frames: registration, lookup,
 * removal and what is logged when a file is missing or damaged. Each test writes its files under
 * default/ in a temporary asset root and asks for them without that prefix. The frame and texture
 * caches are shared by the whole process, so the fixture empties them before each test. Many
 * checks then look into the caches directly, to see what Texture really left there.
 */
#include "xxx/frame/res/texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "resource_files.h"
#include "xxx/frame/config/localize.h"

using resources_test::AssetFolder;
using xxx::Localize;
using xxx::Texture;

namespace {

// Looks straight into the cache, past Texture::getFrame. The latter logs a line for an unknown
// name, which would upset tests that count lines after checking that a frame is gone.
engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::shared()->spriteFrameByName(name);
}

class TextureTest : public ::testing::Test {
protected:
    // The Localize values are static and outlive a test, so they are set anew each time. Debug
    // mode selects the plain files; with it off, the twins ending in x are read.
    void SetUp() override {
        Localize::Nation = "default";
        Localize::Lang = "en";
        Localize::DebugMode = true;
        engine::SpriteFrameCache::shared()->removeAllSpriteFrames();
        engine::TextureCache::shared()->removeAllTextures();
    }
    void TearDown() override { Localize::DebugMode = true; }
    // Google Test makes a new fixture object for each test, so the folder and the log capture are
    // new too, and the asset root is already set when SetUp runs.
    AssetFolder assets;
    LogCapture log;
};

TEST(TextureNames, SheetTestAndShortName) {
    struct Case {
        const char* name;
        bool sheet;
    };
    // Only the end of the name decides: plist or plistx, with or without a dot before it. A plist
    // in the middle, one more letter or a trailing slash makes it no sheet.
    for (const Case& c :
         {Case{"LevelScene/level.plist", true}, Case{"LevelScene/level.plistx", true}, Case{"plist", true},
          Case{"a.b/c.plist", true}, Case{"Box/welcome.png", false}, Case{"a.plist.png", false},
          Case{"a.plisty", false}, Case{"a.plist/", false}, Case{"plistx.png", false}}) {
        EXPECT_EQ(Texture::isPlist(c.name), c.sheet) << c.name;
    }
    // The short name is what follows the last slash, so a name ending in a slash gives an empty
    // one.
    EXPECT_EQ(Texture::getName("GameScene/timebar.plist"), "timebar.plist");
    EXPECT_EQ(Texture::getName("welcome.png"), "welcome.png");
    EXPECT_EQ(Texture::getName("a/b/"), "");
}

// The sheet's frames are named after the sheet, for plain and release-mode files and for a name
// given with the scrambled suffix; the bare keys are never registered.
TEST_F(TextureTest, SheetRegistersPrefixedFramesOnly) {
    struct Case {
        const char* sheet;
        bool debugMode;
        const char* textureFile;
    };
    // Written once with both forms, so that the debug and release cases read the same sheet.
    assets.writeSheet("default/LevelScene/level", {"lock.png", "3.png"}, true);
    for (const Case& c : {Case{"LevelScene/level.plist", true, "default/LevelScene/level.png"},
                          Case{"LevelScene/level.plist", false, "default/LevelScene/level.pngx"},
                          Case{"LevelScene/level.plistx", true, "default/LevelScene/level.png"}}) {
        SCOPED_TRACE(std::string(c.sheet) + (c.debugMode ? " debug" : " release"));
        // Without this, frames left by the first case could satisfy the second, which has the same
        // prefix, and the third would count four frames instead of two.
        engine::SpriteFrameCache::shared()->removeAllSpriteFrames();
        Localize::DebugMode = c.debugMode;
        Texture::addImage(c.sheet, "");
        // The prefix is the name exactly as passed in, so the third case expects
        // LevelScene/level.plistx/lock.png, although its texture is the plain level.png.
        std::string prefix = std::string(c.sheet) + "/";
        engine::SpriteFrame* lock = frameNamed(prefix + "lock.png");
        engine::SpriteFrame* three = frameNamed(prefix + "3.png");
        ASSERT_NE(lock, nullptr);
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(engine::SpriteFrameCache::shared()->frameCount(), 2u);
        EXPECT_EQ(frameNamed("lock.png"), nullptr);
        EXPECT_EQ(frameNamed("3.png"), nullptr);
        // 3.png is the second key of the sheet, so its frame starts one frame width, 8 pixels, to
        // the right.
        EXPECT_EQ(three->getRect().origin.x, 8);
        EXPECT_EQ(three->getRect().size.width, 8);
        EXPECT_EQ(lock->getTexture(), engine::TextureCache::shared()->textureForKey(c.textureFile));
        EXPECT_NE(lock->getTexture(), nullptr);
        EXPECT_EQ(Texture::getFrame(prefix + "3.png"), three);
    }
}

TEST_F(TextureTest, RemovingSheetKeepsItsTextureForTheNextRegistration) {
    assets.writeSheet("default/GameScene/timebar", {"mouse1.png", "mouse2.png"});
    // A second picture, unrelated to the sheet, shows that removing the sheet takes away only the
    // sheet's own frames.
    assets.writePng("default/Box/welcome.png", 20, 10);
    Texture::addImage("Box/welcome.png", "");
    Texture::addImage("GameScene/timebar.plist", "");
    engine::Texture2D* texture =
        engine::TextureCache::shared()->textureForKey("default/GameScene/timebar.png");
    ASSERT_NE(texture, nullptr);

    Texture::removeImage("GameScene/timebar.plist");
    EXPECT_EQ(frameNamed("GameScene/timebar.plist/mouse1.png"), nullptr);
    EXPECT_EQ(frameNamed("GameScene/timebar.plist/mouse2.png"), nullptr);
    EXPECT_NE(frameNamed("Box/welcome.png"), nullptr);
    // The same pointer as before means that the texture stayed in the cache and was not loaded
    // again.
    EXPECT_EQ(engine::TextureCache::shared()->textureForKey("default/GameScene/timebar.png"), texture);

    // The file is gone: registering again can only succeed through the cached texture.
    assets.remove("default/GameScene/timebar.png");
    Texture::addPlist("GameScene/timebar.plist");
    ASSERT_NE(frameNamed("GameScene/timebar.plist/mouse2.png"), nullptr);
    EXPECT_EQ(frameNamed("GameScene/timebar.plist/mouse2.png")->getTexture(), texture);
}

TEST_F(TextureTest, SingleImageIsOneFrameOverTheWholeTexture) {
    assets.writePng("default/Box/welcome.png", 64, 48);
    Texture::load("Box/welcome.png", "");
    // The picture is registered a second time on purpose: the count below must still be one.
    Texture::addImage("Box/welcome.png", "");
    EXPECT_EQ(engine::SpriteFrameCache::shared()->frameCount(), 1u);
    engine::SpriteFrame* frame = Texture::getFrame("Box/welcome.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), engine::Rect(0, 0, 64, 48));
    EXPECT_EQ(frame->getTexture(), engine::TextureCache::shared()->textureForKey("default/Box/welcome.png"));

    Texture::unload("Box/welcome.png");
    EXPECT_EQ(frameNamed("Box/welcome.png"), nullptr);
    // Neither the repeated registration nor the unloading may log anything.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureTest, LookupFailuresLogOneLineAndGiveNull) {
    EXPECT_EQ(Texture::getFrame(""), nullptr);
    EXPECT_EQ(Texture::getFrame("LevelScene/level.plist/lock.png"), nullptr);
    EXPECT_EQ(log.count("Texture: no named \"\""), 1);
    EXPECT_EQ(log.count("Texture: no found image named \"LevelScene/level.plist/lock.png\""), 1);
    // An empty name and an unknown one have different messages; the total of two shows that each
    // lookup logged just one line.
    EXPECT_EQ(log.lines().size(), 2u);
}

// Missing or broken files register nothing and each leave one line in the log; the game goes on.
TEST_F(TextureTest, UnreadableImagesAndSheetsRegisterNothing) {
    // The two broken sheets fail at different points: nokeys has its picture but no frames entry,
    // notexture lists a frame but has no picture beside it.
    assets.writePng("default/Broken/nokeys.png", 8, 8);
    assets.write("default/Broken/nokeys.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    assets.write("default/Broken/notexture.plist",
                 "<plist><dict><key>frames</key><dict><key>a.png</key><dict/></dict></dict></plist>");
    struct Case {
        const char* name;
        const char* logged;
    };
    // For a sheet with no files at all, the line in the log is expected to name the picture, not
    // the plist.
    for (const Case& c :
         {Case{"Missing/picture.png", "Missing/picture.png"},
          Case{"Missing/sheet.plist", "Missing/sheet.png"}, Case{"Broken/nokeys.plist", "has no \"frames\""},
          Case{"Broken/notexture.plist", "Broken/notexture.png"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Texture::addImage(c.name, "");
        // Nothing was registered under this name, so this also checks that removing an unknown
        // picture or sheet does no harm to the count.
        Texture::removeImage(c.name);
        EXPECT_EQ(engine::SpriteFrameCache::shared()->frameCount(), 0u);
        EXPECT_GE(log.count(c.logged), 1);
    }
}

// A damaged file of the pack is said once a run, however often the game uses it: a cut picture
// loaded at every level, a cut sheet whose frames are asked for again and again.
TEST_F(TextureTest, ADamagedFileIsSaidOnceARunHoweverOftenItIsUsed) {
    // Reads the whole file before writing its first half back over it; a file of 101 bytes keeps
    // 50. The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    auto cutInHalf = [this](const std::string& relative) {
        std::ifstream in(assets.path() + "/" + relative, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        assets.write(relative, bytes.substr(0, bytes.size() / 2));
    };
    assets.writePng("default/Cut/bg.png", 64, 64);
    cutInHalf("default/Cut/bg.png");
    assets.writeSheet("default/Cut/timebar", {"land1.png", "land2.png"});
    // Only the plist is cut; the sheet's picture stays whole, so the failure comes from the plist
    // alone.
    cutInHalf("default/Cut/timebar.plist");
    // Five rounds make 15 failed lookups and 10 loads, yet two lines are expected in all. So
    // unloading must not forget that a file was reported, and a lookup in a damaged file must stay
    // silent, unlike one for a name that is merely unknown.
    for (int use = 0; use < 5; ++use) {
        Texture::load("Cut/bg.png", "");
        EXPECT_EQ(Texture::getFrame("Cut/bg.png"), nullptr);
        Texture::unload("Cut/bg.png");
        Texture::load("Cut/timebar.plist", "");
        EXPECT_EQ(Texture::getFrame("Cut/timebar.plist/land1.png"), nullptr);
        EXPECT_EQ(Texture::getFrame("Cut/timebar.plist/land2.png"), nullptr);
        Texture::unload("Cut/timebar.plist");
    }
    std::string said;
    for (const std::string& line : log.lines()) said += line + "\n";
    EXPECT_EQ(log.count("Cut/bg.png"), 1) << said;
    EXPECT_EQ(log.count("Cut/timebar.plist"), 1) << said;
    EXPECT_EQ(log.lines().size(), 2u) << said;
}

TEST_F(TextureTest, UnloadAllKeepsFramesInUse) {
    assets.writeSheet("default/S/sheet", {"a.png", "b.png"});
    Texture::addImage("S/sheet.plist", "");
    engine::SpriteFrame* kept = frameNamed("S/sheet.plist/a.png");
    // This extra reference is what marks the frame as in use. Its neighbour b.png has none, so
    // unloadAll must drop that one although both come from the same sheet.
    kept->retain();
    Texture::unloadAll();
    EXPECT_EQ(frameNamed("S/sheet.plist/a.png"), kept);
    EXPECT_EQ(frameNamed("S/sheet.plist/b.png"), nullptr);
    // Balances the retain above, once the frame is no longer needed.
    kept->release();
}

}  // namespace
