#pragma once
#include <string>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture the renderer can draw. It knows its size in pixels and its density (pixels per design
// unit: the asset pack's density for image files, the text density for rendered text); its
// content size is in design units. The surface handle belongs to the renderer that made it: when
// the renderer's surface is re-created the handle lapses and the texture draws nothing until it is
// loaded again (TextureCache::reloadAllTextures, or its own kept pixels).
class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // Takes the pixels of `surface` (any format; not kept). keepPixels: keep a copy so the
    // texture can make its handle again by itself after the surface is re-created.
    bool initWithSurface(SDL_Surface* surface, float density, bool keepPixels = false);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    float getDensity() const { return density_; }
    // Design units: pixels / density.
    Size getContentSize() const;
    // The renderer's handle, made again from kept pixels when it lapsed; null when there is none.
    SDL_Texture* handle();
    bool hasHandle() { return handle() != nullptr; }
    // A number of its own that changes whenever the handle is made again: what a frame drew with
    // an earlier number may have had other pixels.
    unsigned long serial() const { return serial_; }
    // Every pixel is fully opaque: it can be drawn without blending.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    // The pack's density (texture pixels per design unit).
    static float packDensity();

private:
    void dropHandle();

    SDL_Texture* handle_ = nullptr;
    unsigned long generation_ = 0;
    unsigned long serial_ = 0;
    bool opaque_ = false;
    SDL_Surface* kept_ = nullptr;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    float density_ = 1;
};

}  // namespace engine
