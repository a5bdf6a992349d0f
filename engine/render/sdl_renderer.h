#pragma once
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// A frame read back from the surface: RGBA, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;
    // Surface pixels, origin top left; transparent black outside.
    Color4B at(int x, int y) const;
};

// The renderer on SDL_Renderer: a window, or (headless, with SDL's offscreen video driver) a hidden
// one. It prefers OpenGL and falls back to the software renderer. Frames are drawn into a picture
// of the surface's size and then shown, so what was drawn can be read back at any time. The
// design space is stretched onto the surface in x and y independently.
class SdlRenderer : public Renderer {
public:
    // Opens SDL's video, a window of the size and a renderer, and becomes Renderer::current().
    // Null (and one log line) when that fails.
    static SdlRenderer* open(int pixelWidth, int pixelHeight, bool visibleWindow);
    // The open SDL renderer, or null.
    static SdlRenderer* active();
    ~SdlRenderer() override;
    // Closes the renderer and its window; textures lose their handles.
    void close();

    // Drops the surface and makes it again (optionally at a new size); every texture handle
    // lapses. Reload the textures with TextureCache::reloadAllTextures() afterwards.
    bool recreate();
    bool recreate(int pixelWidth, int pixelHeight);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The SDL renderer's name ("opengl", "software", ...).
    const std::string& driverName() const { return driverName_; }

    bool saveScreenshot(const std::string& path);
    Color4B readPixel(int x, int y);
    PixelImage readPixels();
    // Waits until everything drawn so far has reached the surface (benchmarks).
    void finish();

    void beginFrame() override;
    void endFrame() override;
    void fillRect(const Affine& worldTransform, const Size& size, const Color4B& color) override;
    void drawQuads(Texture2D* texture, const RenderVertex* vertices, size_t quadCount,
                   BlendMode blend) override;
    bool beginCapture() override;
    void endCapture() override;
    void drawCapture(const RenderVertex* vertices, size_t quadCount) override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Changes whenever a renderer is made, so handles of an earlier one are known to have lapsed.
    unsigned long generation() const { return generation_; }

private:
    SdlRenderer() = default;
    bool createRenderer();
    void destroyRenderer();
    void submit(SDL_Texture* texture, const RenderVertex* vertices, size_t quadCount, int blendMode);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* capture_ = nullptr;
    bool capturing_ = false;
    bool visible_ = false;
    bool software_ = false;
    int width_ = 0;
    int height_ = 0;
    unsigned long generation_ = 0;
    std::string driverName_;
    // The GL driver's glFlush when drawing through OpenGL: a hidden window presents nothing, and
    // without a flush the driver keeps every frame's commands.
    void (*glFlush_)() = nullptr;
    std::vector<float> xy_;
    std::vector<unsigned char> colors_;
    std::vector<float> uv_;
    std::vector<int> indices_;
};

}  // namespace engine
