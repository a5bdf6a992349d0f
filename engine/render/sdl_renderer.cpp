#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/render/accelerated_driver.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

SdlRenderer* activeRenderer = nullptr;
unsigned long generationCounter = 0;

int driverIndex(const char* name) {
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

Color4B PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

SdlRenderer* SdlRenderer::active() {
    return activeRenderer;
}

SdlRenderer* SdlRenderer::open(int pixelWidth, int pixelHeight, bool visibleWindow) {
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
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 flags = SDL_WINDOW_OPENGL | (visibleWindow ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth, pixelHeight, flags);
    if (!window) {
        log("SdlRenderer: cannot open a %dx%d window: %s", pixelWidth, pixelHeight, SDL_GetError());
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
    Uint32 vsync = visible_ ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL's own SDL_RENDER_DRIVER=software selects the fallback directly.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool softwareWanted = wanted && std::strcmp(wanted, "software") == 0;
    int gl = softwareWanted ? -1 : driverIndex(acceleratedRenderDriver());
    if (gl >= 0)
        renderer_ =
            SDL_CreateRenderer(window_, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer_ && !softwareWanted)
        log("SdlRenderer: no OpenGL renderer (%s); using the software renderer", SDL_GetError());
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, driverIndex("software"),
                                       SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        log("SdlRenderer: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    driverName_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
    glFlush_ =
        driverName_ == "opengl" ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush")) : nullptr;
    software_ = driverName_ == "software";
    frame_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) {
        log("SdlRenderer: cannot make the frame picture: %s", SDL_GetError());
        destroyRenderer();
        return false;
    }
    generation_ = ++generationCounter;
    return true;
}

void SdlRenderer::destroyRenderer() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (capture_) SDL_DestroyTexture(capture_);
    frame_ = capture_ = nullptr;
    capturing_ = false;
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
    destroyRenderer();
    width_ = pixelWidth;
    height_ = pixelHeight;
    SDL_SetWindowSize(window_, pixelWidth, pixelHeight);
    return createRenderer();
}

void SdlRenderer::beginFrame() {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (capturing_) endCapture();
    if (!visible_) {
        // Nobody sees a hidden window: the frame picture is the result.
        SDL_RenderFlush(renderer_);
        if (glFlush_) glFlush_();
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::submit(SDL_Texture* texture, const RenderVertex* vertices, size_t quadCount,
                         int blendMode) {
    if (!renderer_ || quadCount == 0) return;
    Size design = designSize();
    float sx = static_cast<float>(width_) / design.width;
    float sy = static_cast<float>(height_) / design.height;
    float h = static_cast<float>(height_);
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    auto push = [&](float x, float y, float u, float v, const Color4B& c) {
        xy_.push_back(x), xy_.push_back(y);
        uv_.push_back(u), uv_.push_back(v);
        colors_.push_back(c.r), colors_.push_back(c.g), colors_.push_back(c.b), colors_.push_back(c.a);
        return static_cast<int>(xy_.size() / 2 - 1);
    };
    for (size_t q = 0; q < quadCount; ++q) {
        const RenderVertex* quad = vertices + q * 4;
        int first = static_cast<int>(xy_.size() / 2);
        for (int k = 0; k < 4; ++k)
            push(quad[k].position.x * sx, h - quad[k].position.y * sy, quad[k].u, quad[k].v, quad[k].color);
        // The software renderer takes two triangles that form an axis-aligned rectangle for a plain
        // copy and loses a quarter turn on the way; a textured quad whose bottom edge is not left to
        // right on screen is drawn as four triangles around its centre instead.
        const float* p = &xy_[static_cast<size_t>(first) * 2];
        bool turned = std::fabs(p[3] - p[1]) > 0.01f || p[2] < p[0];
        if (texture && software_ && turned) {
            Color4B c = quad[0].color;
            int centre = push((p[0] + p[4]) / 2, (p[1] + p[5]) / 2, (quad[0].u + quad[2].u) / 2,
                              (quad[0].v + quad[2].v) / 2, c);
            for (int k = 0; k < 4; ++k) {
                indices_.push_back(first + k);
                indices_.push_back(first + (k + 1) % 4);
                indices_.push_back(centre);
            }
        } else {
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
        }
    }
    auto mode = static_cast<SDL_BlendMode>(blendMode);
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                          2 * sizeof(float), static_cast<int>(xy_.size() / 2), indices_.data(),
                          static_cast<int>(indices_.size()), sizeof(int));
}

void SdlRenderer::fillRect(const Affine& worldTransform, const Size& size, const Color4B& color) {
    RenderVertex quad[4];
    Point corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = worldTransform.apply(corners[i]);
        quad[i].color = color;
    }
    submit(nullptr, quad, 1, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawQuads(Texture2D* texture, const RenderVertex* vertices, size_t quadCount,
                            BlendMode blend) {
    SDL_Texture* handle = texture ? texture->handle() : nullptr;
    if (!handle) return;
    submit(handle, vertices, quadCount,
           blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::beginCapture() {
    if (!renderer_ || capturing_) return false;
    if (!capture_) {
        capture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!capture_) return false;
    }
    SDL_SetRenderTarget(renderer_, capture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    capturing_ = true;
    return true;
}

void SdlRenderer::endCapture() {
    if (!capturing_) return;
    capturing_ = false;
    SDL_SetRenderTarget(renderer_, frame_);
}

void SdlRenderer::drawCapture(const RenderVertex* vertices, size_t quadCount) {
    if (!capture_ || capturing_) return;
    submit(capture_, vertices, quadCount, SDL_BLENDMODE_BLEND);
}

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
    readPixel(0, 0);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    PixelImage image = readPixels();
    if (image.pixels.empty()) return false;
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
