/*
 * Renders labels, particle systems and sprite animations, then checks both the nodes' state and
 * the pixels of the finished frame. Tests write their own pictures and particle files into a
 * folder, build a scene from them, show it and step the driver. Solid, known colours let a single
 * pixel tell which glyph or frame was drawn. Pixel rows count from the top while node positions
 * count from the bottom, so expected rows are mirrored.
 */
#include <stdlib.h>

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/node/label_atlas.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "engine/node/particle_system.h"
#include "engine/node/sprite.h"
#include "engine/platform/random.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// For i from 0 to 9 the products stay at 225 or less, so no channel wraps. Red and blue differ for
// each index, and the fixed green of 200 keeps the colours apart from the black background.
Color4B glyphColour(int i) {
    return Color4B(static_cast<uint8_t>(i * 25), 200, static_cast<uint8_t>(255 - i * 25), 255);
}

// Ten glyphs "0" to "9" of 16 × 24 pixels in one row, each a solid colour of its own.
void writeDigits(const std::string& file) {
    writePng(file, 160, 24, [](int x, int) { return glyphColour(x / 16); });
}

// Builds a particle file with steady emission: 100 a second living 0.3 s keeps about 30 alive,
// well under the limit of 200. A duration of -1 means emission without end. The extra keys are
// placed last in the dictionary and may name a key that is already there.
std::string particleFile(float duration, const std::string& extra = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>duration</key><real>)" +
           std::to_string(duration) + R"(</real>
  <key>maxParticles</key><integer>200</integer>
  <key>emissionRate</key><real>100</real>
  <key>life</key><real>0.3</real>
  <key>startSize</key><real>30</real>
  <key>endSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>endColorRed</key><real>1</real><key>endColorGreen</key><real>1</real>
  <key>endColorBlue</key><real>1</real><key>endColorAlpha</key><real>1</real>
  <key>textureFileName</key><string>dot.png</string>
)" + extra +
           R"(</dict></plist>
)";
}

// The threshold of 8 keeps nearly black pixels out of the count; alpha is ignored.
int countNotBlack(const PixelImage& image) {
    int n = 0;
    for (const Color4B& p : image.pixels)
        if (p.r > 8 || p.g > 8 || p.b > 8) ++n;
    return n;
}

}  // namespace

TEST_F(RenderTest, CharacterMapLabelShows05FromItsGlyphStrip) {
    writeDigits(path("digits.png"));
    auto* scene = make<Scene>();
    auto* label = make<LabelAtlas>("05", "digits.png", 16, 24, '0');
    label->setPosition(100, 100);
    label->setScale(2);
    scene->addChild(label);
    // A glyph is 16 / 1.6 = 10 by 24 / 1.6 = 15 units; doubled: 20 × 30 from (100, 100).
    EXPECT_EQ(label->getContentSize(), Size(20, 15));
    PixelImage image = show(scene);
    // The label covers x 100 to 140 and y 100 to 130. In 480 rows counted from the top its middle,
    // 115, is row 365; x 110 and 130 hit the two glyphs, 145 lies to the right of them, and row
    // 345 is y 135, above the top.
    EXPECT_PIXEL(image, 110, 365, glyphColour(0));
    EXPECT_PIXEL(image, 130, 365, glyphColour(5));
    EXPECT_PIXEL(image, 145, 365, kBlack);
    EXPECT_PIXEL(image, 110, 345, kBlack);

    // Characters outside the strip leave a gap; the width still counts them.
    label->setString("9:1");
    // The colon follows 9 in ASCII, so it is the first index past the ten glyphs. It still takes
    // its 10 units, 3 × 10 = 30, and pushes the 1 to x 140 to 160.
    EXPECT_EQ(label->getContentSize(), Size(30, 15));
    step();
    image = frame();
    EXPECT_PIXEL(image, 110, 365, glyphColour(9));
    EXPECT_PIXEL(image, 130, 365, kBlack);
    EXPECT_PIXEL(image, 150, 365, glyphColour(1));
}

