/*
 * Checks that redrawing only the changed boxes of the screen gives the same pixels as drawing all
 * of it. The fixture writes its pictures, builds a mixed screen and waits until it stands still; a
 * test then changes something and reads lastRedraw for the boxes, the pixel count and the
 * mismatches that the renderer's own check found. The last test feeds changedRegion two draw lists
 * directly, without a renderer. Region redraw, checking and outlines are settings of the one
 * shared renderer, so they have to be put back after use.
 */
#include <functional>

#include "engine/action/actions.h"
#include "engine/core/transition.h"
#include "engine/node/label_atlas.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "engine/node/particle_system.h"
#include "engine/node/sprite.h"
#include "engine/render/redraw_region.h"
#include "engine/res/sprite_frame_cache.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// The same pixels, exactly.
long differingPixels(const PixelImage& a, const PixelImage& b) {
    // Images of different sizes give -1, so a caller that expects 0 fails, and the loop below
    // can't run past the end of the smaller image.
    if (a.width != b.width || a.height != b.height) return -1;
    long n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Color4B &p = a.pixels[i], &q = b.pixels[i];
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ++n;
    }
    return n;
}

// A screen of the kinds of node the game draws: an opaque background listed by the pack, blended
// sprites (one turned, one mirrored), a colour layer, text of both kinds and a particle system.
struct Screen {
    Scene* scene = nullptr;
    Sprite* ball = nullptr;
    Sprite* star = nullptr;
    Sprite* mirrored = nullptr;
    LayerColor* panel = nullptr;
    LabelTTF* title = nullptr;
    LabelAtlas* score = nullptr;
    // Stays null when the screen is built without sparks, so a change that touches it needs
    // build(true).
    ParticleSystem* sparks = nullptr;
};

// One row of the table of changes: apply alters a settled screen, and name labels the failures it
// causes.
struct Change {
    const char* name;
    std::function<void(Screen&)> apply;
    // Whether the change keeps changing the picture on later frames (actions, particles).
    bool keepsChanging = false;
};

class RegionRedrawTest : public RenderTest {
protected:
    // The base class comes first because path() needs the asset root that it sets up. The pictures
    // must exist before build() makes sprites from them.
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng(path("bg.png"), 1280, 768, Color4B(40, 90, 160, 255));
        // A disc of radius 30 with clear surroundings: at x = 32, row 3 gives 29 * 29 = 841 and is
        // filled, while row 2 gives 900 and is clear.
        writePng(path("ball.png"), 64, 64, [](int x, int y) {
            int dx = x - 32, dy = y - 32;
            return dx * dx + dy * dy < 900 ? Color4B(250, 200, 40, 255) : Color4B(0, 0, 0, 0);
        });
        // Red grows with x and blue with y, so a wrong turn or mirroring changes pixels. Alpha 180
        // everywhere makes whatever lies underneath show through, so a missing or doubled draw
        // under it shows too.
        writePng(path("star.png"), 48, 48, [](int x, int y) {
            return Color4B(static_cast<uint8_t>(x * 5), 60, static_cast<uint8_t>(y * 5), 180);
        });
        writeSolidPng(path("other.png"), 40, 40, Color4B(200, 30, 90, 255));
        // Ten cells of 16 x 24 for the digits from '0' on. Red equals x, so the cells differ: '7'
        // takes the columns 112 to 127.
        writePng(path("digits.png"), 160, 24,
                 [](int x, int) { return Color4B(static_cast<uint8_t>(x), 220, 90, 255); });
        writeSolidPng(path("dot.png"), 16, 16, Color4B(255, 255, 255, 255));
        // Both listed pictures have alpha 255 in every pixel. The ball with its clear corners and
        // the half-clear star must stay off the list, since what is under them has to be drawn.
        writeText(path("opaque.txt"), "bg.png\nother.png\n");
        writeText(path("sparks.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>duration</key><real>-1</real>
  <key>maxParticles</key><integer>40</integer>
  <key>emissionRate</key><real>60</real>
  <key>life</key><real>0.5</real>
  <key>startSize</key><real>12</real>
  <key>endSize</key><real>4</real>
  <key>speed</key><real>60</real>
  <key>angleVariance</key><real>180</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>endColorRed</key><real>1</real><key>endColorGreen</key><real>0.2</real>
  <key>endColorBlue</key><real>0.1</real><key>endColorAlpha</key><real>0</real>
  <key>blendAdditive</key><integer>1</integer>
  <key>textureFileName</key><string>dot.png</string>
</dict></plist>
)");
        // The renderer outlives the test, so the mode is set here and not taken for granted.
        renderer()->setRegionRedraw(true);
        renderer()->setCheckRedraws(0);
    }

