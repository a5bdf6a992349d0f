/*
 * Checks the drawing of scene transitions at chosen moments, from a plain red scene to a plain
 * blue one. Two tests call drawTransition directly with a progress between 0 and 1, inside a
 * beginFrame and endFrame pair, and read the frame back; the last one lets the Director run a
 * timed transition instead. Since both scenes have one flat colour, a pixel tells which scene it
 * shows, and the share of a colour tells how far the change has come.
 */
#include "engine/render/transition_draw.h"

#include "engine/core/transition.h"
#include "engine/node/layer.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

Scene* solidScene(const Color4B& colour) {
    auto* scene = make<Scene>();
    scene->addChild(make<LayerColor>(colour));
    return scene;
}

// Gives the part of the image, 0 to 1, whose pixels are close to the colour. An image without
// pixels yields 0 / 0, a NaN, which fails the EXPECT_GT checks instead of passing them.
double share(const PixelImage& image, const Color4B& colour) {
    size_t n = 0;
    for (const Color4B& p : image.pixels)
        if (near(p, colour)) ++n;
    return static_cast<double>(n) / static_cast<double>(image.pixels.size());
}

}  // namespace

TEST_F(RenderTest, TileFadesMiddleFrameIsPartlyCoveredFromItsCorner) {
    Scene* outgoing = solidScene(kRed);
    Scene* incoming = solidScene(kBlue);
    // The two styles are mirror images, so they use the same two corners in swapped roles. Surface
    // y runs downwards, which makes (10, 470) the bottom left.
    struct Case {
        TransitionStyle style;
        Point goneFirst, goneLast;  // surface pixels
    };
    for (const Case& c : {Case{TransitionStyle::TilesFromBottomLeft, Point(10, 470), Point(790, 10)},
                          Case{TransitionStyle::TilesFromTopRight, Point(790, 10), Point(10, 470)}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        auto drawAt = [&](float progress) {
            renderer()->beginFrame();
            drawTransition(renderer(), c.style, outgoing, incoming, progress, Color3B(0, 0, 0));
            renderer()->endFrame();
            return frame();
        };
        PixelImage start = drawAt(0);
        EXPECT_GT(share(start, kRed), 0.99);
        PixelImage middle = drawAt(0.5f);
        EXPECT_PIXEL(middle, static_cast<int>(c.goneFirst.x), static_cast<int>(c.goneFirst.y), kBlue);
        EXPECT_PIXEL(middle, static_cast<int>(c.goneLast.x), static_cast<int>(c.goneLast.y), kRed);
        double red = share(middle, kRed), blue = share(middle, kBlue);
        EXPECT_GT(red, 0.2);
        EXPECT_GT(blue, 0.2);
        // Some tiles may be half faded at this moment and count as neither colour; they may take
        // up less than 3 percent of the surface.
        EXPECT_GT(red + blue, 0.97);
        PixelImage end = drawAt(1);
        EXPECT_GT(share(end, kBlue), 0.99);
    }
}

TEST_F(RenderTest, FadeThroughColourDarkensToTheColourAndBack) {
    Scene* outgoing = solidScene(kRed);
    Scene* incoming = solidScene(kBlue);
    auto drawAt = [&](float progress) {
        renderer()->beginFrame();
        drawTransition(renderer(), TransitionStyle::FadeThroughColor, outgoing, incoming, progress,
                       Color3B(0, 0, 0));
        renderer()->endFrame();
        return frame();
    };
    EXPECT_PIXEL(drawAt(0), 400, 240, kRed);
    // The first half of the progress darkens the old scene, the second half lights up the new one.
    // A quarter is thus halfway to black, 255 / 2 ≈ 127 red, and three quarters is halfway back,
    // with 127 blue.
    EXPECT_PIXEL(drawAt(0.25f), 400, 240, Color4B(127, 0, 0, 255));
    EXPECT_PIXEL(drawAt(0.5f), 400, 240, kBlack);
    EXPECT_PIXEL(drawAt(0.75f), 400, 240, Color4B(0, 0, 127, 255));
    EXPECT_PIXEL(drawAt(1), 400, 240, kBlue);
}

TEST_F(RenderTest, TileFadeThroughTheDirectorEndsOnTheIncomingScene) {
    // The red scene has to be running first, as it is the one the transition leaves.
    show(solidScene(kRed));
    Director::shared()->replaceScene(make<TransitionFadeTR>(0.5f, solidScene(kBlue)));
    driver_->stepSeconds(0.25f);
    PixelImage middle = frame();
    EXPECT_PIXEL(middle, 790, 10, kBlue);
    EXPECT_PIXEL(middle, 10, 470, kRed);
    // Together with the step before this makes 0.55 seconds, just past the transition's 0.5.
    driver_->stepSeconds(0.3f);
    EXPECT_FALSE(Director::shared()->isTransitionRunning());
    EXPECT_GT(share(frame(), kBlue), 0.99);
}
