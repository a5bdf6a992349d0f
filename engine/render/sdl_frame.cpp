// SdlRenderer's frames: draw calls recorded, then only what changed drawn again.
#include <SDL.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/render/redraw_region.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

const Color4B kOutlineColor(255, 0, 255, 255);
constexpr int kOutlineWidth = 2;
// Frames the calls under the changing ones stay the same before they are drawn once and kept.
constexpr int kUnderAfterFrames = 3;
// Frames with nothing to redraw after which the kept picture is let go: a still screen needs none.
constexpr int kUnderDroppedAfterStillFrames = 60;

// The right and bottom edges of a box are exclusive: left 10 and right 30 give a width of 20.
SDL_Rect toSdl(const PixelBox& box) {
    return SDL_Rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
}

// Checking the corners is enough, because colours between them are interpolated and 255 at every
// corner gives 255 throughout.
bool allOpaque(const RenderVertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}

// A single colour over the whole surface puts down the same pixels wherever the quad's corners lie
// beyond its edges: such a fill is recorded at the surface's corners, so a veil on a layer that
// pulses or slides is no change. `xy`: one quad's corners in surface pixels.
void pinWholeSurfaceFill(float* xy, const Color4B* colors, float width, float height) {
    for (int k = 1; k < 4; ++k)
        if (!(colors[k] == colors[0])) return;
    float minX = std::min({xy[0], xy[2], xy[4], xy[6]}), maxX = std::max({xy[0], xy[2], xy[4], xy[6]});
    float minY = std::min({xy[1], xy[3], xy[5], xy[7]}), maxY = std::max({xy[1], xy[3], xy[5], xy[7]});
    if (minX > 0 || minY > 0 || maxX < width || maxY < height) return;
    // Upright: every corner on a side of the bounds in x and in y, opposite corners on opposite sides.
    for (int k = 0; k < 4; ++k) {
        if ((xy[k * 2] != minX && xy[k * 2] != maxX) || (xy[k * 2 + 1] != minY && xy[k * 2 + 1] != maxY))
            return;
    }
    if (xy[0] == xy[4] || xy[1] == xy[5]) return;
    for (int k = 0; k < 4; ++k) {
        xy[k * 2] = xy[k * 2] == minX ? 0 : width;
        xy[k * 2 + 1] = xy[k * 2 + 1] == minY ? 0 : height;
    }
}

}  // namespace

// The last frame's calls are not lost here: endFrame has already swapped them into lastList_.
void SdlRenderer::beginFrame() {
    frameList_.clear();
}

void SdlRenderer::submit(SDL_Texture* texture, unsigned long serial, bool opaque,
                         const RenderVertex* vertices, size_t quadCount, int blendMode) {
    if (!renderer_ || quadCount == 0) return;
    Size design = designSize();
    float sx = static_cast<float>(width_) / design.width;
    float sy = static_cast<float>(height_) / design.height;
    float h = static_cast<float>(height_);
    xy_.clear();
    uv_.clear();
    colors_.clear();
    for (size_t i = 0; i < quadCount * 4; ++i) {
        xy_.push_back(vertices[i].position.x * sx), xy_.push_back(h - vertices[i].position.y * sy);
        uv_.push_back(vertices[i].u), uv_.push_back(vertices[i].v);
        colors_.push_back(vertices[i].color);
    }
    if (!texture && quadCount == 1)
        pinWholeSurfaceFill(xy_.data(), colors_.data(), static_cast<float>(width_), h);
    // An opaque colour over anything gives that colour: drawn without blending.
    bool solid = opaque && blendMode == SDL_BLENDMODE_BLEND && allOpaque(vertices, quadCount * 4);
    int blend = solid ? SDL_BLENDMODE_NONE : blendMode;
    bool split = software_;
    if (!capturing_) {
        frameList_.addQuads(texture, serial, blend, solid, xy_.data(), colors_.data(), uv_.data(), quadCount,
                            split);
        return;
    }
    // The capture is drawn at once: the frame draws with it later.
    immediate_.clear();
    immediate_.addQuads(texture, serial, blend, solid, xy_.data(), colors_.data(), uv_.data(), quadCount,
                        split);
    if (!immediate_.empty()) play(immediate_, immediate_.commands().front());
}

// Sends one recorded command to SDL. The blend mode is set on every call because SDL takes it from
// the texture for textured geometry and from the renderer otherwise, and one texture may be drawn
// with different modes.
void SdlRenderer::play(const DrawList& list, const DrawCommand& command) {
    auto* texture = static_cast<SDL_Texture*>(const_cast<void*>(command.texture));
    auto mode = static_cast<SDL_BlendMode>(command.blend);
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // Positions and texture coordinates are packed as pairs of floats, so both strides are two
    // floats. The colour cast relies on Color4B having the byte layout of SDL_Color.
    SDL_RenderGeometryRaw(renderer_, texture, list.xy(command), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(list.colors(command)), sizeof(Color4B),
                          list.uv(command), 2 * sizeof(float), static_cast<int>(command.vertexCount),
                          list.indices(command), static_cast<int>(command.indexCount), sizeof(int));
}

