#pragma once
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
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

// What the last frame redrew.
struct RedrawStats {
    // Boxes redrawn; none when nothing changed.
    std::vector<PixelBox> boxes;
    long pixels = 0;
    // Calls under the changing ones the boxes copied from the kept picture instead of drawing.
    size_t keptCalls = 0;
    // Pixels in which the redrawn picture differed from a full redraw (with the check on).
    long mismatchedPixels = 0;
};

// The renderer on SDL_Renderer: a window, or (headless, with SDL's offscreen video driver) a hidden
// one. It prefers OpenGL and falls back to the software renderer. Frames are drawn into a picture
// of the surface's size and then shown (or straight into a window whose back buffer keeps its
// pixels), so what was drawn can be read back at any time. The
// design space is stretched onto the surface in x and y independently.
//
// A frame's draw calls are recorded and compared with the last frame's: only the boxes around the
// calls that changed are drawn again, clipped, over the picture kept from the last frame; a frame
// that changed nothing draws and presents nothing. Pictures known to be opaque are drawn without
// blending, and nothing is cleared under an opaque picture that covers a box. The calls under the
// changing ones, once they have stayed the same a few frames, are drawn once into a kept picture
// that boxes copy from.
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
    // The window changed size: the frame picture is made again at the new pixel size (the renderer
    // and the textures stay) and the next frame is drawn whole. False, keeping the old picture,
    // when the new one cannot be made.
    bool resizeFrame(int pixelWidth, int pixelHeight);
    // The window's drawable size in pixels (the frame's size when it follows the window).
    bool outputSize(int& pixelWidth, int& pixelHeight) const;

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

    // Off: every frame is drawn whole (the reference the region redraw is compared with).
    void setRegionRedraw(bool on) { regionRedraw_ = on; }
    bool regionRedraw() const { return regionRedraw_; }
    // Outlines the boxes each frame redrew, in the frame picture itself (for a look).
    void setOutlineRedraws(bool on) { outlineRedraws_ = on; }
    // Draws every `frames`-th frame (0: none) a second time whole and compares: a difference is
    // logged and counted. A stale pixel stays until something is drawn over it, so checking some
    // frames finds it too.
    void setCheckRedraws(int frames) { checkEvery_ = frames; }
    const RedrawStats& lastRedraw() const { return lastRedraw_; }
    // Frames in which the redraw check found a difference, since the renderer was opened.
    unsigned long mismatchedFrames() const { return mismatchedFrames_; }
    // The window lost its content (exposed, resized): the next frame is shown even if unchanged.
    void showAgain() { windowStale_ = true; }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Changes whenever a renderer is made, so handles of an earlier one are known to have lapsed.
    unsigned long generation() const { return generation_; }

private:
    SdlRenderer() = default;
    bool createRenderer();
    void destroyRenderer();
    // Forgets the shown frame (and the kept picture under the moving calls): the next is drawn whole.
    void drawWholeNext();
    void submit(SDL_Texture* texture, unsigned long serial, bool opaque, const RenderVertex* vertices,
                size_t quadCount, int blendMode);
    void play(const DrawList& list, const DrawCommand& command);
    // Draws the boxes again from this frame's calls; `useUnder`: from the kept picture of the calls
    // under the moving ones where it holds them.
    void redraw(const std::vector<PixelBox>& boxes, bool useUnder);
    // Keeps, drops or makes the picture of the frame's unchanging first calls.
    void keepUnder(size_t unchangedCalls, bool drawing);
    bool underStillHolds() const;
    void dropUnder();
    // A picture of the given size to draw into, only ever copied pixel for pixel: sampled without a
    // filter, which gives the same pixels for much less of the rasteriser's work.
    SDL_Texture* makePixelPicture(int width, int height) const;
    void checkRedraw();
    void outline(const std::vector<PixelBox>& boxes);
    void show();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The frame picture; null while the frame is drawn straight into the window's back buffer.
    SDL_Texture* frame_ = nullptr;
    // The window's back buffer still holds the last frame after it was shown (a software
    // rasteriser that copies it to the window, the browser's canvas with a preserved drawing
    // buffer): the frame is drawn into it, and only the changed boxes.
    bool drawsIntoWindow_ = false;
    SDL_Texture* capture_ = nullptr;
    SDL_Texture* check_ = nullptr;
    bool capturing_ = false;
    // This frame drew into the capture.
    bool captured_ = false;
    unsigned long captureSerial_ = 0;
    DrawList frameList_;
    DrawList lastList_;
    // The frame picture holds the last frame (false after the surface was made).
    bool haveLastFrame_ = false;
    bool windowStale_ = true;
    bool regionRedraw_ = true;
    bool outlineRedraws_ = false;
    int checkEvery_ = 0;
    unsigned long framesSinceCheck_ = 0;
    std::vector<PixelBox> outlined_;
    RedrawStats lastRedraw_;
    unsigned long mismatchedFrames_ = 0;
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
    std::vector<Color4B> colors_;
    std::vector<float> uv_;
    DrawList immediate_;
    // The first `underCalls_` calls of `underList_` drawn whole, unscaled, into a picture of the
    // surface's size: a box under them is one copy of it, then only the calls above. Made once the
    // calls under the changing ones have stayed the same for a few frames; dropped as soon as one
    // of them changes, when a transition starts, and after a second with nothing to redraw.
    SDL_Texture* under_ = nullptr;
    DrawList underList_;
    size_t underCalls_ = 0;
    size_t lastUnchanged_ = 0;
    int unchangedFrames_ = 0;
    int stillFrames_ = 0;
};

}  // namespace engine
