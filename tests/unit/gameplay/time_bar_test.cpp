/*
 * Checks the row of time-bar pieces in two ways: the static layout functions are called directly,
 * and a live game layer is watched while a level's countdown runs. The fixture puts the layer on a
 * running scene; the parameterized test then registers a countdown with the shared game model,
 * steps time past its end and compares the pieces found among the layer's children with a sequence
 * worked out in the test. The layer has to be up before the countdown is registered, since the
 * start mouse is first checked in its waiting state.
 */
#include "game/play/time_bar.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "game/play/game_layer.h"
#include "game/play/time_object.h"
#include "play_environment.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/game_model.h"

namespace play_test {
namespace {

TEST(TimeBarPositions, ARowInWholeWidthsEndingAtTheFlag) {
    const std::vector<engine::Point> positions = TimeBar::positions(4, engine::Point(750, 50), 30);
    ASSERT_EQ(positions.size(), 4u);
    // The last piece stands on the flag's x and the others step left by one width: index 0 is at
    // 750 - 3 * 30 = 660.
    const float xs[] = {660, 690, 720, 750};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(positions[k].x, xs[k]) << k;
        EXPECT_FLOAT_EQ(positions[k].y, 50) << k;
    }
    // Second 1 of 2 is both half way (2 / 2) and the last one (2 - 1), so this pins which rule
    // wins.
    EXPECT_EQ(TimeBar::kindAt(1, 2), TimeBar::kMiddleMouse) << "two seconds: a middle mouse, no end mouse";
}

// A game layer on a plain running scene, and the level's countdown registered beside it.
class TimeBarGrowthTest : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        xxx::ResLoader::load("GameScene/Load.xml", 15);
        level = LevelVo(1, "cat", 2, 1, GetParam());
        auto* scene = engine::make<engine::Scene>();
        engine::Director::shared()->runWithScene(scene);
        layer = new GameLayer(&level, {1, 0});
        scene->addChild(layer);
        driver.step();
    }

    // The bar pieces after the start mouse, in the order they were added.
    std::vector<TimeBar*> addedPieces() const {
        std::vector<TimeBar*> pieces;
        for (engine::Node* child : layer->getChildren()) {
            // The cast drops children of other classes; the tag check drops the start mouse, a
            // TimeBar that is there before the countdown.
            auto* piece = dynamic_cast<TimeBar*>(child);
            if (piece && piece->getTag() != GameLayer::kStartMouseTag) pieces.push_back(piece);
        }
        return pieces;
    }

    LevelVo level;
    GameLayer* layer = nullptr;
};

TEST_P(TimeBarGrowthTest, OnePiecePerSecondWithTheMiceHalfWayAndAtTheFlag) {
    const int seconds = GetParam();
    auto* startMouse = dynamic_cast<TimeBar*>(layer->getChildByTag(GameLayer::kStartMouseTag));
    ASSERT_NE(startMouse, nullptr);
    EXPECT_EQ(startMouse->getKind(), TimeBar::kStartMouse);
    EXPECT_FLOAT_EQ(startMouse->getPosition().x, layer->getBarPositions()[0].x);
    EXPECT_FLOAT_EQ(startMouse->getPosition().y, layer->getBarPositions()[0].y + 18) << "mice sit higher";
    EXPECT_EQ(startMouse->getChildrenCount(), 0u) << "the start mouse waits for the countdown";

    xxx::GameModel::getInstance()->addObject(
        new TimeObject("TimeObject", static_cast<float>(seconds), 1.0f, nullptr));
    EXPECT_EQ(startMouse->getChildrenCount(), 1u) << "its dust puff";
    // The extra 1.5 s carries the run past 0, so a surplus piece would show up, and lets the end
    // mouse's puff disappear before it is checked.
    stepSeconds(static_cast<float>(seconds) + 1.5f);

    std::vector<int> expected;
    for (int e = 1; e < seconds; ++e) {
        // 5 is half of both 10 and 11 in whole numbers. For 10 the sequence is odd, even, odd,
        // even, middle, even, odd, even, end.
        if (e == 5) {
            expected.push_back(TimeBar::kMiddleMouse);
        } else if (e == seconds - 1) {
            expected.push_back(TimeBar::kEndMouse);
        } else {
            expected.push_back(e % 2 == 1 ? TimeBar::kOddTile : TimeBar::kEvenTile);
        }
    }
    const std::vector<TimeBar*> pieces = addedPieces();
    std::vector<int> kinds;
    for (TimeBar* piece : pieces) kinds.push_back(piece->getKind());
    EXPECT_EQ(kinds, expected) << "nothing is added when the time reaches 0";
    ASSERT_EQ(pieces.size(), static_cast<size_t>(seconds - 1));
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Relies on the order of the enum: the mouse kinds must have values up to kEndMouse and
        // the tiles values above it.
        const bool mouse = pieces[i]->getKind() <= TimeBar::kEndMouse;
        // Slot 0 belongs to the start mouse, so added piece i stands in slot i + 1.
        EXPECT_FLOAT_EQ(pieces[i]->getPosition().x, layer->getBarPositions()[i + 1].x) << i;
        EXPECT_FLOAT_EQ(pieces[i]->getPosition().y,
                        layer->getBarPositions()[i + 1].y + (mouse ? 18.0f : 0.0f))
            << i;
    }
    EXPECT_EQ(layer->getChildByTag(GameLayer::kEndMouseTag), pieces.back());
    EXPECT_EQ(pieces.back()->getChildrenCount(), 0u)
        << "the end mouse's dust puff is gone: no flag of its own";
    EXPECT_FLOAT_EQ(layer->getBarPositions().back().x, 750)
        << "the last second's piece is by the finish flag";
}

// Both lengths share the half-way second 5, but the end mouse falls on an odd second (9) in one
// and an even second (10) in the other.
INSTANTIATE_TEST_SUITE_P(TenAndElevenSeconds, TimeBarGrowthTest, ::testing::Values(10, 11));

}  // namespace
}  // namespace play_test
