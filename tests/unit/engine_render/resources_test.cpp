/*
 * Follows resources from file to screen: property lists, sheets of sprite frames, textures loaded
 * at once or by the worker thread, and scrambled copies of them. Most tests write small files into
 * the temporary root, load them through the shared caches and check the objects, the log lines or
 * the drawn pixels. Ownership matters throughout: objects made with new or a Dictionary create
 * call are released by the test, and several checks depend on who still holds a frame or a
 * texture.
 */
#include <thread>

#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "engine/node/sprite.h"
#include "engine/res/dictionary.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// For the turned frame, w and h give the upright size, 16 x 32, although it fills a 32 x 16 block
// of the texture. The source size and the offset describe the larger picture it was trimmed from.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>left.png</key>
    <dict>
      <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>32</integer>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>x</key><integer>32</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>16</integer><key>h</key><integer>32</integer>
      <key>rotated</key><true/>
      <key>offsetX</key><real>2</real><key>offsetY</key><real>-1.5</real>
      <key>sourceW</key><integer>20</integer><key>sourceH</key><integer>36</integer>
    </dict>
  </dict>
  <key>metadata</key>
  <dict><key>texture</key><string>sheet.png</string></dict>
</dict>
</plist>
)";

// The sheet's texture, 64 × 32: "left.png" is solid green; "turned.png" is a 16 × 32 picture,
// red above and blue below, stored turned clockwise in the 32 × 16 block at (32, 0): its top
// half lands on the block's right.
void writeSheet(const std::string& folder) {
    writeText(folder + "/sheet.plist", kSheet);
    writePng(folder + "/sheet.png", 64, 32, [](int x, int y) {
        // The order of the tests matters: the left half is settled first, then the unused strip
        // below the turned picture, and only then is the block split at x = 48 into its red top
        // and blue bottom.
        if (x < 32) return kGreen;
        if (y >= 16) return kBlack;
        return x >= 48 ? kRed : kBlue;
    });
}

// Receives the completions of asynchronous loads and records how many came, how many brought no
// texture and how many arrived on another thread.
class Collector : public Ref {
public:
    // A failed load arrives as null and still counts as a completion. It also adds a null to
    // textures, so the list has one entry per completion.
    void loaded(Ref* texture) {
        ++completions;
        if (!texture) ++missing;
        if (std::this_thread::get_id() != mainThread) ++offThread;
        textures.push_back(dynamic_cast<Texture2D*>(texture));
    }
    // Taken when the object is made, so a Collector has to be created on the thread that steps the
    // frames.
    std::thread::id mainThread = std::this_thread::get_id();
    int completions = 0, missing = 0, offThread = 0;
    // Plain pointers that are not retained here, so they are good only while something else holds
    // the textures.
    std::vector<Texture2D*> textures;
};

}  // namespace

TEST_F(RenderTest, PropertyListReadsEveryKindIntoARenamableTree) {
    writeText(path("all.plist"), R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>name</key><string>panda</string>
  <key>count</key><integer>-12</integer>
  <key>ratio</key><real>0.25</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3.5</real></dict></array>
  <key>inner</key><dict><key>deep</key><dict><key>v</key><integer>7</integer></dict></dict>
</dict></plist>)");
    Dictionary* d = Dictionary::createWithContentsOfFile("all.plist");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stringForKey("name"), "panda");
    EXPECT_EQ(d->intForKey("count"), -12);
    EXPECT_DOUBLE_EQ(d->doubleForKey("ratio"), 0.25);
    EXPECT_TRUE(d->boolForKey("yes"));
    // The fallback is true, so the result can only be false if the stored value was read; a
    // missing key would give true.
    EXPECT_FALSE(d->boolForKey("no", true));
    EXPECT_EQ(d->intForKey("absent", 5), 5);
    Array* list = d->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    // The casts rely on the kind of element in the file: a number becomes a Number, a string a
    // RefString and a dict a Dictionary.
    EXPECT_EQ(static_cast<Number*>(list->objectAt(0))->intValue(), 1);
    EXPECT_EQ(static_cast<RefString*>(list->objectAt(1))->text(), "two");
    EXPECT_FLOAT_EQ(static_cast<Dictionary*>(list->objectAt(2))->floatForKey("k"), 3.5f);
    EXPECT_EQ(d->dictionaryForKey("inner")->dictionaryForKey("deep")->intForKey("v"), 7);
    // The keys come back in the order of the file, not sorted.
    EXPECT_EQ(d->allKeys(),
              (std::vector<std::string>{"name", "count", "ratio", "yes", "no", "list", "inner"}));

    // Renaming keeps the value object and the other keys.
    Ref* inner = d->objectForKey("inner");
    EXPECT_TRUE(d->renameKey("inner", "sheet/inner"));
    EXPECT_EQ(d->objectForKey("inner"), nullptr);
    EXPECT_EQ(d->objectForKey("sheet/inner"), inner);
    EXPECT_FALSE(d->renameKey("absent", "x"));
    d->removeObjectForKey("name");
    // Seven keys were read; the rename kept their number and the removal took one away.
    EXPECT_EQ(d->count(), 6u);
    d->release();
}

