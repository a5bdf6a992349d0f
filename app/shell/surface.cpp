#include "app/shell/surface.h"

#include "app/shell/game_application.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/notification_center.h"
#include "engine/res/texture_cache.h"
#include "xxx/frame/config/localize.h"

namespace shell {
namespace {

// Lives until the process ends.
GameApplication* application = nullptr;

void firstCreation(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("GameApplication: surface of %d x %d pixels; the design size stands in for it", width,
                    height);
    }
    xxx::Localize::Width = width;
    xxx::Localize::Height = height;
    engine::Director* director = engine::Director::shared();
    if (static_cast<long long>(width) * height >= kLargeSurfacePixels) {
        director->setContentScaleFactor(kLargeContentScale);
    }
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    application = new GameApplication();
    application->run();
}

void recreation() {
    engine::TextureCache::shared()->reloadAllTextures();
    engine::EngineNotificationCenter::shared()->postNotification("event_come_to_foreground", nullptr);
}

}  // namespace

void onSurfaceCreated(int width, int height) {
    if (!application) {
        firstCreation(width, height);
    } else {
        recreation();
    }
}

void onSurfaceResized(int width, int height) {
    if (!application || width <= 0 || height <= 0) return;
    xxx::Localize::Width = width;
    xxx::Localize::Height = height;
    engine::Director::shared()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    recreation();
}

}  // namespace shell