TEST_F(RenderTest, TextLabelResolvesArialAndRasterisesAtTheContentScale) {
    auto* scene = make<Scene>();
    auto* label = make<LabelTTF>("Hello", "Arial", 40);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(400, 240);
    scene->addChild(label);
    ASSERT_NE(label->getTexture(), nullptr);
    Size size = label->getContentSize();
    // Wide bounds, since the exact measures depend on the font that the name resolves to.
    EXPECT_GT(size.width, 60);
    EXPECT_LT(size.width, 160);
    EXPECT_GT(size.height, 35);
    EXPECT_LT(size.height, 60);

    PixelImage image = show(scene);
    int inside = 0, outside = 0, notRed = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color4B p = image.at(x, y);
            if (p.r < 40) continue;
            // The label is centred on (400, 240), so half its size on either side bounds the text,
            // with one pixel spare for soft edges. Being symmetric, the test does not care which
            // way rows run.
            bool within = std::abs(x - 400) <= size.width / 2 + 1 && std::abs(y - 240) <= size.height / 2 + 1;
            ++(within ? inside : outside);
            // Smoothed edges fade red towards black, so green or blue in a lit pixel would mean
            // that the colour was applied wrongly.
            if (p.g > 10 || p.b > 10) ++notRed;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);

    // Twice the text density: twice the pixels, the same size on screen.
    Director::shared()->setContentScaleFactor(2);
    auto* sharp = make<LabelTTF>("Hello", "Arial", 40);
    // Set back before anything is measured: the doubled texture must come from the factor in force
    // when the label was made, and later tests expect 1.
    Director::shared()->setContentScaleFactor(1);
    EXPECT_NEAR(sharp->getTexture()->getPixelsHigh(), 2 * label->getTexture()->getPixelsHigh(), 2);
    EXPECT_NEAR(sharp->getContentSize().width, size.width, 2);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(RenderTest, ParticleSystemEmitsAndIsGoneAfterItsDuration) {
    writeSolidPng(path("dot.png"), 8, 8, kWhite);
    writeText(path("burst.plist"), particleFile(0.5f));
    auto* scene = make<Scene>();
    auto* system = make<ParticleSystem>("burst.plist");
    ASSERT_TRUE(system->isLoaded());
    system->setPosition(400, 240);
    scene->addChild(system, 0, 7);
    show(scene);
    driver_->stepSeconds(0.2f);
    // 0.2 s at 100 a second gives about 20 particles, and none has reached its life of 0.3 s; the
    // bound of 10 leaves room for frame rounding.
    EXPECT_GT(system->getParticleCount(), 10u);
    EXPECT_PIXEL(frame(), 400, 240, kWhite);
    // A particle of size 30 reaches 15 from the emitter, so a point 30 away stays black.
    EXPECT_PIXEL(frame(), 400, 270, kBlack);
    EXPECT_TRUE(system->isActive());

    driver_->stepSeconds(0.4f);  // past its duration: no more emission, particles play out
    EXPECT_FALSE(system->isActive());
    driver_->stepSeconds(0.4f);
    // Emission ends at 0.5 s and the last particles die by about 0.8 s, so at 1.0 s the system has
    // removed itself. It is looked up by tag because the pointer may no longer be valid.
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_PIXEL(frame(), 400, 240, kBlack);
}

TEST_F(RenderTest, ParticleDurationCanBeSetAndAutoRemovalTurnedOff) {
    writeSolidPng(path("dot.png"), 8, 8, kWhite);
    writeText(path("forever.plist"), particleFile(-1));
    auto* scene = make<Scene>();
    auto* kept = make<ParticleSystem>("forever.plist");
    // Overrides the endless duration from the file. Emission stops at 0.1 s and the last particle
    // dies near 0.4 s, so after a second the system is empty, yet it stays in the scene because
    // automatic removal is off.
    kept->setDuration(0.1f);
    kept->setAutoRemoveOnFinish(false);
    scene->addChild(kept, 0, 1);
    auto* endless = make<ParticleSystem>("forever.plist");
    scene->addChild(endless, 0, 2);
    show(scene);
    driver_->stepSeconds(1.0f);
    EXPECT_EQ(scene->getChildByTag(1), kept);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(scene->getChildByTag(2), endless);
    EXPECT_GT(endless->getParticleCount(), 0u);

    // An unreadable file gives a system that ends at once.
    auto* broken = make<ParticleSystem>("absent.plist");
    EXPECT_FALSE(broken->isLoaded());
    scene->addChild(broken, 0, 3);
    step(2);
    EXPECT_EQ(scene->getChildByTag(3), nullptr);
}

