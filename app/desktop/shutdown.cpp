#include "app/desktop/shutdown.h"

#include <SDL.h>

#include "app/shell/host_calls.h"
#include "engine/audio/sound_player.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/animation_cache.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/store/user_default.h"
#include "xxx/frame/audio/audio_manager.h"

namespace desktop {
namespace {

constexpr int kWorkerFrames = 120;

}  // namespace

void shutdownGame(const std::function<void()>& frame) {
    GameExit();
    engine::TextureCache* textures = engine::TextureCache::shared();
    for (int i = 0; i < kWorkerFrames && textures->pendingAsyncCount() > 0; ++i) frame();
    if (textures->pendingAsyncCount() > 0) {
        engine::log("Host: %zu texture loads still pending at exit", textures->pendingAsyncCount());
    }
    textures->stopLoader();
    engine::UserDefault::shared()->flush();
}

void closeSdl() {
    // The scene ends and the caches give up what the screens loaded, before the surface goes.
    engine::Director::shared()->reset();
    engine::AnimationCache::shared()->removeAllAnimations();
    engine::SpriteFrameCache::shared()->removeAllSpriteFrames();
    engine::TextureCache::shared()->removeAllTextures();
    engine::AutoreleasePool::shared()->drain();
    // A scene that left the stage after the game's exit may have made a new sound manager.
    if (xxx::AudioManager::isInit) xxx::AudioManager::release();
    engine::SoundPlayer::end();
    if (engine::SdlRenderer* surface = engine::SdlRenderer::active()) surface->close();
    SDL_Quit();
}

}  // namespace desktop
