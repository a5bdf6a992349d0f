/*
 * Draws small scenes through the engine and compares single pixels of the result with colours
 * worked out by hand. A test that needs pictures writes its PNGs first, then makes sprites from
 * them by bare file name, adds these to a Scene and probes the PixelImage that show() returns.
 * Nodes are placed in design units with y going up, probes in surface pixels with y going down. On
 * the 800 × 480 surface one unit is one pixel; tests that recreate the surface at another size
 * have to scale their probes to match.
 */
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/node/layer.h"
#include "engine/node/sprite.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// 32 × 16 pixels: left half red, right half blue. At the pack's density of 1.6 that is 20 × 10
// design units.
void writeHalves(const std::string& file) {
    writePng(file, 32, 16, [](int x, int) { return x < 16 ? kRed : kBlue; });
}

// One expected colour. The probes in the table lie at least two pixels from an expected edge,
// inside or outside it, so that rounding at the edge does not decide the result; black stands for
// bare background.
struct Probe {
    int x, y;  // surface pixels, origin top left
    Color4B colour;
};

struct TransformCase {
    const char* name;
    Point anchor;
    // The rotation is in degrees, clockwise, about the anchor.
    float scaleX, scaleY, rotation;
    bool flipX;
    std::vector<Probe> probes;
};

}  // namespace

// Worked example, first case: 20 × 10 units at scale 2 from (400, 240) cover x 400 to 440 and
// surface y 220 to 240, with the colours meeting at x = 420. Hence 405 is red, 435 blue, and 445,
// 395 and y = 215 miss. Turned by 90 degrees the same picture covers x 400 to 420 and y 240 to
// 280, the colours meeting at y = 260.
TEST_F(RenderTest, SpriteLandsOnThePixelsOfItsAnchorScaleRotationAndFlip) {
    writeHalves(path("halves.png"));
    // The expected areas rest on this density: at another value the 32 × 16 picture would not
    // measure 20 × 10 units and the probes would mean nothing, so the test stops here.
    ASSERT_FLOAT_EQ(Texture2D::packDensity(), 1.6f);
    // The sprite sits at (400, 240); surface y = 480 − design y.
    std::vector<TransformCase> cases = {
        {"anchor bottom left, scale 2: 40 × 20 units from the position up and right",
         Point(0, 0),
         2,
         2,
         0,
         false,
         {{405, 230, kRed}, {435, 230, kBlue}, {445, 230, kBlack}, {405, 215, kBlack}, {395, 230, kBlack}}},
        {"anchor in the middle, scale 1: 20 × 10 units around the position",
         Point(0.5f, 0.5f),
         1,
         1,
         0,
         false,
         {{393, 240, kRed}, {407, 240, kBlue}, {412, 240, kBlack}, {400, 247, kBlack}}},
        {"scale x only: 60 × 10 units",
         Point(0, 0),
         3,
         1,
         0,
         false,
         {{420, 236, kRed}, {455, 236, kBlue}, {465, 236, kBlack}, {420, 228, kBlack}}},
        {"rotated 90 degrees clockwise about the bottom-left anchor: the red half on top",
         Point(0, 0),
         2,
         2,
         90,
         false,
         {{410, 245, kRed}, {410, 275, kBlue}, {425, 260, kBlack}, {410, 235, kBlack}, {410, 285, kBlack}}},
        {"rotated 180 degrees: to the lower left of the anchor, blue on the left",
         Point(0, 0),
         2,
         2,
         180,
         false,
         {{365, 250, kBlue}, {395, 250, kRed}, {380, 235, kBlack}, {405, 250, kBlack}}},
        {"mirrored: blue on the left", Point(0, 0), 2, 2, 0, true, {{405, 230, kBlue}, {435, 230, kRed}}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* scene = make<Scene>();
        auto* sprite = make<Sprite>("halves.png");
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(400, 240);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flipX);
        scene->addChild(sprite);
        // The content size stays that of the untransformed picture, whatever the scale, rotation
        // or flip of the case.
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, 20);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, 10);
        Director::shared()->replaceScene(scene);
        PixelImage image = show(scene);
        for (const Probe& p : c.probes) EXPECT_PIXEL(image, p.x, p.y, p.colour);
    }
}