    // Runs even when an ASSERT ended the test halfway, with checking on or region redraw off, so
    // the next test does not inherit that.
    void TearDown() override {
        renderer()->setRegionRedraw(true);
        renderer()->setCheckRedraws(0);
        RenderTest::TearDown();
    }

    // The screen on stage and drawn until its picture settled.
    Screen build(bool withSparks) {
        Screen s;
        s.scene = make<Scene>();
        // Pictures have 1.6 pixels to the unit, so 1280 x 768 becomes 800 x 480 units and, centred
        // at (400, 240), covers the screen exactly.
        auto* bg = make<Sprite>("bg.png");
        bg->setPosition(400, 240);
        s.scene->addChild(bg, -1);
        s.panel = make<LayerColor>(Color4B(20, 160, 60, 200), 160, 90);
        s.panel->setPosition(560, 40);
        s.scene->addChild(s.panel);
        s.ball = make<Sprite>("ball.png");
        s.ball->setPosition(200, 300);
        s.scene->addChild(s.ball, 2);
        s.star = make<Sprite>("star.png");
        // Close enough to the ball for their boxes to overlap, with the ball on top (z 2 over z
        // 1). Redrawing one of them therefore has to draw the other again, in the right order.
        s.star->setPosition(230, 310);
        s.star->setRotation(30);
        s.scene->addChild(s.star, 1);
        s.mirrored = make<Sprite>("star.png");
        s.mirrored->setPosition(600, 360);
        s.mirrored->setFlipX(true);
        s.scene->addChild(s.mirrored);
        s.title = make<LabelTTF>("Hello", "Arial", 30);
        s.title->setPosition(400, 420);
        s.scene->addChild(s.title);
        s.score = make<LabelAtlas>("120", "digits.png", 16, 24, '0');
        s.score->setPosition(40, 40);
        s.scene->addChild(s.score);
        if (withSparks) {
            s.sparks = make<ParticleSystem>("sparks.plist");
            s.sparks->setPosition(650, 150);
            // The sparks are stopped and die out before the change is applied; the node must stay
            // in the scene so that resetSystem can start it again.
            s.sparks->setAutoRemoveOnFinish(false);
            s.scene->addChild(s.sparks);
        }
        show(s.scene);
        step(3);
        return s;
    }
};

// Every row gets a fresh screen that has come to rest, so the boxes of the next frame come from
// that one change. The result is checked twice: by the renderer's comparison on the frame itself
// and, for a change that is over at once, against a full redraw read back here.
TEST_F(RegionRedrawTest, EveryKindOfChangeRedrawsTheSamePictureAsAFullRedrawInPartOfTheScreen) {
    const Change changes[] = {
        {"move", [](Screen& s) { s.ball->setPosition(260, 200); }},
        {"scale", [](Screen& s) { s.ball->setScale(1.7f); }},
        {"turn", [](Screen& s) { s.star->setRotation(75); }},
        {"fade", [](Screen& s) { s.ball->setOpacity(90); }},
        {"tint", [](Screen& s) { s.mirrored->setColor(Color3B(255, 120, 120)); }},
        {"mirror", [](Screen& s) { s.mirrored->setFlipX(false); }},
        {"hide", [](Screen& s) { s.panel->setVisible(false); }},
        {"other picture",
         [](Screen& s) {
             // A 64-pixel blended picture gives way to a 40-pixel one listed as opaque, so the
             // redrawn box has to cover the larger old place, not just the new one.
             s.ball->setDisplayFrame(make<SpriteFrame>(TextureCache::shared()->addImage("other.png")));
         }},
        {"text", [](Screen& s) { s.title->setString("Hello again"); }},
        {"character map text", [](Screen& s) { s.score->setString("7"); }},
        {"added",
         [](Screen& s) {
             auto* extra = make<Sprite>("other.png");
             extra->setPosition(100, 400);
             s.scene->addChild(extra);
         }},
        {"removed", [](Screen& s) { s.star->removeFromParent(); }},
        {"order", [](Screen& s) { s.scene->reorderChild(s.star, 3); }},
        {"action", [](Screen& s) { s.ball->runAction(make<MoveBy>(1.0f, Point(120, 0))); }, true},
        {"particles", [](Screen& s) { s.sparks->resetSystem(); }, true},
    };
    const long screen = 800L * 480L;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Screen s = build(true);
        s.sparks->stopSystem();
        step(40);  // the sparks die out: the picture stands still
        step();
        EXPECT_TRUE(renderer()->lastRedraw().boxes.empty()) << "a still frame redraws nothing";

        // Switched on before the change, so that the first frame showing it is compared as well.
        renderer()->setCheckRedraws(1);
        change.apply(s);
        // A change that is over at once gets a single checked frame: a second one would redraw
        // nothing and fail the test for more than 0 pixels.
        for (int frame = 0; frame < (change.keepsChanging ? 20 : 1); ++frame) {
            step();
            EXPECT_EQ(renderer()->lastRedraw().mismatchedPixels, 0) << "frame " << frame;
            EXPECT_GT(renderer()->lastRedraw().pixels, 0) << "frame " << frame;
            EXPECT_LT(renderer()->lastRedraw().pixels, screen / 2) << "frame " << frame;
        }
        renderer()->setCheckRedraws(0);
        // Outside the loop, frame is the fixture's read-back again and not the counter. The
        // picture has to be taken before the full redraw below replaces it.
        PixelImage redrawn = frame();
        if (!change.keepsChanging) {
            step();
            EXPECT_TRUE(renderer()->lastRedraw().boxes.empty()) << "the change is drawn once";
            // With region redraw off the same screen is drawn whole. Equal pixels show that
            // nothing stale was left outside the boxes.
            renderer()->setRegionRedraw(false);
            step();
            EXPECT_EQ(differingPixels(redrawn, frame()), 0);
            renderer()->setRegionRedraw(true);
        }
        Director::shared()->reset();
    }
}

