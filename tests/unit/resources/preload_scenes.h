#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/director.h"
#include "engine/res/texture_cache.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/game_controller.h"

namespace resources_test {

// A screen that preloads its manifest and records how and when it was put on stage.
class PreloadScene : public xxx::GameController {
public:
    explicit PreloadScene(std::string manifest, int* destroyed = nullptr)
        : manifest_(std::move(manifest)), destroyed_(destroyed) {}
    ~PreloadScene() override {
        if (destroyed_) ++*destroyed_;
    }
    void onPreLoad(engine::Scene* scene) override { xxx::ResLoader::preload(manifest_, scene); }
    void startup() override {
        ++startups;
        startupThread = std::this_thread::get_id();
        startupFrame = engine::Director::shared()->getTotalFrames();
        pendingImagesAtStartup = engine::TextureCache::shared()->pendingAsyncCount();
        loadedAtStartup = xxx::ResLoader::isLoaded(manifest_);
    }

    int startups = 0;
    std::thread::id startupThread;
    unsigned long startupFrame = 0;
    size_t pendingImagesAtStartup = 0;
    bool loadedAtStartup = false;

private:
    std::string manifest_;
    int* destroyed_;
};

// Work and end steps for a KaThread: the work waits for `release` (polling, like every wait of
// the system) and records its thread; the end step records its thread and count.
class WorkNode : public engine::Node {
public:
    void work(engine::Node*, void* data) {
        workData = data;
        workThread = std::this_thread::get_id();
        while (!open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worked.store(true);
    }
    void end(engine::Node*, void* data) {
        ++ends;
        endData = data;
        endThread = std::this_thread::get_id();
        workedBeforeEnd = worked.load();
    }

    std::atomic<bool> open{true};
    std::atomic<bool> worked{false};
    void* workData = nullptr;
    std::thread::id workThread;
    int ends = 0;
    void* endData = nullptr;
    std::thread::id endThread;
    bool workedBeforeEnd = false;
};

}  // namespace resources_test