// The scale factors are 1600 / 800 = 2 and 720 / 480 = 1.5. The sprite's x range 400 to 420
// becomes 800 to 840, with the colours meeting at 820; its surface y range 230 to 240 becomes 345
// to 360, so rows 343 and 362 fall just outside.
TEST_F(RenderTest, DesignSpaceIsStretchedOntoTheSurfaceInXAndYIndependently) {
    writeHalves(path("halves.png"));
    auto* scene = make<Scene>();
    auto* sprite = make<Sprite>("halves.png");
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(400, 240);
    scene->addChild(sprite);
    // Twice as wide, one and a half times as high: 20 × 10 units become 40 × 15 pixels.
    ASSERT_TRUE(renderer()->recreate(1600, 720));
    // The sprite's texture was loaded before the surface was recreated, so it is loaded again
    // before anything is drawn.
    TextureCache::shared()->reloadAllTextures();
    PixelImage image = show(scene);
    EXPECT_PIXEL(image, 805, 352, kRed);
    EXPECT_PIXEL(image, 835, 352, kBlue);
    EXPECT_PIXEL(image, 845, 352, kBlack);
    EXPECT_PIXEL(image, 820, 362, kBlack);
    EXPECT_PIXEL(image, 820, 343, kBlack);
}

// A background the size of the surface, upright and turned half round: every pixel along the
// diagonal between its two triangles comes from the right place of the picture (the software
// renderer's arithmetic once shifted the lower triangle of a picture this large).
TEST_F(RenderTest, APictureAsLargeAsTheSurfaceLandsWholeAlongItsDiagonal) {
    // At density 1.6 a picture of 1280 × 768 pixels measures 800 × 480 units, the whole design
    // area, so one picture pixel falls on one surface pixel.
    ASSERT_TRUE(renderer()->recreate(1280, 768));
    auto stripe = [](int x) { return (x / 64) % 2 ? kBlue : kRed; };
    writePng(path("stripes.png"), 1280, 768, [&](int x, int) { return stripe(x); });
    for (float rotation : {0.0f, 180.0f}) {
        SCOPED_TRACE(rotation);
        auto* scene = make<Scene>();
        auto* picture = make<Sprite>("stripes.png");
        picture->setPosition(400, 240);
        picture->setRotation(rotation);
        scene->addChild(picture);
        PixelImage image = show(scene);
        // Starts 8 pixels into the first stripe and moves on by a stripe's width, so each of the
        // 20 stripes is sampled.
        for (int x = 8; x < 1280; x += 64) {
            // Follows the diagonal from bottom left to top right: x = 8 gives y = 764, x = 1224
            // gives y = 34. The offsets of 3 then sample either side of it, and the clamp matters
            // at the lower end, where 767 becomes 763.
            const int y = 768 - x * 768 / 1280;
            for (int dy : {-3, 3}) {
                // A half turn shows column 1279 − x at x: at x = 8 that is column 1271, in stripe
                // 19, blue instead of red. Rows swap too, but the stripes do not depend on y.
                const int source = rotation == 0 ? x : 1279 - x;
                EXPECT_PIXEL(image, x, std::clamp(y + dy, 4, 763), stripe(source));
            }
        }
        Director::shared()->reset();
    }
}

// The picture is white, so the tint alone gives the sprite's colour. Over opaque blue, red at
// opacity 128 gives 255 · 128 / 255 = 128 red and leaves 255 · 127 / 255 = 127 blue; opacity 0
// leaves the blue untouched.
TEST_F(RenderTest, TintAndOpacityBlendOverWhatIsBelow) {
    writeSolidPng(path("white.png"), 64, 64, kWhite);
    auto* scene = make<Scene>();
    scene->addChild(make<LayerColor>(Color4B(0, 0, 255, 255)));
    struct Case {
        Color3B tint;
        uint8_t opacity;
        Color4B expected;
    };
    std::vector<Case> cases = {
        {Color3B(255, 255, 255), 255, Color4B(255, 255, 255, 255)},
        {Color3B(255, 0, 0), 255, Color4B(255, 0, 0, 255)},
        {Color3B(125, 125, 125), 255, Color4B(125, 125, 125, 255)},
        {Color3B(255, 0, 0), 128, Color4B(128, 0, 127, 255)},
        {Color3B(0, 255, 0), 64, Color4B(0, 64, 191, 255)},
        {Color3B(255, 255, 255), 0, Color4B(0, 0, 255, 255)},
    };
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < cases.size(); ++i) {
        auto* sprite = make<Sprite>("white.png");
        // 64 pixels are 40 units, so sprites 100 units apart never overlap and each blends with
        // the blue layer alone.
        sprite->setPosition(60.0f + 100.0f * static_cast<float>(i), 240);
        sprite->setColor(cases[i].tint);
        sprite->setOpacity(cases[i].opacity);
        scene->addChild(sprite);
    }
    PixelImage image = show(scene);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_PIXEL(image, 60 + 100 * static_cast<int>(i), 240, cases[i].expected);
    }
}

