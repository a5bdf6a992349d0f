/*
 * Provides a scene that hands its manifest to ResLoader::preload() when asked to preload, and
 * takes a snapshot in startup() of the thread, the frame, the images still pending and whether the
 * manifest was loaded. Tests read the public fields after the switch.
 */
#pragma once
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
    // Not owned and may be null. The counter has to outlive the scene, whose destructor writes to
    // it.
    int* destroyed_;
};

}  // namespace resources_test
