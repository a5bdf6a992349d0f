/*
 * Uploads an SDL surface as a texture of the active renderer and tracks whether that texture may
 * still be used. Each handle is stored with the generation of the renderer at that moment, and a
 * differing generation later marks the pointer as stale. initWithSurface sets size, density and
 * handle; handle() compares generations on every call and rebuilds from kept_ if it can.
 */
#include "engine/render/texture2d.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"

#ifndef GAME_PACK_DENSITY
#error "GAME_PACK_DENSITY must be defined by the build"
#endif

namespace engine {
namespace {
// Counting starts at 1, so a serial of 0 means no handle was ever made.
unsigned long nextSerial() {
    static unsigned long counter = 0;
    return ++counter;
}
}  // namespace

float Texture2D::packDensity() {
    return GAME_PACK_DENSITY;
}

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    dropHandle();
    if (kept_) SDL_FreeSurface(kept_);
}

void Texture2D::dropHandle() {
    SdlRenderer* renderer = SdlRenderer::active();
    // A handle from another generation is only forgotten, because the present renderer did not
    // make it.
    if (handle_ && renderer && renderer->generation() == generation_) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
}

bool Texture2D::initWithSurface(SDL_Surface* surface, float density, bool keepPixels) {
    // A refused surface leaves the earlier picture untouched, as nothing has been dropped yet.
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    dropHandle();
    if (kept_) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
    }
    pixelsWide_ = surface->w;
    pixelsHigh_ = surface->h;
    density_ = density > 0 ? density : 1;
    SdlRenderer* renderer = SdlRenderer::active();
    if (renderer) {
        handle_ = SDL_CreateTextureFromSurface(renderer->sdlRenderer(), surface);
        if (!handle_) {
            log("Texture2D: cannot make a %dx%d texture: %s", pixelsWide_, pixelsHigh_, SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
            generation_ = renderer->generation();
            serial_ = nextSerial();
        }
    }
    // This runs even when no handle was made, so handle() can build one once a renderer is active.
    if (keepPixels) kept_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    return true;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(pixelsWide_) / density_, static_cast<float>(pixelsHigh_) / density_);
}

SDL_Texture* Texture2D::handle() {
    SdlRenderer* renderer = SdlRenderer::active();
    if (!renderer) return nullptr;
    if (handle_ && renderer->generation() == generation_) return handle_;
    handle_ = nullptr;
    if (!kept_) return nullptr;
    handle_ = SDL_CreateTextureFromSurface(renderer->sdlRenderer(), kept_);
    if (handle_) {
        SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
        generation_ = renderer->generation();
        serial_ = nextSerial();
    }
    return handle_;
}

}  // namespace engine