TEST_F(RenderTest, ChildrenDrawByZOrderThenByOrderOfAddition) {
    writeSolidPng(path("white.png"), 64, 64, kWhite);
    auto* scene = make<Scene>();
    // Sprites are 40 units wide, so two placed 10 apart share 30 units: those at 100 and 110
    // overlap from 90 to 120, and the probe at 105 sees whichever is on top.
    auto add = [&](float x, int z, const Color3B& colour) {
        auto* sprite = make<Sprite>("white.png");
        sprite->setPosition(x, 240);
        sprite->setColor(colour);
        scene->addChild(sprite, z);
        return sprite;
    };
    // Left pair: red has the higher z-order though added first. Right pair: equal z-orders, the
    // later one on top. Middle: a reordered child goes below.
    add(100, 1, Color3B(255, 0, 0));
    add(110, 0, Color3B(0, 255, 0));
    add(300, 0, Color3B(255, 0, 0));
    add(310, 0, Color3B(0, 255, 0));
    Sprite* lowered = add(500, 0, Color3B(0, 0, 255));
    add(510, 0, Color3B(255, 0, 0));
    scene->reorderChild(lowered, -1);
    PixelImage image = show(scene);
    EXPECT_PIXEL(image, 105, 240, kRed);
    EXPECT_PIXEL(image, 305, 240, kGreen);
    EXPECT_PIXEL(image, 505, 240, kRed);
}

// Where the veil covers the red layer, 200 · 127 / 255 rounds to 100 red, plus 128 blue; right of
// x = 400 it lies over black and gives 128 blue alone. The patch is added last, so its green is
// unmixed. It spans design y 0 to 50, surface rows 430 to 480: row 455 hits it, row 425 does not.
TEST_F(RenderTest, HalfTransparentColourLayerShowsWhatIsBelowThroughIt) {
    auto* scene = make<Scene>();
    auto* below = make<LayerColor>(Color4B(200, 0, 0, 255), 400, 480);
    scene->addChild(below);
    auto* veil = make<LayerColor>(Color4B(0, 0, 255, 128));
    scene->addChild(veil);
    auto* patch = make<LayerColor>(Color4B(0, 255, 0, 255), 100, 50);
    patch->setPosition(600, 0);
    scene->addChild(patch);
    PixelImage image = show(scene);
    EXPECT_PIXEL(image, 200, 240, Color4B(100, 0, 128, 255));
    EXPECT_PIXEL(image, 600, 240, Color4B(0, 0, 128, 255));
    EXPECT_PIXEL(image, 650, 455, kGreen);
    EXPECT_PIXEL(image, 650, 425, Color4B(0, 0, 128, 255));
}

TEST_F(RenderTest, SpriteFollowsItsDisplayFrameAndAnEmptySpriteDrawsNothing) {
    writePng(path("sheet.png"), 64, 32, [](int x, int) { return x < 32 ? kRed : kGreen; });
    Texture2D* texture = TextureCache::shared()->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    auto* red = make<SpriteFrame>(texture, Rect(0, 0, 32, 32));
    // The reference from new is given back by the release at the end, after the last comparison
    // with this pointer.
    auto* green = new SpriteFrame(texture, Rect(32, 0, 16, 32));  // shown later: held here
    auto* scene = make<Scene>();
    auto* sprite = make<Sprite>(red);
    sprite->setPosition(400, 240);
    sprite->setScale(2);
    scene->addChild(sprite);
    // Neither this sprite nor the next has a picture; the scene must still render with both in it.
    scene->addChild(make<Sprite>(static_cast<SpriteFrame*>(nullptr)));
    scene->addChild(make<Sprite>("missing.png"));
    PixelImage image = show(scene);
    EXPECT_PIXEL(image, 400, 240, kRed);
    EXPECT_PIXEL(image, 385, 240, kRed);

    // The new frame is 16 pixels wide, 10 units, and the size changes at once, before a frame is
    // drawn. At scale 2 the sprite now spans x 390 to 410 instead of 380 to 420, so the probe at
    // 385 turns from red to black.
    sprite->setDisplayFrame(green);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 10);
    step();
    image = frame();
    EXPECT_PIXEL(image, 400, 240, kGreen);
    EXPECT_PIXEL(image, 385, 240, kBlack);
    EXPECT_EQ(sprite->displayFrame(), green);
    green->release();
}