// Emission settings a damaged file may hold: rates past the float range, infinite, so high that
// the interval is a denormal, and particles born without life. Each update must do bounded work
// (a hang here stops the test program) and never hold more particles than the file allows.
TEST_F(RenderTest, DamagedEmissionSettingsKeepEveryUpdateBounded) {
    struct Case {
        const char* emissionRate;
        const char* life;
        const char* lifeVariance;
        const char* logPart;
    };
    // The first rate is about 4.6e39, above the float maximum of about 3.4e38. 1e38 still fits,
    // but its interval of 1e-38 is below the smallest normal float, about 1.18e-38. The last row
    // has an ordinary rate with a hugely negative life; its empty text means that no log line is
    // checked.
    const Case cases[] = {
        {"4555555555555555555555555555555555555555", "0.3", "0", "no usable number for \"emissionRate\""},
        {"4555555555555555555555555555555555555555", "-2", "0", "no usable number for \"emissionRate\""},
        {"inf", "0", "0", "no usable number for \"emissionRate\""},
        {"1e38", "0", "0", "particles a second"},
        {"1e38", "0.5", "0.5", "particles a second"},
        {"300", "-1e30", "1e-30", ""},
    };
    writeSolidPng(path("dot.png"), 8, 8, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emissionRate + std::string(" / life ") + c.life);
        writeText(path("damaged.plist"),
                  std::string("<plist><dict><key>duration</key><real>-1</real>"
                              "<key>maxParticles</key><integer>10000</integer>"
                              "<key>emissionRate</key><real>") +
                      c.emissionRate + "</real><key>life</key><real>" + c.life +
                      "</real><key>lifeVariance</key><real>" + c.lifeVariance +
                      "</real><key>textureFileName</key><string>dot.png</string></dict></plist>");
        LogCapture logs;
        auto* system = make<ParticleSystem>("damaged.plist");
        ASSERT_TRUE(system->isLoaded());
        // Updates are called directly, with no scene or rendering, so only the emission work is
        // exercised. The limit checked is the file's own maxParticles.
        for (int frame = 0; frame < 30; ++frame) {
            system->update(1.0f / 60);
            ASSERT_LE(system->getParticleCount(), 10000u);
        }
        if (*c.logPart) {
            // Exactly one line for loading and 30 updates together: a warning repeated on each
            // frame would fail here.
            EXPECT_EQ(logs.count(c.logPart), 1);
        }
    }
}

TEST_F(RenderTest, ParticlesDrawFromTheEnginesGeneratorAndLeaveTheGamesSequenceAlone) {
    writeSolidPng(path("dot.png"), 8, 8, kWhite);
    writeText(path("spray.plist"),
              particleFile(-1,
                           "<key>speed</key><real>200</real><key>speedVariance</key><real>80</real>"
                           "<key>angleVariance</key><real>180</real><key>startSize</key><real>6</real>"));
    auto run = [&] {
        // Seeding afresh in each run makes both draw the same random numbers; a new scene and
        // system keep particles of the first run out of the second.
        Random::seed(1234);
        auto* scene = make<Scene>();
        auto* system = make<ParticleSystem>("spray.plist");
        system->setPosition(400, 240);
        scene->addChild(system);
        Director::shared()->replaceScene(scene);
        step(20);
        return frame();
    };
    // Notes the first number that follows seed 99, then seeds again. If the particles drew from
    // the C library's sequence, the number taken after both runs would be a later one.
    srand48(99);
    long expected = lrand48();
    srand48(99);
    PixelImage first = run();
    PixelImage second = run();
    EXPECT_EQ(lrand48(), expected);
    // Two empty frames would also be equal, so the picture must first show a good number of lit
    // pixels.
    EXPECT_GT(countNotBlack(first), 200);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole pictures.
    EXPECT_TRUE(first.pixels == second.pixels);
}

