/*
 * Checks who receives the back and menu keys: layers that have keypad handling on and are on
 * stage, and delegates that are still registered when their turn comes. The driver sends the keys,
 * and the receivers count their calls. A running transition holds the keys back from the incoming
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/node/layer.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

struct KeyLayer : Layer {
    int backs = 0;
    int menus = 0;
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
};

}  // namespace

TEST(Keypad, BackAndMenuReachLayersWithKeypadHandlingOnWhileOnStage) {
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* on = make<KeyLayer>();
    auto* off = make<KeyLayer>();
    // Switched on before the layer is on stage; it takes effect only when the scene runs.
    on->setKeypadEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    driver.back();
    EXPECT_EQ(on->backs, 0) << "not on stage yet";

    Director::shared()->runWithScene(scene);
    driver.back();
    driver.back();
    driver.menu();
    EXPECT_EQ(on->backs, 2);
    EXPECT_EQ(on->menus, 1);
    EXPECT_EQ(off->backs, 0);

    on->setKeypadEnabled(false);
    // On stage the switch works at once, in both directions, so the next key goes to the other
    // layer.
    off->setKeypadEnabled(true);
    driver.back();
    EXPECT_EQ(on->backs, 2);
    EXPECT_EQ(off->backs, 1);

    // Handling is still switched on here, but leaving the stage ends the delivery.
    off->removeFromParent();
    driver.back();
    EXPECT_EQ(off->backs, 1);
}

TEST(Keypad, ADelegateRemovedByAnotherDuringTheKeyIsNotCalled) {
    HeadlessDriver driver;
    struct Remover : KeypadDelegate {
        KeypadDelegate* victim = nullptr;
        void keyBackClicked() override { KeypadDispatcher::shared()->removeDelegate(victim); }
    } remover;
    struct Counter : KeypadDelegate {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    } counter;
    remover.victim = &counter;
    // The order matters: the remover has to be called first, or the counter would have had its key
    // before being removed.
    KeypadDispatcher::shared()->addDelegate(&remover);
    KeypadDispatcher::shared()->addDelegate(&counter);
    driver.back();
    EXPECT_EQ(counter.backs, 0);
    // Both delegates are locals, so the dispatcher must let go of them before they are destroyed.
    KeypadDispatcher::shared()->removeAllDelegates();
}

TEST(Keypad, KeysAreIgnoredWhileATransitionRuns) {
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* layer = make<KeyLayer>();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    Director::shared()->runWithScene(make<Scene>());
    Director::shared()->replaceScene(make<TransitionFade>(0.5f, scene));
    // Starts the fade, which lasts 0.5 seconds, so the key after it falls into the transition.
    driver.step();
    driver.back();
    EXPECT_EQ(layer->backs, 0);
    driver.stepSeconds(0.6f);
    driver.back();
    // One and not two: the key pressed during the fade is dropped, not kept for later.
    EXPECT_EQ(layer->backs, 1);
}
