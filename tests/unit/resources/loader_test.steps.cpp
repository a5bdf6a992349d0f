/*
 * Runs the non-image stage of a preload without worker threads and counts, frame by frame, how
 * many of its values have arrived. A replacement clock and a budget of 2 make the number of pieces
 * a frame predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/step_budget.h"
#include "engine/testing/headless_driver.h"
#include "loader_environment.h"
#include "stepped_clock.h"
#include "xxx/frame/res/res_async.h"
#include "xxx/frame/scene/game_model.h"

using resources_test::writeInfo;

// Without threads the non-image stage of a preload loads its pieces on the main loop, as many a
// frame as the budget allows, and ends on the frame after the last one.
TEST(SteppedPreload, ALargeManifestSpansFramesWithinTheBudget) {
    engine::HeadlessDriver driver;
    std::string values;
    for (int i = 0; i < 6; ++i) {
        std::string file = "many" + std::to_string(i) + ".xml";
        writeInfo(file, "<V namespace=\"many\"><Value><int name=\"v" + std::to_string(i) + "\">" +
                            std::to_string(i) + "</int></Value></V>");
        values += "<Value>" + file + "</Value>";
    }
    writeInfo("many/Load.xml", "<Load><Values>" + values + "</Values></Load>");
    engine::StepBudget::setClock(&tickingMillis);
    engine::StepBudget::setMillisPerFrame(2);

    auto* preload = new xxx::ResAsync({}, "many/Load.xml", nullptr);
    // Taken now, because the loop finds the end of the preload by this name leaving the GameModel.
    std::string name = preload->getName();
    xxx::GameModel::getInstance()->addObject(preload);
    preload->addOther();
    std::vector<int> loadedPerFrame;
    // The limit of 10 keeps a preload that never ends from hanging the test.
    for (int frame = 0; frame < 10 && xxx::GameModel::getInstance()->getObject(name); ++frame) {
        driver.step();
        int loaded = 0;
        for (int i = 0; i < 6; ++i) loaded += xxx::Value::get("many.v" + std::to_string(i)) != nullptr;
        loadedPerFrame.push_back(loaded);
    }
    // Six files at two a frame take three frames; the fourth loads nothing, ends the preload and
    // stops the loop.
    EXPECT_EQ(loadedPerFrame, (std::vector<int>{2, 4, 6, 6}));
    EXPECT_TRUE(xxx::ResLoader::isLoaded("many/Load.xml"));

    // Clock and budget are process-wide, so later tests need them back.
    engine::StepBudget::setClock(nullptr);
    engine::StepBudget::setMillisPerFrame(GAME_STEP_BUDGET_MS);
    xxx::ResLoader::unload("many/Load.xml", 15);
}