TEST_F(RenderTest, FiveFrameAnimationOfDelayPointOneLastsHalfASecondAndEndsOnItsLastFrame) {
    // Five columns of 16 pixels take the colours 0, 2, 4, 6 and 8, so frame i shows glyphColour(2
    // * i).
    writePng(path("frames.png"), 80, 16, [](int x, int) { return glyphColour(x / 16 * 2); });
    Texture2D* texture = TextureCache::shared()->addImage("frames.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 5; ++i) {
        auto* frame = make<SpriteFrame>(texture, Rect(static_cast<float>(16 * i), 0, 16, 16));
        SpriteFrameCache::shared()->addSpriteFrame(frame, "walk" + std::to_string(i));
        frames.push_back(frame);
    }
    auto* animation = make<Animation>(frames, 0.1f);
    AnimationCache::shared()->addAnimation(animation, "walk");
    ASSERT_EQ(AnimationCache::shared()->animationByName("walk"), animation);

    auto* scene = make<Scene>();
    auto* sprite = make<Sprite>(frames[0]);
    sprite->setPosition(400, 240);
    sprite->setScale(4);
    scene->addChild(sprite);
    show(scene);
    auto* animate = make<Animate>(AnimationCache::shared()->animationByName("walk"));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);
    sprite->runAction(animate);

    // 60 frames a second: frame i shows from step 6·i on.
    struct Check {
        int steps;
        int frame;
    };
    int done = 0;
    for (const Check& c : {Check{1, 0}, Check{5, 0}, Check{6, 1}, Check{13, 2}, Check{24, 4}, Check{29, 4}}) {
        // The table holds totals since the start, so only the difference is stepped. At 13 steps,
        // 13 / 6 rounds down to frame 2; at 29 the last frame shows and the action is still
        // running.
        step(c.steps - done);
        done = c.steps;
        EXPECT_EQ(sprite->displayFrame(), frames[static_cast<size_t>(c.frame)])
            << "after " << c.steps << " steps";
        EXPECT_EQ(sprite->numberOfRunningActions(), 1u) << "after " << c.steps << " steps";
    }
    step();  // 30 steps: 0.5 s
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->displayFrame(), frames[4]);
    // Another half second shows that the finished action neither loops nor restores the first
    // frame.
    step(30);
    EXPECT_EQ(sprite->displayFrame(), frames[4]);
    EXPECT_PIXEL(frame(), 400, 240, glyphColour(8));

    // Replacing and removing by name; a removed animation stays alive while an action holds it.
    auto* other = make<Animation>(std::vector<SpriteFrame*>{frames[1], nullptr}, 0.2f);
    // Made with new, so the test holds this action itself. Through it the first animation survives
    // being replaced in the cache, and its five frames can still be read until the release.
    auto* holder = new Animate(animation);
    AnimationCache::shared()->addAnimation(other, "walk");
    EXPECT_EQ(AnimationCache::shared()->animationByName("walk"), other);
    // The null frame counts as a slot: 2 × 0.2 = 0.4.
    EXPECT_FLOAT_EQ(other->getDuration(), 0.4f);
    AnimationCache::shared()->removeAnimationByName("walk");
    // The name is already gone; a second removal must do no harm.
    AnimationCache::shared()->removeAnimationByName("walk");
    EXPECT_EQ(AnimationCache::shared()->animationByName("walk"), nullptr);
    EXPECT_EQ(holder->getAnimation()->getFrames().size(), 5u);
    holder->release();

    // A missing frame keeps its slot and leaves the sprite on the frame before it.
    sprite->runAction(make<Animate>(other));
    // 13 steps are about 0.217 s, just inside the empty second slot; after 20 more, at 0.55 s, the
    // animation is over and the sprite still shows the first slot's frame.
    step(13);
    EXPECT_EQ(sprite->displayFrame(), frames[1]);
    step(20);
    EXPECT_EQ(sprite->displayFrame(), frames[1]);
}
