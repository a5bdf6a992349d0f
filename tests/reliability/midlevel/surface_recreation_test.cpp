// The drawing surface lost and made again while the countdown runs, as after a lost GL context:
// the frame looks as before, the foreground event is posted once and the level goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "app/shell/surface.h"
#include "engine/core/director.h"
#include "engine/node/node.h"
#include "engine/platform/notification_center.h"
#include "engine/render/sdl_renderer.h"
#include "game/play/game_const.h"
#include "game/play/game_scene.h"
#include "game/play/time_object.h"
#include "midlevel_environment.h"

namespace midlevel {
namespace {

// A frame drawn without advancing time, so the time bar and every animation stand still.
engine::PixelImage stillFrame() {
    engine::Director::shared()->mainLoop(0);
    return engine::SdlRenderer::active()->readPixels();
}

// Pixels whose colour differs by more than `tolerance` in any channel.
int differingPixels(const engine::PixelImage& a, const engine::PixelImage& b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const engine::Color4B p = a.at(x, y);
            const engine::Color4B q = b.at(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            differing += most > tolerance ? 1 : 0;
        }
    }
    return differing;
}

int distinctColours(const engine::PixelImage& image) {
    std::set<unsigned> colours;
    for (const engine::Color4B& p : image.pixels)
        colours.insert((static_cast<unsigned>(p.r) << 16u) | (static_cast<unsigned>(p.g) << 8u) | p.b);
    return static_cast<int>(colours.size());
}

class SurfaceRecreation : public MidLevelTest {};

TEST_F(SurfaceRecreation, MidCountdownTheFrameLooksAsBeforeAndTheLevelGoesOn) {
    BusCount bus({GameConst::_MSG_ITEM_SELECT_RIGHT_, TimeObject::_MSG_TIME_START_});
    GameScene* scene = enterLevelOne();
    ASSERT_NE(scene, nullptr);
    tap(kStartButton);
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, 30)) << "the countdown never started";
    stepSeconds(2.5f);

    const engine::PixelImage before = stillFrame();
    ASSERT_GT(distinctColours(before), 50) << "the level is drawn";
    const float timeLeft = countdown()->getTime();

    engine::SdlRenderer* renderer = engine::SdlRenderer::active();
    ASSERT_NE(renderer, nullptr);
    const unsigned long generation = renderer->generation();
    ASSERT_TRUE(renderer->recreate());
    ASSERT_NE(renderer->generation(), generation) << "a new surface";
    auto* observer = engine::make<engine::Node>();
    int posts = 0;
    engine::EngineNotificationCenter::shared()->addObserver(observer, "event_come_to_foreground",
                                                            [&](engine::Ref*) { ++posts; });
    shell::onSurfaceCreated(before.width, before.height);

    const engine::PixelImage after = stillFrame();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    // Blending on a fresh surface may round differently; a lost texture differs by far more.
    EXPECT_LE(differingPixels(before, after, 8), before.width * before.height / 500)
        << "the frame after the re-creation looks as before";
    EXPECT_EQ(shown(), scene);
    EXPECT_FLOAT_EQ(countdown()->getTime(), timeLeft) << "no time passed in a still frame";

    stepSeconds(3.05f);
    engine::EngineNotificationCenter::shared()->removeObserver(observer, "event_come_to_foreground");
    EXPECT_EQ(posts, 1);
    ASSERT_NE(countdown(), nullptr);
    EXPECT_NEAR(timeLeft - countdown()->getTime(), 3, 1) << "the countdown keeps ticking";
    EXPECT_EQ(bus.count(TimeObject::_MSG_TIME_START_), 1);

    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    EXPECT_TRUE(scene->isWin());
    ASSERT_TRUE(stepUntil([&] { return scene->getChildByTag(GameScene::kWinLayerTag) != nullptr; }, 5.5f))
        << "the win layer comes";
}

}  // namespace
}  // namespace midlevel
