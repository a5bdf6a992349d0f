#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture2d.h"

struct SDL_Surface;

namespace engine {

// Textures by key (the path they were loaded from). Loading is synchronous, or asynchronous on one
// loader thread that reads and decodes the file; the texture is made and the completion call-back
// delivered on the rendering thread (a scheduler hook), once per request, in any order. Every
// other member runs on the rendering thread.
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
    // Asynchronous requests not yet completed.
    size_t pendingAsyncCount() const { return pending_; }
    // Ends and joins the loader thread after the file it is working on (shutdown, before SDL
    // closes). Requests not yet started wait; a later asynchronous request starts the thread again.
    void stopLoader();

private:
    struct Job {
        std::string path;
        Ref* target = nullptr;
        SelCallFuncO selector = nullptr;
        Texture2D* cached = nullptr;  // already cached when requested: retained, no file work
        SDL_Surface* surface = nullptr;
    };

    TextureCache();
    void loaderMain();
    void deliverCompleted(float dt);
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

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> requests_;
    std::vector<Job> completed_;
    std::thread loader_;
    bool stopping_ = false;
};

}  // namespace engine
