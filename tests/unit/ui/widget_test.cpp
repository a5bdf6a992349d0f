/*
 * Checks sound switch buttons, the shake action, sprites and the register and remove hooks of
 * widgets against a headless engine. The fixture supplies a running scene with one layer; touches
 * and time then come only from the driver, so a test acts, steps, and looks at the result. The
 * sound tests read the scene's map of switches, in which a missing kind counts as on. The last
 * group wraps real widgets in a recorder to see when their hooks run.
 */
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/core/transition.h"
#include "engine/res/sprite_frame_cache.h"
#include "ui_fixture.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/ui/label_atlas.h"
#include "xxx/frame/ui/shake.h"
#include "xxx/frame/ui/sound_button.h"

using engine::Point;

namespace ui_test {
namespace {

class SoundButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        addFrame("ui/sound.plist/on.png", 60, 60);
        addFrame("ui/sound.plist/off.png", 60, 60);
    }
    // The effect volume is kept in the shared manager, so it is released here, before the scene's
    // frames go, to keep one test's volume out of the next.
    void TearDown() override {
        xxx::AudioManager::release();
        UiTest::TearDown();
    }
    xxx::SoundButton* addSwitch(int kind) {
        auto* button =
            new xxx::SoundButton(kind, "ui/sound.plist/on.png", "ui/sound.plist/off.png", Point(700, 400), 0);
        layer->addChild(button);
        return button;
    }
    static bool shows(xxx::SoundButton* button, const std::string& frame) {
        return button->isFrameDisplayed(xxx::Texture::getFrame(frame));
    }
};

TEST_F(SoundButtonTest, AMusicSwitchCreatedWhileMusicIsOffShowsOffAndEachPressFlipsImageAndSwitch) {
    // Has to be set before the button is made: without an entry the switch would read as on and
    // the first check would see the wrong image.
    scene->switches[1] = false;
    xxx::SoundButton* button = addSwitch(1);
    EXPECT_TRUE(shows(button, "ui/sound.plist/off.png"));

    driver.tap(700, 400);
    EXPECT_TRUE(shows(button, "ui/sound.plist/on.png"));
    EXPECT_TRUE(scene->switches[1]);
    // Uses count because a subscript would itself insert the missing key.
    EXPECT_EQ(scene->switches.count(2), 0u) << "the effects switch is not touched";

    driver.tap(700, 400);
    EXPECT_TRUE(shows(button, "ui/sound.plist/off.png"));
    EXPECT_FALSE(scene->switches[1]);
}

// No entry for kind 2 is made beforehand, so the button starts as on; the first press writes false
// and volume 0, the second true and volume 1.
TEST_F(SoundButtonTest, AnEffectsSwitchSetsTheEffectVolumeWithTheSwitch) {
    xxx::SoundButton* button = addSwitch(2);
    EXPECT_TRUE(shows(button, "ui/sound.plist/on.png"));
    driver.tap(700, 400);
    EXPECT_TRUE(shows(button, "ui/sound.plist/off.png"));
    EXPECT_FALSE(scene->switches[2]);
    EXPECT_EQ(xxx::Audio::getEffectVolume(), 0.0f);
    driver.tap(700, 400);
    EXPECT_TRUE(scene->switches[2]);
    EXPECT_EQ(xxx::Audio::getEffectVolume(), 1.0f);
}

TEST_F(SoundButtonTest, TheImageFollowsTheSwitchOfTheSceneATransitionBringsIn) {
    auto* next = new SwitchScene;
    next->switches[1] = false;
    // After one step the one-second fade is still under way, so the scene being run is the
    // transition and not yet `next`. The old scene has no entry for kind 1 and would read as on,
    // so the off image can only come from the switch of `next`.
    engine::Director::shared()->replaceScene(
        engine::make<engine::TransitionFade>(1.0f, next, engine::Color3B()));
    driver.step();
    auto* button = new xxx::SoundButton(1, "ui/sound.plist/on.png", "ui/sound.plist/off.png", Point(), 0);
    next->addChild(button);
    EXPECT_TRUE(shows(button, "ui/sound.plist/off.png"));
}

class ShakeTest : public UiTest {};

