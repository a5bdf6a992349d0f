/*
 * Drives the atlas labels frame by frame on a headless engine and checks which strip they read,
 * how they sit at their position, how many digits they show and how they count towards a target.
 * The digit label gathers changes and draws them at the next frame on stage, so a new value can be
 * read at once while its text needs a step of the driver first. CountingLabel records the redraws
 * to make that difference visible. AssetRoot points the engine at a temporary folder, so that
 * strips of known widths tell which file was read.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "engine/res/texture_cache.h"
#include "temp_folder.h"
#include "ui_fixture.h"
#include "xxx/frame/ui/digit_label_atlas.h"
#include "xxx/frame/ui/label_atlas.h"

using engine::Point;
using Strings = std::vector<std::string>;

namespace ui_test {
namespace {

// A digit label that counts its redraws and keeps every text it showed.
struct CountingLabel : xxx::DigitLabelAtlas {
    using xxx::DigitLabelAtlas::DigitLabelAtlas;
    // The base redraw has to run first: only then does getString() return the new text that is
    // recorded here.
    void updateView() override {
        xxx::DigitLabelAtlas::updateView();
        ++redraws;
        shown.push_back(getString());
    }
    int redraws = 0;
    Strings shown;
};

class LabelTest : public UiTest {
protected:
    // Debug mode is global and one test switches it on. It is reset here so that the next test
    // reads release files again, even when an assertion ended the test early.
    void TearDown() override {
        xxx::Localize::DebugMode = false;
        UiTest::TearDown();
    }
    // The layer holds the label from here on, and the caller only borrows the pointer. A test that
    // takes the label off the stage and goes on using it must retain it first.
    CountingLabel* addCounter(int value) {
        auto* label = new CountingLabel("digits.png", 24, 32, value);
        layer->addChild(label);
        return label;
    }
};

// An asset root in a fresh folder, removed at the end.
class AssetRoot {
public:
    AssetRoot() {
        engine::Platform::makeDirectories(path_ + "/fonts");
        // The old root is read before it is replaced, so the destructor can put it back. That
        // happens in the destructor's body, before the members and with them the folder are
        // destroyed.
        previous_ = engine::FileUtils::shared()->getAssetRoot();
        engine::FileUtils::shared()->setAssetRoot(path_);
    }
    ~AssetRoot() { engine::FileUtils::shared()->setAssetRoot(previous_); }
    // A blank strip `width` pixels wide.
    void writeStrip(const std::string& relative, int width, int height) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(surface, (path_ + "/" + relative).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    // The scrambled release twin of the strip at `relative`, saved as `twin`.
    void scramble(const std::string& relative, const std::string& twin) const {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(engine::FileUtils::shared()->getFileData(relative, bytes));
        // The same call serves in both directions: applied to plain bytes it gives the scrambled
        // form, which release mode turns back into the picture when it reads the twin.
        engine::FileUtils::unscramble(bytes);
        FILE* file = fopen((path_ + "/" + twin).c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }

private:
    TempFolder folder_;
    // A reference into folder_, so folder_ must stay declared above it: members are initialised in
    // the order of their declaration.
    const std::string& path_ = folder_.path();
    std::string previous_;
};

TEST_F(LabelTest, TheStripIsReadUnderFontsWithTheReleaseSuffixUnlessInDebugMode) {
    AssetRoot assets;
    // The release twin is a wider strip than the plain file, so the texture tells which was read.
    assets.writeStrip("fonts/wide.png", 240, 32);
    assets.scramble("fonts/wide.png", "fonts/digits.pngx");
    assets.writeStrip("fonts/digits.png", 200, 32);

    auto* release = new xxx::LabelAtlas("12", "digits.png", 24, 32, '0');
    ASSERT_NE(release->getTexture(), nullptr);
    EXPECT_EQ(release->getTexture(), engine::TextureCache::shared()->textureForKey("fonts/digits.pngx"));
    EXPECT_EQ(release->getTexture()->getPixelsWide(), 240);

    // The mode has to change before the second label is made, because the label picks its file
    // while it is constructed.
    xxx::Localize::setDebugMode(true);
    auto* debug = new xxx::LabelAtlas("12", "digits.png", 20, 32, '0');
    ASSERT_NE(debug->getTexture(), nullptr);
    EXPECT_EQ(debug->getTexture()->getPixelsWide(), 200);
    // The cache is shared by the whole process. Emptying it keeps later tests from getting these
    // blank strips under the same names.
    engine::TextureCache::shared()->removeAllTextures();
}

TEST_F(LabelTest, AlignmentPutsTheLeftEdgeTheRightEdgeOrTheCentreAtThePosition) {
    auto* label = new xxx::LabelAtlas("123", "digits.png", 24, 32, '0');
    layer->addChild(label);
    label->setPosition(400, 240);
    const engine::Size size = label->getContentSize();
    // With a width of zero the left edge, the right edge and the centre would coincide, and the
    // checks below would pass for any alignment.
    ASSERT_GT(size.width, 0);

    label->setAlignLeft();
    EXPECT_FLOAT_EQ(label->boundingBox().minX(), 400);
    EXPECT_FLOAT_EQ(label->boundingBox().midY(), 240);
    label->setAlignRight();
    EXPECT_FLOAT_EQ(label->boundingBox().maxX(), 400);
    EXPECT_FLOAT_EQ(label->boundingBox().midY(), 240);
    label->setAlignCenter();
    EXPECT_FLOAT_EQ(label->boundingBox().midX(), 400);
    EXPECT_FLOAT_EQ(label->boundingBox().midY(), 240);
    label->setAlign(7);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f)) << "an unknown alignment changes nothing";
}

TEST_F(LabelTest, DigitsArePaddedOrCutToTheDigitCount) {
    struct Case {
        int initial;
        int digit;  // -1: leave the default
        int value;
        const char* shown;
        int digitsAfter;
    };
    // Without setDigit() the first value fixes the width, and a minus sign counts: -5 gives two
    // places, so 7 shows as "07". Longer values lose their leading digits, as 12345 becomes "345"
    // at three places. A digit count of 0 takes the width from the value, so 123 is shown whole
    // and the count becomes 3.
    const Case cases[] = {
        {0, -1, 12, "2", 1},   {0, 2, 12, "12", 2},  {0, 2, 5, "05", 2},
        {0, 0, 123, "123", 3}, {-5, -1, 7, "07", 2}, {100, -1, 12345, "345", 3},
    };
    for (const Case& c : cases) {
        CountingLabel* label = addCounter(c.initial);
        if (c.digit >= 0) label->setDigit(c.digit);
        label->setValue(c.value);
        driver.step();
        EXPECT_EQ(label->getString(), c.shown) << c.initial << " → " << c.value;
        EXPECT_EQ(label->getDigit(), c.digitsAfter) << c.initial << " → " << c.value;
        label->removeSelf(true);
    }
}

TEST_F(LabelTest, ChangesWithinAFrameCostOneRedrawAtTheNextFrame) {
    CountingLabel* label = addCounter(0);
    driver.step();
    EXPECT_EQ(label->shown, (Strings{"0"})) << "the first frame on stage draws once";
    label->setDigit(2);
    label->setValue(3);
    label->setValue(4);
    EXPECT_EQ(label->getString(), "0") << "nothing is drawn before the frame";
    driver.step();
    // The 3 was overwritten before the frame and never appears; only the last value is drawn, at
    // the new width.
    EXPECT_EQ(label->shown, (Strings{"0", "04"}));
    label->setValue(4);
    label->setDigit(2);
    driver.step(3);
    EXPECT_EQ(label->redraws, 2) << "setting what is shown does not redraw";
}

TEST_F(LabelTest, ChangesMadeOffStageShowAtTheFirstFrameOnStage) {
    auto* label = new CountingLabel("digits.png", 24, 32, 7);
    label->retain();
    label->setValue(42);
    driver.step(2);
    // Off the stage the label is not redrawn, however many frames pass.
    EXPECT_EQ(label->redraws, 0);
    layer->addChild(label);
    driver.step();
    EXPECT_EQ(label->getString(), "2") << "the width was fixed by the first value";
    label->release();
}

TEST_F(LabelTest, CountingEndsExactlyOnTheTargetAndStopsItsTimer) {
    struct Case {
        int from;
        int to;
        int step;
        Strings shown;
    };
    // The last step is cut short to land on the target: 0 goes to 3, 6, 9 and then 10 instead of
    // 12, and 10 goes to 6, 2 and then 0 instead of -2.
    for (const Case& c : {Case{0, 10, 3, {"03", "06", "09", "10"}}, Case{10, 0, 4, {"06", "02", "00"}}}) {
        CountingLabel* label = addCounter(c.from);
        label->setDigit(2);
        driver.step();
        // The text drawn for the starting value is dropped, so the list holds the counting steps
        // alone.
        label->shown.clear();
        label->goToValue(c.to, 0.5f, c.step);
        EXPECT_TRUE(label->isStepping());
        driver.stepSeconds(0.4f);
        EXPECT_TRUE(label->shown.empty()) << "the first step comes after one interval";
        // For four steps this ends at 0.4 + 2.0 = 2.4 s, after the fourth tick at 2.0 s and before
        // a fifth could come at 2.5 s.
        driver.stepSeconds(0.5f * static_cast<float>(c.shown.size()));
        EXPECT_EQ(label->shown, c.shown) << c.from << " → " << c.to;
        EXPECT_FALSE(label->isStepping());
        EXPECT_FALSE(label->isScheduled(engine::sel(&xxx::DigitLabelAtlas::stepValue)));
        driver.stepSeconds(1);
        EXPECT_EQ(label->shown, c.shown) << "nothing after the target";
        label->removeSelf(true);
    }
}

TEST_F(LabelTest, CountingWithADurationArrivesAfterAboutThatLong) {
    CountingLabel* label = addCounter(0);
    label->setDigit(2);
    label->goToValueWithDuration(10, 1.0f, 3);
    // From 0 to 10 by 3 takes four steps, one every 0.25 s when spread over the second. At 0.9 s
    // three are done and the value is 9; the fourth, at 1.0 s, brings 10.
    driver.stepSeconds(0.9f);
    EXPECT_EQ(label->getValue(), 9);
    driver.stepSeconds(0.2f);
    EXPECT_EQ(label->getValue(), 10);
    EXPECT_FALSE(label->isStepping());
}

TEST_F(LabelTest, ANewCountReplacesTheRunningOneAndLeavingTheStageStopsIt) {
    CountingLabel* label = addCounter(0);
    label->goToValue(100, 0.5f, 1);
    driver.stepSeconds(1.1f);
    EXPECT_EQ(label->getValue(), 2);
    label->goToValue(0, 0.5f, 1);
    // One tick fits into 0.6 s and takes the value from 2 down to 1. A first timer still running
    // would have moved it as well.
    driver.stepSeconds(0.6f);
    EXPECT_EQ(label->getValue(), 1) << "one timer, heading for the new target";
    // Taking the label off the layer drops the layer's reference, so the test holds its own until
    // the layer has the label again.
    label->retain();
    label->removeSelf(false);
    EXPECT_FALSE(label->isStepping());
    layer->addChild(label);
    label->release();
    driver.stepSeconds(2);
    EXPECT_EQ(label->getValue(), 1) << "the count ended with the stage";
}

TEST_F(LabelTest, AStepBelowOneIsLoggedAndCountsByOne) {
    CountingLabel* label = addCounter(0);
    label->goToValue(2, 0.5f, 0);
    EXPECT_TRUE(driver.logContains("DigitLabelAtlas: counting step 0 is below 1, counting by 1"));
    // Ticks at 0.5 and 1.0 s take the value from 0 to 2. A step of 0 used as given would never
    // reach the target.
    driver.stepSeconds(1.1f);
    EXPECT_EQ(label->getValue(), 2);
}

}  // namespace
}  // namespace ui_test