// Converting a double that does not fit to an integer is undefined in C++, so the range has to be
// checked before the cast.
TEST_F(RenderTest, NumbersOutOfRangeAreClampedWhenReadAsIntegers) {
    const char* xml =
        "<plist><dict><key>huge</key><real>1e20</real><key>tiny</key><real>-1e20</real>"
        "<key>nan</key><real>nan</real><key>fine</key><integer>42</integer></dict></plist>";
    Dictionary* dict = Dictionary::createWithXml(xml, strlen(xml), "numbers");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->intForKey("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(dict->intForKey("tiny"), std::numeric_limits<int>::min());
    // NaN lies on neither side of the range, so there is no end to clamp it to and the caller's
    // fallback is returned.
    EXPECT_EQ(dict->intForKey("nan", 7), 7);
    EXPECT_EQ(dict->intForKey("fine"), 42);
    auto* huge = dynamic_cast<Number*>(dict->objectForKey("huge"));
    ASSERT_NE(huge, nullptr);
    // 1e20 is beyond long long as well, whose largest value is about 9.2e18, so the wider read is
    // clamped at its own limit.
    EXPECT_EQ(huge->intValue(), std::numeric_limits<long long>::max());
    dict->release();
}

// Three ways to fail: XML that breaks off before its closing tags, well-formed XML whose root is
// not a dict, and a file that does not exist. The capture is made anew for each file, so the count
// of 1 belongs to that file alone.
TEST_F(RenderTest, UnreadableOrMalformedPropertyListGivesNullAndOneLogLine) {
    writeText(path("broken.plist"), "<plist><dict><key>a</key><integer>1</integer>");
    writeText(path("array.plist"), "<plist><array/></plist>");
    struct Case {
        const char* file;
        const char* logPart;
    };
    for (const Case& c : {Case{"broken.plist", "broken.plist"}, Case{"array.plist", "array.plist"},
                          Case{"absent.plist", "absent.plist"}}) {
        LogCapture logs;
        EXPECT_EQ(Dictionary::createWithContentsOfFile(c.file), nullptr) << c.file;
        EXPECT_EQ(logs.count(c.logPart), 1) << c.file;
    }
}

TEST_F(RenderTest, SheetFramesAreAddedRemovedAndDroppedWhenUnused) {
    writeSheet(root_);
    Dictionary* d = Dictionary::createWithContentsOfFile("sheet.plist");
    ASSERT_NE(d, nullptr);
    // Renamed as a framework would: under the sheet's name.
    Dictionary* frames = d->dictionaryForKey("frames");
    // left.png becomes sheet.plist/left.png. The cache registers frames under the keys it finds
    // here, which is why the short name is looked up in vain below.
    for (const std::string& key : frames->allKeys()) frames->renameKey(key, "sheet.plist/" + key);
    Texture2D* texture = TextureCache::shared()->addImage("sheet.png");
    SpriteFrameCache* cache = SpriteFrameCache::shared();
    cache->addSpriteFramesWithDictionary(d, texture);

    SpriteFrame* turned = cache->spriteFrameByName("sheet.plist/turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(cache->spriteFrameByName("turned.png"), nullptr);
    EXPECT_EQ(turned->getTexture(), texture);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(32, 0, 16, 32));
    // The stored rectangle swaps the sides of a rotated frame: 16 x 32 upright is 32 x 16 in the
    // texture, from the same corner.
    EXPECT_EQ(turned->storedRect(), Rect(32, 0, 32, 16));
    EXPECT_EQ(turned->getOffset(), Point(2, -1.5f));
    EXPECT_EQ(turned->getOriginalSize(), Size(20, 36));
    // The content size follows the untrimmed picture in units: 20 pixels / 1.6 = 12.5.
    EXPECT_FLOAT_EQ(turned->contentSize().width, 12.5f);
    SpriteFrame* left = cache->spriteFrameByName("sheet.plist/left.png");
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->isRotated());
    EXPECT_EQ(left->getOriginalSize(), Size(32, 32));

    // A single frame of its own, and one held by a sprite: only unheld frames are dropped.
    auto* whole = new SpriteFrame(texture);
    cache->addSpriteFrame(whole, "whole");
    // Gives up the test's own reference, which leaves the cache as the only holder of this frame.
    whole->release();
    // The sprite holds left.png's frame from here on, and that is what saves it from the clean-up
    // in the next line.
    auto* holder = new Sprite(cache->spriteFrameByName("sheet.plist/left.png"));
    // Drops the turned frame and the whole one, which only the cache held. The pointer turned must
    // not be used after this.
    cache->removeUnusedSpriteFrames();
    EXPECT_NE(cache->spriteFrameByName("sheet.plist/left.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("sheet.plist/turned.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("whole"), nullptr);

    // Adds the dropped frames again, so that removing by dictionary has both names to find. The
    // count of 0 shows that a frame still held by a sprite leaves the cache too.
    cache->addSpriteFramesWithDictionary(d, texture);
    cache->removeSpriteFramesFromDictionary(d);
    EXPECT_EQ(cache->frameCount(), 0u);
    // The sheet's texture stays cached; the sprite keeps its frame alive.
    EXPECT_EQ(TextureCache::shared()->textureForKey("sheet.png"), texture);
    EXPECT_EQ(holder->displayFrame()->getRect(), Rect(0, 0, 32, 32));
    holder->release();
    d->release();
}

TEST_F(RenderTest, RotatedTrimmedFrameIsDrawnUprightAtItsOffset) {
    writeSheet(root_);
    SpriteFrameCache::shared()->addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* turned = SpriteFrameCache::shared()->spriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    auto* scene = make<Scene>();
    auto* sprite = make<Sprite>(turned);
    // Original 20 × 36 pixels, scale 8: 100 × 180 units with the anchor at the bottom left. The
    // trimmed 16 × 32 picture sits 2 + 2 pixels from the left and 2 − 1.5 from the bottom:
    // design x 20..100, y 2.5..162.5.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(100, 100);
    sprite->setScale(8);
    scene->addChild(sprite);
    PixelImage image = show(scene);
    // With the sprite at (100, 100) the picture covers x 120 to 200 and y 102.5 to 262.5, and its
    // colours meet at y = 182.5. Image rows count from the top, hence 480 - y. The pairs of points
    // below lie just inside and just outside each edge.
    EXPECT_PIXEL(image, 160, 480 - 200, kRed);   // upper half
    EXPECT_PIXEL(image, 160, 480 - 120, kBlue);  // lower half
    EXPECT_PIXEL(image, 115, 480 - 150, kBlack);
    EXPECT_PIXEL(image, 125, 480 - 150, kBlue);
    EXPECT_PIXEL(image, 195, 480 - 150, kBlue);
    EXPECT_PIXEL(image, 205, 480 - 150, kBlack);
    EXPECT_PIXEL(image, 160, 480 - 100, kBlack);
    EXPECT_PIXEL(image, 160, 480 - 106, kBlue);
    EXPECT_PIXEL(image, 160, 480 - 260, kRed);
    EXPECT_PIXEL(image, 160, 480 - 266, kBlack);
}

// Draws the same two frames from the plain sheet and from the scrambled one and compares all
// pixels.
TEST_F(RenderTest, ScrambledImageAndSheetLoadLikeTheirPlainTwins) {
    writeSheet(root_);
    writeScrambledTwin(path("sheet.plist"));
    writeScrambledTwin(path("sheet.png"));
    auto drawFrames = [&](const std::string& plist) {
        // Both sheets register the same names, so without this the second round could draw frames
        // left over from the first.
        SpriteFrameCache::shared()->removeAllSpriteFrames();
        SpriteFrameCache::shared()->addSpriteFramesWithFile(plist);
        auto* scene = make<Scene>();
        for (const char* name : {"left.png", "turned.png"}) {
            SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName(name);
            EXPECT_NE(frame, nullptr) << plist << " " << name;
            auto* sprite = make<Sprite>(frame);
            sprite->setPosition(name[0] == 'l' ? 200 : 600, 240);
            sprite->setScale(6);
            scene->addChild(sprite);
        }
        Director::shared()->replaceScene(scene);
        step();
        return frame();
    };
    PixelImage plain = drawFrames("sheet.plist");
    PixelImage scrambled = drawFrames("sheet.plistx");
    ASSERT_EQ(plain.pixels.size(), scrambled.pixels.size());
    EXPECT_TRUE(plain.pixels == scrambled.pixels);
    EXPECT_PIXEL(scrambled, 200, 240, kGreen);
    // The scrambled list still names sheet.png inside, so this key shows that the texture was
    // looked up with the same x suffix as its list.
    EXPECT_NE(TextureCache::shared()->textureForKey("sheet.pngx"), nullptr);

    writeSolidPng(path("plain.png"), 8, 8, kRed);
    writeScrambledTwin(path("plain.png"));
    Texture2D* a = TextureCache::shared()->addImage("plain.png");
    Texture2D* b = TextureCache::shared()->addImage("plain.pngx");
    ASSERT_TRUE(a && b);
    // The two names are separate cache entries, each with a texture of its own, though the
    // pictures are the same.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getPixelsWide(), b->getPixelsWide());
    // 8 pixels / 1.6 = 5 units, the same scale as for a plain picture.
    EXPECT_EQ(b->getContentSize(), Size(5, 5));
}

TEST_F(RenderTest, TwentyAsyncImagesOneMissingGiveTwentyCompletionsOnTheRenderingThread) {
    // The widths run from 64 to 82, no two alike, so the check at the end can tell whether each
    // name got its own picture.
    for (int i = 0; i < 19; ++i) writeSolidPng(path("img" + std::to_string(i) + ".png"), 64 + i, 32, kRed);
    TextureCache* cache = TextureCache::shared();
    // Already cached when its asynchronous request is made: the request must still complete, and
    // the cache must keep this same texture.
    Texture2D* already = cache->addImage("img3.png");
    auto* collector = new Collector();
    LogCapture logs;
    for (int i = 0; i < 19; ++i)
        cache->addImageAsync("img" + std::to_string(i) + ".png", collector, sel(&Collector::loaded));
    cache->addImageAsync("missing.png", collector, sel(&Collector::loaded));
    // No request calls back from inside addImageAsync, not even the one for the cached picture;
    // completions arrive while frames are stepped.
    EXPECT_EQ(collector->completions, 0);

    // The frame loop keeps drawing a scene while the loader works.
    auto* scene = make<Scene>();
    scene->addChild(make<LayerColor>(Color4B(0, 0, 255, 255)));
    Director::shared()->runWithScene(scene);
    unsigned long before = Director::shared()->getTotalFrames();
    EXPECT_TRUE(stepUntilWorkerDone([&] { return collector->completions == 20; }));
    EXPECT_GT(Director::shared()->getTotalFrames(), before);
    EXPECT_PIXEL(frame(), 10, 10, kBlue);

    EXPECT_EQ(collector->completions, 20);
    // Only missing.png comes back as null. It is part of the 20, so a caller that counts
    // completions does not wait forever for a failed file.
    EXPECT_EQ(collector->missing, 1);
    EXPECT_EQ(collector->offThread, 0);
    EXPECT_EQ(logs.count("missing.png"), 1);
    EXPECT_EQ(cache->pendingAsyncCount(), 0u);
    EXPECT_EQ(cache->textureForKey("img3.png"), already);
    for (int i = 0; i < 19; ++i) {
        Texture2D* texture = cache->textureForKey("img" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->getPixelsWide(), 64 + i);
        EXPECT_TRUE(texture->hasHandle());
    }
    // Once each, and no more later.
    step(10);
    EXPECT_EQ(collector->completions, 20);
    // Only the test's own reference is left, so finished requests no longer hold their target.
    EXPECT_EQ(collector->retainCount(), 1u);
    collector->release();
}

TEST_F(RenderTest, UndecodableImageLogsOneLineARunAndStillCompletes) {
    writeText(path("garbage.png"), "this is not a picture");
    LogCapture logs;
    // The synchronous load fails first and writes the log line. The asynchronous one that follows
    // must fail without a second line and still call back.
    EXPECT_EQ(TextureCache::shared()->addImage("garbage.png"), nullptr);
    EXPECT_EQ(logs.count("garbage.png"), 1);
    auto* collector = new Collector();
    TextureCache::shared()->addImageAsync("garbage.png", collector, sel(&Collector::loaded));
    EXPECT_TRUE(stepUntilWorkerDone([&] { return collector->completions == 1; }));
    EXPECT_EQ(collector->missing, 1);
    EXPECT_EQ(logs.count("garbage.png"), 1) << "a damaged file is said once a run";
    collector->release();
}

TEST_F(RenderTest, AStoppedLoaderStartsAgainForTheNextRequest) {
    writePng(path("again.png"), 8, 8, [](int, int) { return kRed; });
    // The cache is shared by the whole program, so an earlier test may have left the loader
    // running. Stopping it here makes the next request start it anew.
    TextureCache::shared()->stopLoader();
    auto* collector = new Collector();
    TextureCache::shared()->addImageAsync("again.png", collector, sel(&Collector::loaded));
    EXPECT_TRUE(stepUntilWorkerDone([&] { return collector->completions == 1; }));
    EXPECT_EQ(collector->missing, 0);
    TextureCache::shared()->stopLoader();
    collector->release();
}

TEST_F(RenderTest, ReloadAllAfterRecreatingTheSurfaceGivesTheSameScreenshot) {
    writeSheet(root_);
    // Alpha falls from 255 to 156 across the picture, so the comparison covers blending as well as
    // plain copying.
    writePng(path("gradient.png"), 100, 60, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 4), 128,
                       static_cast<uint8_t>(255 - x));
    });
    SpriteFrameCache::shared()->addSpriteFramesWithFile("sheet.plist");
    auto* scene = make<Scene>();
    scene->addChild(make<LayerColor>(Color4B(30, 60, 90, 255)));
    auto* gradient = make<Sprite>("gradient.png");
    gradient->setPosition(300, 200);
    gradient->setScale(3);
    gradient->setRotation(20);
    scene->addChild(gradient);
    auto* turned = make<Sprite>(SpriteFrameCache::shared()->spriteFrameByName("turned.png"));
    turned->setPosition(600, 300);
    turned->setScale(4);
    scene->addChild(turned);
    auto* label = make<LabelTTF>("Hello", "Arial", 40);
    label->setPosition(400, 400);
    scene->addChild(label);
    PixelImage before = show(scene);
    ASSERT_TRUE(renderer()->saveScreenshot(path("before.png")));

    ASSERT_TRUE(renderer()->recreate());
    step();
    // Row 280 is y = 200, the centre of the gradient sprite. Seeing the bare layer colour there
    // proves that the textures were gone, without which the reload would show nothing.
    EXPECT_PIXEL(frame(), 300, 280, Color4B(30, 60, 90, 255));  // the textures have lapsed
    TextureCache::shared()->reloadAllTextures();
    step();
    PixelImage after = frame();
    // An exact comparison with no tolerance: both frames come from the same renderer and the same
    // scene.
    EXPECT_TRUE(before.pixels == after.pixels);

    // The PNG holds what was read back.
    SDL_Surface* saved = IMG_Load(path("before.png").c_str());
    ASSERT_NE(saved, nullptr);
    // IMG_Load picks its own pixel format, so the picture is converted before its rows are read as
    // Color4B.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(rgba->w, 800);
    ASSERT_EQ(rgba->h, 480);
    // Counts pixels with a tolerance of 0; near() leaves alpha out of the comparison.
    int differing = 0;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = reinterpret_cast<Color4B*>(static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            if (!near(row[x], before.at(x, y), 0)) ++differing;
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(saved);
}

TEST_F(RenderTest, PicturesNothingHoldsAreFreedOnceTheirSceneHasLeft) {
    writeSolidPng(path("own.png"), 8, 8, kRed);
    writeSolidPng(path("kept.png"), 8, 8, kGreen);
    TextureCache* cache = TextureCache::shared();
    auto* first = make<Scene>();
    first->addChild(make<Sprite>("own.png"));
    // A frame registered for later screens holds its picture.
    auto* held = new SpriteFrame(cache->addImage("kept.png"));
    Director::shared()->runWithScene(first);
    step(2);
    EXPECT_NE(cache->textureForKey("own.png"), nullptr) << "drawn: it stays";

    Director::shared()->replaceScene(make<Scene>());
    // Gives the change of scene time to happen and the old scene's picture time to be freed.
    step(2);
    EXPECT_EQ(cache->textureForKey("own.png"), nullptr);
    EXPECT_NE(cache->textureForKey("kept.png"), nullptr);
    // Released only after the checks, since without this frame nothing would hold kept.png.
    held->release();
}
