/*
 * Turns the host's two surface notices into engine state, with `application` as the one flag that
 * tells a launch from a re-created surface. The first creation builds and runs the game; later
 * ones only refresh what the old surface held. A resize is dropped until that launch has happened.
 */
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

bool largeSurface(int width, int height) {
    // Widened before multiplying so a huge surface cannot overflow int. 1024 x 768 gives 786432
    // and counts as large; 1024 x 767 gives 785408 and does not.
    return static_cast<long long>(width) * height >= kLargeSurfacePixels;
}

void takeSize(int width, int height) {
    xxx::Localize::Width = width;
    xxx::Localize::Height = height;
    engine::Director::shared()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void firstCreation(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("GameApplication: surface of %d x %d pixels; the design size stands in for it", width,
                    height);
    }
    // Size, scale and design space are set before the game is built, so its first layouts and
    // texts can rely on them.
    takeSize(width, height);
    engine::Director* director = engine::Director::shared();
    if (largeSurface(width, height)) director->setContentScaleFactor(kLargeContentScale);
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

// Unlike a launch, this writes the scale both ways: shrinking from 1280 x 768 to 800 x 480 takes
// it from 1.6 back to 1.
void onSurfaceResized(int width, int height) {
    if (!application || width <= 0 || height <= 0) return;
    takeSize(width, height);
    // Text made from now on is drawn at the scale a launch at this size draws it.
    engine::Director::shared()->setContentScaleFactor(largeSurface(width, height) ? kLargeContentScale
                                                                                  : 1.0f);
}

}  // namespace shell
