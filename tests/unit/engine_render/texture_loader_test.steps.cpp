#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/step_budget.h"
#include "engine/res/texture_cache.h"
#include "render_fixture.h"
#include "stepped_clock.h"

using namespace engine;
using namespace render_test;

namespace {

class Arrivals : public Ref {
public:
    void loaded(Ref* texture) {
        auto* image = dynamic_cast<Texture2D*>(texture);
        widths.push_back(image ? image->getPixelsWide() : 0);
    }
    std::vector<int> widths;
};

class SteppedLoaderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Each reading of the clock takes a millisecond: with a budget of B ms a frame decodes B files.
        StepBudget::setClock(&tickingMillis);
    }
    void TearDown() override {
        StepBudget::setClock(nullptr);
        StepBudget::setMillisPerFrame(GAME_STEP_BUDGET_MS);
        RenderTest::TearDown();
    }
    // Requests width 10 + i for i in [0, count), a missing file at `missingAt`, and counts the
    // arrivals frame by frame.
    std::vector<size_t> arrivalsPerFrame(Arrivals* arrivals, int count, int missingAt) {
        for (int i = 0; i < count; ++i) {
            std::string name = i == missingAt ? "missing.png" : "img" + std::to_string(i) + ".png";
            if (i != missingAt) writeSolidPng(path(name), 10 + i, 4, Color4B(255, 0, 0, 255));
            TextureCache::shared()->addImageAsync(name, arrivals, sel(&Arrivals::loaded));
        }
        std::vector<size_t> perFrame;
        for (size_t seen = 0; seen < static_cast<size_t>(count) && perFrame.size() < 100;) {
            step();
            perFrame.push_back(arrivals->widths.size() - seen);
            seen = arrivals->widths.size();
        }
        return perFrame;
    }
};

}  // namespace

// A large preload spans several frames, each within its budget, with the results in request order.
TEST_F(SteppedLoaderTest, ALargeRequestSpansFramesWithinTheBudgetInRequestOrder) {
    struct Case {
        double budget;
        int count;
        std::vector<size_t> perFrame;
    };
    for (const Case& c :
         {Case{4, 10, {4, 4, 2}}, Case{1, 3, {1, 1, 1}}, Case{0.5, 2, {1, 1}}, Case{100, 12, {12}}}) {
        SCOPED_TRACE(c.budget);
        StepBudget::setMillisPerFrame(c.budget);
        auto* arrivals = new Arrivals();
        EXPECT_EQ(arrivalsPerFrame(arrivals, c.count, 1), c.perFrame);
        std::vector<int> widths;
        for (int i = 0; i < c.count; ++i) widths.push_back(i == 1 ? 0 : 10 + i);
        EXPECT_EQ(arrivals->widths, widths);
        EXPECT_EQ(TextureCache::shared()->pendingAsyncCount(), 0u);
        arrivals->release();
        TextureCache::shared()->removeAllTextures();
    }
}

// Images cached already arrive first, on the next frame, without file work.
TEST_F(SteppedLoaderTest, CachedImagesArriveOnTheNextFrameBeforeTheDecodedOnes) {
    StepBudget::setMillisPerFrame(1);
    writeSolidPng(path("cached.png"), 30, 4, Color4B(0, 255, 0, 255));
    writeSolidPng(path("fresh.png"), 40, 4, Color4B(0, 255, 0, 255));
    TextureCache::shared()->addImage("cached.png");
    auto* arrivals = new Arrivals();
    TextureCache::shared()->addImageAsync("fresh.png", arrivals, sel(&Arrivals::loaded));
    TextureCache::shared()->addImageAsync("cached.png", arrivals, sel(&Arrivals::loaded));
    EXPECT_TRUE(arrivals->widths.empty());
    step();
    EXPECT_EQ(arrivals->widths, (std::vector<int>{30, 40}));
    arrivals->release();
}

// A stopped loader decodes nothing more until the next request.
TEST_F(SteppedLoaderTest, AStoppedLoaderWaitsForTheNextRequest) {
    StepBudget::setMillisPerFrame(1);
    auto* arrivals = new Arrivals();
    for (int i = 0; i < 3; ++i) {
        writeSolidPng(path("s" + std::to_string(i) + ".png"), 20 + i, 4, Color4B(0, 0, 255, 255));
        TextureCache::shared()->addImageAsync("s" + std::to_string(i) + ".png", arrivals,
                                              sel(&Arrivals::loaded));
    }
    step();
    TextureCache::shared()->stopLoader();
    step(5);
    EXPECT_EQ(arrivals->widths, (std::vector<int>{20}));
    writeSolidPng(path("s3.png"), 23, 4, Color4B(0, 0, 255, 255));
    TextureCache::shared()->addImageAsync("s3.png", arrivals, sel(&Arrivals::loaded));
    step(3);
    EXPECT_EQ(arrivals->widths, (std::vector<int>{20, 21, 22, 23}));
    arrivals->release();
}