TEST_F(RegionRedrawTest, ATransitionAndTheSceneAfterItMatchAFullRedraw) {
    build(false);
    renderer()->setCheckRedraws(1);
    auto* next = make<Scene>();
    auto* ball = make<Sprite>("ball.png");
    ball->setPosition(500, 200);
    next->addChild(ball);
    Director::shared()->replaceScene(make<TransitionFadeBL>(0.5f, next));
    // The 45 frames have to outlast the 0.5 s transition, because the end of the test expects a
    // screen at rest with no boxes.
    for (int frame = 0; frame < 45; ++frame) {
        step();
        ASSERT_EQ(renderer()->lastRedraw().mismatchedPixels, 0) << "frame " << frame;
    }
    EXPECT_EQ(renderer()->mismatchedFrames(), 0u);
    EXPECT_TRUE(renderer()->lastRedraw().boxes.empty());
}

// A screen that keeps moving over a still background (the start screen's pulsing buttons): the
// calls under the moving one are drawn once and kept, until one of them changes.
TEST_F(RegionRedrawTest, TheCallsUnderWhatKeepsMovingAreKeptUntilOneOfThemChanges) {
    Screen s = build(false);
    renderer()->setCheckRedraws(1);
    // The ball has the highest z on this screen, so all other calls are drawn before it and can
    // come from the kept picture while it turns.
    s.ball->runAction(make<RepeatForever>(make<RotateBy>(1.0f, 360.0f)));
    for (int frame = 0; frame < 8; ++frame) {
        step();
        ASSERT_EQ(renderer()->lastRedraw().mismatchedPixels, 0) << "frame " << frame;
    }
    const size_t kept = renderer()->lastRedraw().keptCalls;
    EXPECT_GT(kept, 0u) << "the background and the calls before the ball come from the kept picture";

    // Only the background is drawn before the panel, so changing the panel must lower the number
    // of kept calls on the very next frame.
    s.panel->setOpacity(120);
    step();
    EXPECT_EQ(renderer()->lastRedraw().mismatchedPixels, 0);
    EXPECT_LT(renderer()->lastRedraw().keptCalls, kept)
        << "a changed call under the ball is not taken from it";
    for (int frame = 0; frame < 8; ++frame) {
        step();
        ASSERT_EQ(renderer()->lastRedraw().mismatchedPixels, 0) << "frame " << frame;
    }
    EXPECT_GT(renderer()->lastRedraw().keptCalls, 0u) << "kept again once the calls under it stay";

    s.ball->stopAllActions();
    // The first frame may still have something to redraw after the action ends; the second must
    // have nothing.
    step(2);
    EXPECT_TRUE(renderer()->lastRedraw().boxes.empty());
    EXPECT_EQ(renderer()->mismatchedFrames(), 0u);
}

