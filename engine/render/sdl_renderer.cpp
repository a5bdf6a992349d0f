/*
 * Opens an SDL window with a renderer on it and owns both until they are closed, along with the
 * surfaces a frame is drawn on. Opening goes through driver selection, which also settles whether
 * frames are drawn into a picture of their own or straight into the window's back buffer. A null
 * frame picture stands for the latter, and since a null render target is the window to SDL,
 * reading and resizing work the same in both cases. Whatever replaces the renderer or a surface
 * also forgets the last frame, so the next one is drawn whole.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/render/accelerated_driver.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

// Set once opening has fully succeeded and cleared by the destructor, so it never points at a
// half-built or deleted renderer.
SdlRenderer* activeRenderer = nullptr;
// Shared by all renderers rather than counted per object: a renderer opened later can't repeat the
// number of an earlier one.
unsigned long generationCounter = 0;

// The name must match exactly. The result is -1 when no driver has it, an index with which
// SDL_CreateRenderer picks the first driver that supports the requested flags.
int driverIndex(const char* name) {
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Mesa's software rasterisers on X11 copy the back buffer to the window when it is shown and keep
// it; a GPU's driver may hand out another buffer for every frame.
bool softwareRasteriser() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Needs a current OpenGL context, so the caller first makes sure that the renderer in use is
    // SDL's "opengl" one.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string renderer(reinterpret_cast<const char*>(name));
    return std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 &&
           (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos);
}

}  // namespace

Color4B PixelImage::at(int x, int y) const {
    // Outside the picture the answer is transparent black. Inside, rows follow each other from the
    // top: in a picture 10 wide, (3, 2) is entry 2 * 10 + 3 = 23.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

SDL_Texture* SdlRenderer::makePixelPicture(int width, int height) const {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // Overrides the "linear" hint set in open(): these pictures are copied pixel for pixel, and
    // filtering could blend neighbouring pixels.
    if (picture) SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    return picture;
}

SdlRenderer* SdlRenderer::active() {
    return activeRenderer;
}

SdlRenderer* SdlRenderer::open(int pixelWidth, int pixelHeight, bool visibleWindow) {
    // Only one renderer exists at a time. The earlier one is deleted even if this call then fails,
    // so pointers to it must not be used after calling open().
    if (activeRenderer) activeRenderer->close();
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("SdlRenderer: cannot open a surface of %dx%d pixels", pixelWidth, pixelHeight);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlRenderer: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Both hints come before the renderer is made: SDL reads batching when it creates a renderer,
    // and scale quality when it creates a texture.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 flags = SDL_WINDOW_OPENGL | (visibleWindow ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth, pixelHeight, flags);
    if (!window) {
        log("SdlRenderer: cannot open a %dx%d window: %s", pixelWidth, pixelHeight, SDL_GetError());
        // No SdlRenderer exists yet to give the video subsystem back. Once window_ is set, the
        // destructor does it, which is why the later failure path only deletes the object.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto* renderer = new SdlRenderer();
    renderer->window_ = window;
    renderer->visible_ = visibleWindow;
    renderer->width_ = pixelWidth;
    renderer->height_ = pixelHeight;
    if (!renderer->createRenderer()) {
        delete renderer;
        return nullptr;
    }
    activeRenderer = renderer;
    Renderer::setCurrent(renderer);
    return renderer;
}

SdlRenderer::~SdlRenderer() {
    // The renderer draws into the window, so it goes first.
    destroyRenderer();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (activeRenderer == this) activeRenderer = nullptr;
}

void SdlRenderer::close() {
    delete this;
}

bool SdlRenderer::createRenderer() {
    // A hidden window is never presented, so there is no display refresh to wait for.
    Uint32 vsync = visible_ ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL's own SDL_RENDER_DRIVER names the renderer to use ("software", "opengles2", ...); SDL
    // leaves it to the caller once a renderer is asked for by index.
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string wanted = hint && *hint ? hint : acceleratedRenderDriver();
    const bool softwareWanted = wanted == "software";
    const bool keepsShown = !softwareWanted && keepShownFrameBetweenFrames();
    if (!softwareWanted) {
        int index = driverIndex(wanted.c_str());
        if (index >= 0) {
            renderer_ = SDL_CreateRenderer(window_, index,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
            if (!renderer_)
                log("SdlRenderer: no %s renderer (%s); using the software renderer", wanted.c_str(),
                    SDL_GetError());
        } else {
            log("SdlRenderer: SDL has no renderer named \"%s\"; using the software renderer", wanted.c_str());
        }
    }
    // Reached with no renderer both when software was asked for and when the wanted driver was
    // missing or failed to start.
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, driverIndex("software"),
                                       SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        log("SdlRenderer: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    // Asked of the renderer itself, since the fallback may have given another driver than
    // `wanted`; the choices below depend on the real one.
    driverName_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
    glFlush_ = driverName_ == "opengl" || driverName_ == "opengles2"
                   ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"))
                   : nullptr;
    software_ = driverName_ == "software";
    // A window whose back buffer keeps its pixels is the frame picture itself: drawn into directly,
    // it needs no copy of the redrawn boxes before it is shown.
    const bool keepsBackBuffer = (driverName_ == "opengl" && softwareRasteriser()) ||
                                 (keepsShown && driverName_ == acceleratedRenderDriver());
    drawsIntoWindow_ = visible_ && keepsBackBuffer;
    frame_ = drawsIntoWindow_ ? nullptr : makePixelPicture(width_, height_);
    if (!frame_ && !drawsIntoWindow_) {
        log("SdlRenderer: cannot make the frame picture: %s", SDL_GetError());
        destroyRenderer();
        return false;
    }
    // Together with the step in destroyRenderer(), a recreation moves the number on twice, for
    // example from 1 to 3.
    generation_ = ++generationCounter;
    return true;
}

void SdlRenderer::destroyRenderer() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (capture_) SDL_DestroyTexture(capture_);
    if (check_) SDL_DestroyTexture(check_);
    frame_ = capture_ = check_ = nullptr;
    capturing_ = false;
    // Must run while renderer_ still exists: it destroys the kept picture, which belongs to that
    // renderer.
    drawWholeNext();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // Handles made by the old renderer are gone with it.
    generation_ = ++generationCounter;
}

bool SdlRenderer::recreate() {
    return recreate(width_, height_);
}

bool SdlRenderer::recreate(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    // The window stays, but every texture of the old renderer is lost. If createRenderer() then
    // fails, renderer_ is null and drawing calls do nothing.
    destroyRenderer();
    width_ = pixelWidth;
    height_ = pixelHeight;
    SDL_SetWindowSize(window_, pixelWidth, pixelHeight);
    return createRenderer();
}

// Unlike recreate(), this keeps the renderer, so texture handles and the generation stay valid.
// The new picture is made before the old one is released: on failure the old frame and size remain
// in use.
bool SdlRenderer::resizeFrame(int pixelWidth, int pixelHeight) {
    if (!renderer_ || pixelWidth <= 0 || pixelHeight <= 0) return false;
    if (pixelWidth == width_ && pixelHeight == height_) return true;
    // Drawn into the window, the frame follows the window's back buffer.
    SDL_Texture* frame = drawsIntoWindow_ ? nullptr : makePixelPicture(pixelWidth, pixelHeight);
    if (!frame && !drawsIntoWindow_) {
        log("SdlRenderer: cannot make the frame picture of %dx%d: %s", pixelWidth, pixelHeight,
            SDL_GetError());
        return false;
    }
    // The old picture must not be the render target while it is destroyed.
    if (SDL_GetRenderTarget(renderer_) == frame_) SDL_SetRenderTarget(renderer_, nullptr);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = frame;
    // The capture and the check picture have the surface's size: made again when next needed.
    if (capture_) SDL_DestroyTexture(capture_);
    if (check_) SDL_DestroyTexture(check_);
    capture_ = check_ = nullptr;
    width_ = pixelWidth;
    height_ = pixelHeight;
    drawWholeNext();
    return true;
}

void SdlRenderer::drawWholeNext() {
    // Nothing of the last frame is reused: the next one is drawn whole into the frame picture and
    // shown whole.
    dropUnder();
    // The recorded calls hold texture handles and surface pixels of the old state, so neither list
    // may be compared or replayed.
    frameList_.clear();
    lastList_.clear();
    outlined_.clear();
    haveLastFrame_ = false;
    // Makes endFrame() present even if it finds nothing to redraw.
    windowStale_ = true;
}

bool SdlRenderer::outputSize(int& pixelWidth, int& pixelHeight) const {
    // The renderer's output size is its target's while the frame picture is drawn into.
    if (!window_) return false;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    return pixelWidth > 0 && pixelHeight > 0;
}

// Returns an empty picture on failure, which callers test through `pixels`. The render target is
// put back afterwards, so this can be called in the middle of drawing, as checkRedraw() does.
PixelImage SdlRenderer::readPixels() {
    PixelImage image;
    if (!renderer_) return image;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             width_ * static_cast<int>(sizeof(Color4B))) != 0) {
        log("SdlRenderer: cannot read the frame back: %s", SDL_GetError());
        image = PixelImage();
    }
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

Color4B SdlRenderer::readPixel(int x, int y) {
    Color4B pixel(0, 0, 0, 0);
    if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return pixel;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    SDL_SetRenderTarget(renderer_, previous);
    return pixel;
}

void SdlRenderer::finish() {
    // Reading even one pixel makes SDL carry out the draw calls it has queued, and the result
    // can't arrive before they are done.
    readPixel(0, 0);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    PixelImage image = readPixels();
    if (image.pixels.empty()) return false;
    // The surface borrows the pixels of `image` without copying them, so `image` has to outlive
    // it; freeing the surface leaves them alone. A row is four bytes a pixel, 3200 bytes at a
    // width of 800.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("SdlRenderer: cannot save a screenshot to \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) log("SdlRenderer: cannot save a screenshot to \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