// Each corner is transformed by itself, so a rotated or skewed node gives the right shape. The
// fill counts as opaque here, which leaves the decision about blending to the colour's alpha.
void SdlRenderer::fillRect(const Affine& worldTransform, const Size& size, const Color4B& color) {
    RenderVertex quad[4];
    Point corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = worldTransform.apply(corners[i]);
        quad[i].color = color;
    }
    submit(nullptr, 0, true, quad, 1, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawQuads(Texture2D* texture, const RenderVertex* vertices, size_t quadCount,
                            BlendMode blend) {
    SDL_Texture* handle = texture ? texture->handle() : nullptr;
    if (!handle) return;
    submit(handle, texture->serial(), texture->isOpaque(), vertices, quadCount,
           blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::beginCapture() {
    if (!renderer_ || capturing_) return false;
    // A transition draws over everything: the kept picture is dropped before the capture is made,
    // so the two surfaces are never held at once.
    dropUnder();
    if (!capture_) {
        capture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!capture_) return false;
    }
    SDL_SetRenderTarget(renderer_, capture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    capturing_ = true;
    captured_ = true;
    // What the capture holds now differs from any earlier frame's.
    ++captureSerial_;
    return true;
}

// The render target stays on the capture. That does no harm to the frame, since calls from here on
// are only recorded and endFrame selects frame_ before it plays them.
void SdlRenderer::endCapture() {
    capturing_ = false;
}

void SdlRenderer::drawCapture(const RenderVertex* vertices, size_t quadCount) {
    // While capturing, the capture is the render target and cannot also be the source of a draw.
    if (!capture_ || capturing_) return;
    submit(capture_, captureSerial_, false, vertices, quadCount, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::redraw(const std::vector<PixelBox>& boxes, bool useUnder) {
    const auto& commands = frameList_.commands();
    const bool under = useUnder && under_;
    for (const PixelBox& box : boxes) {
        SDL_Rect clip = toSdl(box);
        SDL_RenderSetClipRect(renderer_, &clip);
        // Calls under the last opaque picture that covers the whole box do not show in it.
        size_t first = commands.size();
        while (first > 0 && !commands[first - 1].cover.contains(box)) --first;
        if (under && first <= underCalls_) {
            // The kept picture already holds every call under the changing ones, drawn the same way.
            SDL_RenderCopy(renderer_, under_, &clip, &clip);
            first = underCalls_;
        } else if (first == 0) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &clip);
        } else {
            --first;
        }
        for (size_t i = first; i < commands.size(); ++i)
            if (commands[i].bounds.intersects(box)) play(frameList_, commands[i]);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::underStillHolds() const {
    const auto& now = frameList_.commands();
    const auto& kept = underList_.commands();
    if (underCalls_ > now.size()) return false;
    // A surface of another size (the frame made again at a window's new size) needs another one.
    int w = 0, h = 0;
    if (SDL_QueryTexture(under_, nullptr, nullptr, &w, &h) != 0 || w != width_ || h != height_) return false;
    for (size_t i = 0; i < underCalls_; ++i)
        if (!underList_.same(kept[i], frameList_, now[i])) return false;
    return true;
}

void SdlRenderer::dropUnder() {
    if (under_) SDL_DestroyTexture(under_);
    under_ = nullptr;
    underList_.clear();
    underCalls_ = 0;
}

void SdlRenderer::keepUnder(size_t unchangedCalls, bool drawing) {
    if (under_ && !underStillHolds()) dropUnder();
    unchangedFrames_ = unchangedCalls == lastUnchanged_ ? unchangedFrames_ + 1 : 0;
    lastUnchanged_ = unchangedCalls;
    stillFrames_ = drawing ? 0 : stillFrames_ + 1;
    if (stillFrames_ >= kUnderDroppedAfterStillFrames) dropUnder();
    // Made only for a screen that keeps drawing over the same calls: a still one needs no boxes,
    // and calls that change every other frame would make it again and again.
    if (under_ || !drawing || unchangedCalls == 0 || unchangedFrames_ < kUnderAfterFrames) return;
    // Nor while a transition holds its capture, a surface of the same size.
    if (capture_) return;
    under_ = makePixelPicture(width_, height_);
    if (!under_) return;
    SDL_SetTextureBlendMode(under_, SDL_BLENDMODE_NONE);
    underList_ = frameList_;
    underCalls_ = unchangedCalls;
    SDL_SetRenderTarget(renderer_, under_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const auto& commands = underList_.commands();
    size_t first = underCalls_;
    PixelBox screen{0, 0, width_, height_};
    while (first > 0 && !commands[first - 1].cover.contains(screen)) --first;
    if (first > 0) --first;
    for (size_t i = first; i < underCalls_; ++i) play(underList_, commands[i]);
}

void SdlRenderer::checkRedraw() {
    PixelImage redrawn = readPixels();
    if (redrawn.pixels.empty()) return;
    // Drawn from the calls alone, so the check covers the kept picture too.
    const std::vector<PixelBox> whole{PixelBox{0, 0, width_, height_}};
    PixelImage full;
    if (drawsIntoWindow_) {
        // Into the window itself: a texture may round a triangle's edge the other way where it
        // passes exactly between pixels. The whole frame then takes the place of the redrawn one.
        redraw(whole, false);
        full = readPixels();
    } else {
        if (!check_) check_ = makePixelPicture(width_, height_);
        if (!check_) return;
        SDL_Texture* frame = frame_;
        frame_ = check_;
        SDL_SetRenderTarget(renderer_, check_);
        redraw(whole, false);
        full = readPixels();
        frame_ = frame;
        SDL_SetRenderTarget(renderer_, frame_);
    }
    long differing = 0;
    for (size_t i = 0; i < full.pixels.size() && i < redrawn.pixels.size(); ++i) {
        const Color4B& a = full.pixels[i];
        const Color4B& b = redrawn.pixels[i];
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
    }
    lastRedraw_.mismatchedPixels = differing;
    if (differing == 0) return;
    ++mismatchedFrames_;
    log("SdlRenderer: the redrawn region differs from a full redraw in %ld pixels", differing);
}

void SdlRenderer::outline(const std::vector<PixelBox>& boxes) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kOutlineColor.r, kOutlineColor.g, kOutlineColor.b, kOutlineColor.a);
    for (const PixelBox& box : boxes) {
        for (int k = 0; k < kOutlineWidth; ++k) {
            // Each ring is one pixel further in: a box from 10 to 30 gets rings 20 and then 18
            // wide. The lines stay inside the box, so redrawing it removes them completely.
            SDL_Rect edge{box.left + k, box.top + k, box.right - box.left - 2 * k,
                          box.bottom - box.top - 2 * k};
            SDL_RenderDrawRect(renderer_, &edge);
        }
    }
    // Drawn over the scene: the next frame draws these boxes again to take the lines away.
    outlined_ = boxes;
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (capturing_) endCapture();
    PixelBox screen{0, 0, width_, height_};
    std::vector<PixelBox> changed;
    if (!haveLastFrame_ || !regionRedraw_) {
        changed.push_back(screen);
        dropUnder();
    } else {
        changed = changedRegion(lastList_, frameList_, screen);
        keepUnder(unchangedStart(lastList_, frameList_), !changed.empty());
    }
    // The last frame's outlines are drawn over too, to take them away.
    std::vector<PixelBox> boxes = changed;
    if (!outlined_.empty()) {
        boxes.insert(boxes.end(), outlined_.begin(), outlined_.end());
        boxes = mergeBoxes(std::move(boxes));
        outlined_.clear();
    }
    lastRedraw_ = RedrawStats();
    lastRedraw_.boxes = changed;
    for (const PixelBox& box : boxes) lastRedraw_.pixels += box.area();
    if (!boxes.empty()) {
        SDL_SetRenderTarget(renderer_, frame_);
        redraw(boxes, true);
        lastRedraw_.keptCalls = under_ ? underCalls_ : 0;
        if (checkEvery_ > 0 && ++framesSinceCheck_ >= static_cast<unsigned long>(checkEvery_)) {
            framesSinceCheck_ = 0;
            checkRedraw();
        }
        if (outlineRedraws_) outline(changed);
    }
    std::swap(lastList_, frameList_);
    haveLastFrame_ = true;
    // A capture is a whole surface of memory: kept while transitions draw with it.
    if (!captured_ && capture_) {
        SDL_DestroyTexture(capture_);
        capture_ = nullptr;
    }
    captured_ = false;
    // Nothing changed: the surface already shows this frame.
    if (boxes.empty() && !windowStale_) return;
    if (!visible_) {
        // Nobody sees a hidden window: the frame picture is the result.
        SDL_RenderFlush(renderer_);
        if (glFlush_) glFlush_();
        return;
    }
    show();
    windowStale_ = false;
}

void SdlRenderer::show() {
    SDL_SetRenderTarget(renderer_, nullptr);
    // Drawn into the window, its back buffer holds the frame already (an exposed window too).
    if (!drawsIntoWindow_) {
        // Another driver may hand out another back buffer every frame: the whole frame is copied.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_Rect rect{0, 0, width_, height_};
        SDL_RenderCopy(renderer_, frame_, &rect, &rect);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
