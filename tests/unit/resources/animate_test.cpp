/*
 * Checks how animation files are read, registered by name, removed and turned into actions. Each
 * test writes a small XML file, loads it and looks the result up by animation name, comparing
 * frames by pointer with those registered from a shared sprite sheet. Errors in a file are
 * expected as log lines, while the remaining entries still load. One test also plays the actions
 * on two sprites with a driver that advances time in fixed steps.
 */
#include "xxx/frame/res/animate.h"

#include <gtest/gtest.h>

#include "engine/action/animate.h"
#include "engine/core/director.h"
#include "engine/node/sprite.h"
#include "engine/testing/headless_driver.h"
#include "loader_environment.h"
#include "xxx/frame/res/texture.h"

using resources_test::animation;
using resources_test::assets;
using resources_test::writeInfo;
using xxx::Animate;
using xxx::Texture;

namespace {

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet has to be written before addImage, which registers its five frames under
        // "Anim/panda.plist/".
        assets().writeSheet("default/Anim/panda", {"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"});
        Texture::addImage("Anim/panda.plist", "");
    }
    // Gives one frame element: frame(2) is "<frame>Anim/panda.plist/f2.png</frame>". The path
    // inside matches the name that registered(2) looks up.
    static std::string frame(int n) {
        return "<frame>Anim/panda.plist/f" + std::to_string(n) + ".png</frame>";
    }
    static engine::SpriteFrame* registered(int n) {
        return Texture::getFrame("Anim/panda.plist/f" + std::to_string(n) + ".png");
    }
    // Constructed before SetUp runs, so it holds lines from the whole test. Clear it before
    // counting the messages of a single step.
    LogCapture log;
};

TEST_F(AnimateTest, LoadsFramesInOrderWithTheirDelay) {
    // The num attribute says 9 but there are five frames: the elements present decide the count,
    // as the size of 5 below shows.
    writeInfo("walk.xml", "<A><anim name=\"walk\"><frames num=\"9\" delay=\"0.1\">" + frame(1) + frame(2) +
                              frame(3) + frame(4) + frame(5) + "</frames></anim></A>");
    Animate::load("walk.xml");
    ASSERT_NE(animation("walk"), nullptr);
    EXPECT_EQ(animation("walk")->getFrames().size(), 5u);
    EXPECT_EQ(animation("walk")->getFrames()[0], registered(1));
    EXPECT_EQ(animation("walk")->getFrames()[4], registered(5));
    engine::Animate* action = Animate::getAnimate("walk", false);
    ASSERT_NE(action, nullptr);
    // Five frames of 0.1 s each.
    EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);
}

// From the first "anim" every following element is an entry, and from the first "frame" every
// following element a frame; an entry without frames registers nothing.
TEST_F(AnimateTest, EntriesAndFramesWhateverTheirTags) {
    writeInfo("tags.xml",
              "<A><note/><anim name=\"first\"><frames delay=\"0.5\"><x>Anim/panda.plist/f5.png</x>" +
                  frame(1) + "<other>Anim/panda.plist/f2.png</other></frames></anim>" +
                  "<clip name=\"second\"><frames delay=\"1\">" + frame(3) + "</frames></clip>" +
                  "<anim name=\"empty\"><frames delay=\"1\"><x>Anim/panda.plist/f1.png</x></frames></anim>" +
                  "<anim name=\"noframes\"/></A>");
    Animate::load("tags.xml");
    ASSERT_NE(animation("first"), nullptr);
    // The "x" element with f5 comes before the first "frame" and is skipped, while "other" with f2
    // comes after it and counts, so frames 1 and 2 remain.
    EXPECT_EQ(animation("first")->getFrames(),
              (std::vector<engine::SpriteFrame*>{registered(1), registered(2)}));
    ASSERT_NE(animation("second"), nullptr);
    EXPECT_EQ(animation("empty"), nullptr);
    EXPECT_EQ(animation("noframes"), nullptr);
    // Drops whatever loading logged, so the count below covers only the lookup of the missing
    // name.
    log.clear();
    EXPECT_EQ(Animate::getAnimate("empty", false), nullptr);
    EXPECT_EQ(log.count("Animate: no found animation named \"empty\""), 1);
}