// The play screen's start overlay: a veil over the whole screen on a layer that pulses with its
// button. One colour over every pixel is the same picture at any scale beyond the screen, so
// only the button's box is redrawn.
TEST_F(RegionRedrawTest, AVeilOverTheWholeScreenOnAPulsingLayerRedrawsOnlyWhatItCarries) {
    Screen s = build(false);
    auto* overlay = make<Layer>();
    overlay->setAnchorPoint(Point(0.5f, 0.5f));
    // The layer is anchored at its middle and placed at the middle of the screen, so it grows
    // about that point: at scale 1.2 the veil spans 960 x 576 and still covers every pixel.
    overlay->setPosition(400, 240);
    overlay->addChild(make<LayerColor>(Color4B(0, 0, 0, 125)));
    auto* button = make<Sprite>("ball.png");
    button->setPosition(400, 240);
    overlay->addChild(button);
    s.scene->addChild(overlay, 5);
    step(3);
    renderer()->setCheckRedraws(1);
    overlay->runAction(make<ScaleTo>(0.5f, 1.2f));
    // All 20 frames must fall within the 0.5 s action, since a frame after its end would have no
    // box to count.
    for (int frame = 0; frame < 20; ++frame) {
        step();
        ASSERT_EQ(renderer()->lastRedraw().mismatchedPixels, 0) << "frame " << frame;
        ASSERT_EQ(renderer()->lastRedraw().boxes.size(), 1u) << "frame " << frame;
        // The button is 64 / 1.6 = 40 units wide and at most 48 when scaled, so its box stays far
        // below 100 x 100. Redrawing the veil would cost 384,000 pixels.
        EXPECT_LT(renderer()->lastRedraw().pixels, 100L * 100L) << "frame " << frame;
    }
}

TEST_F(RegionRedrawTest, OutlinesShowTheRedrawnBoxAndGoAwayWithIt) {
    Screen s = build(false);
    PixelImage before = frame();
    renderer()->setOutlineRedraws(true);
    s.ball->setPosition(300, 300);
    step();
    ASSERT_FALSE(renderer()->lastRedraw().boxes.empty());
    PixelBox box = renderer()->lastRedraw().boxes.front();
    // The left and top edges belong to the box, so its corner pixel carries the outline colour.
    EXPECT_PIXEL(frame(), box.left, box.top, Color4B(255, 0, 255, 255));
    renderer()->setOutlineRedraws(false);
    // With the ball back where it began, the picture must equal the first one, which fails if any
    // outline pixel is left behind.
    s.ball->setPosition(200, 300);
    step();
    EXPECT_EQ(differingPixels(before, frame()), 0);
}

// Two lists of draw calls: boxes of one pixel's margin around each call that differs.
TEST(ChangedRegion, CoversTheOldAndNewPlaceOfWhatChangedAndNothingElse) {
    auto quad = [](DrawList& list, const void* texture, float x, float y, float size) {
        float xy[8] = {x, y + size, x + size, y + size, x + size, y, x, y};
        Color4B colors[4] = {Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 255),
                             Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 255)};
        list.addQuads(texture, 1, 0, false, xy, colors, nullptr, 1, false);
    };
    // Their addresses serve only to tell three textures apart. No texture stands behind them, so
    // nothing called here may read through these pointers.
    int a = 0, b = 0, c = 0;
    const PixelBox screen{0, 0, 800, 480};
    DrawList before, after;
    quad(before, &a, 0, 0, 800);
    quad(before, &b, 100, 100, 20);
    quad(before, &c, 600, 300, 20);
    quad(after, &a, 0, 0, 800);
    quad(after, &b, 100, 100, 20);
    quad(after, &c, 610, 300, 20);
    EXPECT_TRUE(changedRegion(before, before, screen).empty());
    std::vector<PixelBox> moved = changedRegion(before, after, screen);
    ASSERT_EQ(moved.size(), 1u);
    // The old place spans x 600 to 620 and the new one 610 to 630. Together they make 600 to 630
    // by 300 to 320, and the margin of one pixel gives 599, 299, 631, 321.
    EXPECT_EQ(moved[0], (PixelBox{599, 299, 631, 321}));

    // Two overlapping calls drawn in the other order: where they overlap is redrawn.
    DrawList overlapping, swapped;
    quad(overlapping, &a, 0, 0, 800);
    quad(overlapping, &b, 100, 100, 20);
    quad(overlapping, &c, 110, 110, 20);
    quad(swapped, &a, 0, 0, 800);
    quad(swapped, &c, 110, 110, 20);
    quad(swapped, &b, 100, 100, 20);
    std::vector<PixelBox> reordered = changedRegion(overlapping, swapped, screen);
    ASSERT_EQ(reordered.size(), 1u);
    EXPECT_TRUE(reordered[0].contains(PixelBox{110, 110, 120, 120}));
    // A box around both quads, 100 to 130 each way plus the margin, has 32 * 32 = 1024 pixels and
    // still passes; a much larger area does not.
    EXPECT_LT(reordered[0].area(), 40 * 40);

    // Most of the screen changed: one box of the whole screen.
    DrawList background;
    // The quad is 800 high and reaches 320 pixels below the screen, so the expected box also shows
    // that the result is clipped to the screen.
    quad(background, &b, 0, 0, 800);
    EXPECT_EQ(changedRegion(before, background, screen), std::vector<PixelBox>{screen});
}

}  // namespace
