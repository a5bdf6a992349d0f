#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/math/geometry.h"
#include "engine/res/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "test_support.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/thread.h"

using xxx::Value;

namespace {

constexpr int kRounds = 300;
std::atomic<bool> workerDone{false};

// The preload worker's part: value files come and go, one replacing the other's names.
void* loadAndUnload(void*) {
    for (int round = 0; round < kRounds; ++round) {
        Value::load("one.xml");
        Value::load("two.xml");
        Value::unload("one.xml");
        Value::unload("two.xml");
    }
    workerDone.store(true, std::memory_order_release);
    return nullptr;
}

}  // namespace

// The rendering thread reads values every frame while a worker loads and unloads value files. Run
// under ThreadSanitizer to check the store's guarding; a pointer from get stays readable for the
// rest of the frame.
TEST(ValueThreads, WorkerLoadsWhileTheRenderingThreadReads) {
    TempFolder assets;
    assets.write("aInfo/Default.xml", R"(<R><Value><point name="center">400,240</point></Value></R>)");
    assets.write("aInfo/one.xml", R"(<R><Value><point name="center">1,1</point>
        <int name="t.n">1</int><intArray name="t.list"><i>1</i><i>1</i></intArray></Value></R>)");
    assets.write("aInfo/two.xml", R"(<R><Value><int name="t.n">2</int>
        <intArray name="t.list"><i>2</i><i>2</i><i>2</i></intArray></Value></R>)");
    engine::FileUtils::shared()->setAssetRoot(assets.path());
    xxx::Localize::setDebugMode(true);
    Value::DEFAULT_XML_FILE = "Default.xml";
    engine::setLogToStderr(false);
    engine::HeadlessDriver driver;
    Value::init();

    ASSERT_EQ(xxx::Thread::create(loadAndUnload, nullptr), 0);
    int frames = 0, seenLocal = 0;
    while (!workerDone.load(std::memory_order_acquire)) {
        auto* center = static_cast<engine::Point*>(Value::get("center"));
        ASSERT_NE(center, nullptr);
        auto* n = static_cast<int*>(Value::get("t.n"));
        auto* list = static_cast<std::vector<int>*>(Value::get("t.list"));
        EXPECT_TRUE(*center == engine::Point(400, 240) || *center == engine::Point(1, 1));
        if (n) {
            EXPECT_TRUE(*n == 1 || *n == 2);
            ++seenLocal;
        }
        if (list) {
            for (int item : *list) EXPECT_TRUE(item == 1 || item == 2);
        }
        // Values the worker dropped are freed here, on this thread, between frames.
        driver.step();
        ++frames;
    }
    driver.step();
    engine::setLogToStderr(true);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(Value::get("t.n"), nullptr);
    EXPECT_EQ(*static_cast<engine::Point*>(Value::get("center")), engine::Point(400, 240));
    RecordProperty("frames", frames);
    RecordProperty("framesWithLocalValues", seenLocal);
}
