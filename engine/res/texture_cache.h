#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture2d.h"
#include "engine/res/texture_loader.h"

struct SDL_Surface;

namespace engine {

// Textures by key (the path they were loaded from). Loading is synchronous, or asynchronous through
// the texture loader (a thread of its own, or steps on the main loop) that reads and decodes the
// file; the texture is made and the completion call-back delivered on the rendering thread (a
// scheduler hook), once per request, in any order. Every member runs on the rendering thread.
class TextureCache {
public:
    static TextureCache* shared();
    ~TextureCache();

    // The cached texture, or the file loaded now. Null (and one log line) when the file cannot be
    // read or decoded.
    Texture2D* addImage(const std::string& path);
    // Completion: (target->*selector)(texture) on the rendering thread, the texture being null
    // when the file could not be loaded. The target is retained until then.
    void addImageAsync(const std::string& path, Ref* target, SelCallFuncO selector);
    Texture2D* textureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Loads every cached texture again from its file (after the drawing surface was re-created);
    // the texture objects stay the same.
    void reloadAllTextures();
    // Drops the cached textures nothing else holds.
    void removeUnusedTextures();

    size_t textureCount() const { return textures_.size(); }
    // Bytes of the cached pictures' pixels, four a pixel (what the renderer holds of them).
    size_t pixelBytes() const;
    // Asynchronous requests not yet completed.
    size_t pendingAsyncCount() const { return pending_; }
    // Ends the loader's work after the file it is working on (shutdown, before SDL closes): a
    // loader thread is joined. Requests not yet started wait; a later asynchronous request starts
    // the work again.
    void stopLoader();

private:
    // A request whose texture was already cached: retained, no file work.
    struct Hit {
        Texture2D* texture;
        Ref* target;
        SelCallFuncO selector;
    };

    TextureCache();
    void deliverCompleted(float dt);
    void complete(Texture2D* texture, Ref* target, SelCallFuncO selector);
    Texture2D* insert(const std::string& path, SDL_Surface* surface);
    // Whether the pack lists the picture at `path` as opaque.
    bool listedOpaque(const std::string& path);

    std::map<std::string, Texture2D*> textures_;
    // The pack's list of opaque pictures, read once per asset root.
    std::string opaqueListRoot_;
    bool opaqueListRead_ = false;
    std::set<std::string> opaque_;
    size_t pending_ = 0;
    int hookId_ = 0;
    std::vector<Hit> hits_;
    std::unique_ptr<TextureLoader> loader_;
};

}  // namespace engine