TEST_F(AnimateTest, SecondFileReplacesAndEitherUnloadRemoves) {
    writeInfo("one.xml",
              "<A><anim name=\"blink\"><frames delay=\"0.1\">" + frame(1) + "</frames></anim></A>");
    writeInfo("two.xml", "<A><anim name=\"blink\"><frames delay=\"0.2\">" + frame(2) + frame(3) +
                             "</frames></anim></A>");
    // Both files define "blink". Each round loads them in the same order and unloads a different
    // one, since an unload takes the animation away and it has to be loaded again.
    for (const char* unloaded : {"one.xml", "two.xml"}) {
        SCOPED_TRACE(unloaded);
        Animate::load("one.xml");
        Animate::load("two.xml");
        ASSERT_NE(animation("blink"), nullptr);
        EXPECT_EQ(animation("blink")->getFrames().front(), registered(2));
        Animate::unload(unloaded);
        // This holds for "one.xml" too, although the animation registered at that moment came from
        // "two.xml".
        EXPECT_EQ(animation("blink"), nullptr);
    }
    // Unknown names and unreadable files are ignored.
    Animate::unload("two.xml");
    Animate::unload("nofile.xml");
    Animate::load("nofile.xml");
}

TEST_F(AnimateTest, EveryRequestIsANewActionSoTwoSpritesPlayAtOnce) {
    writeInfo("twice.xml", "<A><anim name=\"twice\"><frames delay=\"0.1\">" + frame(1) + frame(2) + frame(3) +
                               "</frames></anim></A>");
    Animate::load("twice.xml");
    engine::HeadlessDriver driver(0.05f);
    auto* scene = engine::make<engine::Scene>();
    engine::Director::shared()->runWithScene(scene);
    // Both sprites start on frame 5, which the animation does not contain, so seeing frame 3 later
    // proves that the action changed it.
    auto* left = engine::make<engine::Sprite>(registered(5));
    auto* right = engine::make<engine::Sprite>(registered(5));
    scene->addChild(left);
    scene->addChild(right);
    engine::Animate* first = Animate::getAnimate("twice", false);
    engine::Animate* second = Animate::getAnimate("twice", false);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    left->runAction(first);
    right->runAction(second);
    // The animation lasts 3 times 0.1 s. After 0.35 s, in steps of 0.05 s, both sprites must be on
    // the last frame.
    driver.stepSeconds(0.35f);
    EXPECT_EQ(left->displayFrame(), registered(3));
    EXPECT_EQ(right->displayFrame(), registered(3));
}

// Broken entries do not stop the file: each is reported and the rest is read.
TEST_F(AnimateTest, BrokenEntriesAreReported) {
    writeInfo("broken.xml", "<A><anim><frames delay=\"0.1\">" + frame(1) + "</frames></anim>" +
                                "<anim name=\"nodelay\"><frames>" + frame(1) + "</frames></anim>" +
                                "<anim name=\"hole\"><frames delay=\"0.1\">" + frame(1) +
                                "<frame>Anim/panda.plist/none.png</frame>" + frame(2) +
                                "</frames></anim></A>");
    Animate::load("broken.xml");
    EXPECT_EQ(log.count("Animate: an animation without a name in \"broken.xml\""), 1);
    EXPECT_EQ(log.count("Animate: animation \"nodelay\" in \"broken.xml\" has no delay"), 1);
    EXPECT_EQ(log.count("Texture: no found image named \"Anim/panda.plist/none.png\""), 1);
    // A missing delay is reported but does not keep the animation from being registered.
    ASSERT_NE(animation("nodelay"), nullptr);
    // The missing frame keeps its time.
    ASSERT_NE(animation("hole"), nullptr);
    // The null entry holds the place of the missing image. With a delay of 0.1 s, frame 2 still
    // begins at 0.2 s and not at 0.1 s.
    EXPECT_EQ(animation("hole")->getFrames(),
              (std::vector<engine::SpriteFrame*>{registered(1), nullptr, registered(2)}));

    // Cut off inside a tag, so the file as a whole cannot be parsed and gives one message for the
    // file instead of one per entry.
    writeInfo("notxml.xml", "<A><anim");
    log.clear();
    Animate::load("notxml.xml");
    EXPECT_EQ(log.count("Animate: \"notxml.xml\" is not an animation file"), 1);
}

}  // namespace