TEST_F(ShakeTest, EndsByTheNumberOfWholeCycles) {
    struct Case {
        float duration;
        float endY;
        float length;
    };
    for (const Case& c : {Case{0.3f, 102, 0.08f}, Case{0.5f, 100, 0.4f}, Case{0.7f, 98, 0.72f}}) {
        auto* node = engine::make<engine::Node>();
        node->setPosition(100, 100);
        layer->addChild(node);
        engine::ActionInterval* shake = xxx::Shake::create(c.duration, 2);
        EXPECT_FLOAT_EQ(shake->getDuration(), c.length) << c.duration;
        node->runAction(shake);
        driver.step(3);
        // The 0.3 case is left out because its whole action lasts only 0.08 seconds.
        if (c.duration > 0.4f) {
            EXPECT_LT(node->getPosition().x, 100) << "a cycle starts to the left";
        }
        // The extra 0.1 seconds carries the node past the end, so the position read below is the
        // final one.
        driver.stepSeconds(c.length + 0.1f);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), Point(100, c.endY)) << c.duration;
    }
}

class NodeUtilTest : public UiTest {};

TEST_F(NodeUtilTest, RemoveSelfLeavesTheParentAndIsHarmlessWithoutOne) {
    addFrame("ui/star.png", 10, 10);
    auto* sprite = new xxx::Sprite("ui/star.png", Point(5, 5));
    // Keeps the sprite alive once the layer lets go of it, so it can still be examined; the
    // release at the end balances this.
    sprite->retain();
    layer->addChild(sprite);
    sprite->runAction(engine::make<engine::MoveBy>(1.0f, Point(10, 0)));
    sprite->removeSelf(true);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "cleanup stops the actions";
    sprite->removeSelf(true);
    sprite->release();
}

TEST_F(NodeUtilTest, ASpriteWithAMissingFrameIsEmptyAndTheLookupIsLogged) {
    auto* sprite = new xxx::Sprite("ui/nothing.png", Point(5, 5));
    layer->addChild(sprite);
    EXPECT_EQ(sprite->displayFrame(), nullptr);
    EXPECT_TRUE(driver.logContains("Texture: no found image named \"ui/nothing.png\""));
    addFrame("ui/star.png", 10, 20);
    sprite->setImage("ui/star.png");
    EXPECT_EQ(sprite->getPosition(), Point(5, 5));
    // addFrame multiplies the 20 design units by the pack density, so reading 20 here shows that
    // the pixel size is converted back.
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 20);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Records whether the node was on stage at its acquire and release points.
template <class Base>
struct StageRecorder : Base {
    using Base::Base;
    // Replaces the base hook without calling it, so a recorded widget skips whatever its base does
    // at this point. The `this->` is needed because Base is a template parameter.
    void onRegister() override {
        calls.push_back(this->isRunning() ? "register on stage" : "register off stage");
    }
    void onRemove() override { calls.push_back(this->isRunning() ? "remove on stage" : "remove off stage"); }
    std::vector<std::string> calls;
};

class StageHooksTest : public UiTest {};

TEST_F(StageHooksTest, WidgetsRegisterOnceOnStageAndRemoveWhileStillOnStage) {
    using Calls = std::vector<std::string>;
    // Comparing the whole list also catches a hook that runs twice or in the wrong order.
    const Calls expected{"register on stage", "remove on stage"};
    addFrame("ui/star.png", 10, 10);

    auto* sprite = new StageRecorder<xxx::Sprite>("ui/star.png", Point(5, 5));
    auto* child = new StageRecorder<xxx::Layer>();
    auto* label = new StageRecorder<xxx::LabelAtlas>("1", "none.png", 10, 10, '0');
    // The recorded calls live inside the widgets, which must therefore outlast their removal from
    // the layer.
    sprite->retain();
    child->retain();
    label->retain();
    layer->addChild(sprite);
    layer->addChild(child);
    layer->addChild(label);
    // No frame is stepped between adding and removing, so both hooks have to run within these
    // calls themselves.
    layer->removeAllChildren(true);
    EXPECT_EQ(sprite->calls, expected);
    EXPECT_EQ(child->calls, expected);
    EXPECT_EQ(label->calls, expected);
    sprite->release();
    child->release();
    label->release();
}

}  // namespace
}  // namespace ui_test
