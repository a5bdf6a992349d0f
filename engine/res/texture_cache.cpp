#include "engine/res/texture_cache.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/freed_memory.h"
#include "engine/res/file_utils.h"
#include "engine/res/image_decoder.h"

namespace engine {
namespace {

// The pack's list of pictures in which every pixel is opaque: one path a line (docs/opaque-pictures.md).
const char* const kOpaqueList = "opaque.txt";

}  // namespace

TextureCache* TextureCache::shared() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() {
    handLargeFreedBlocksBack();
}

TextureCache::~TextureCache() {
    stopLoader();
    for (Job& job : completed_)
        if (job.surface) SDL_FreeSurface(job.surface);
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

bool TextureCache::listedOpaque(const std::string& path) {
    FileUtils* files = FileUtils::shared();
    if (!opaqueListRead_ || opaqueListRoot_ != files->getAssetRoot()) {
        opaqueListRead_ = true;
        opaqueListRoot_ = files->getAssetRoot();
        opaque_.clear();
        std::vector<unsigned char> data;
        if (files->isFileExist(kOpaqueList) && files->getFileData(kOpaqueList, data)) {
            std::string line;
            for (unsigned char c : data) {
                if (c == '\n') {
                    if (!line.empty()) opaque_.insert(line);
                    line.clear();
                } else if (c != '\r') {
                    line += static_cast<char>(c);
                }
            }
            if (!line.empty()) opaque_.insert(line);
        }
    }
    // A scrambled twin is the same picture.
    std::string plain = FileUtils::isScrambledName(path) ? path.substr(0, path.size() - 1) : path;
    return opaque_.count(plain) > 0;
}

Texture2D* TextureCache::insert(const std::string& path, SDL_Surface* surface) {
    auto* texture = new Texture2D();
    texture->initWithSurface(surface, Texture2D::packDensity());
    texture->setOpaque(listedOpaque(path));
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    SDL_Surface* surface = decodeImageFile(path);
    if (!surface) return nullptr;
    Texture2D* texture = insert(path, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, SelCallFuncO selector) {
    Job job;
    job.path = path;
    job.target = target;
    job.selector = selector;
    if (target) target->retain();
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        job.cached = found->second;
        job.cached->retain();
    }
    ++pending_;
    if (!hookId_) hookId_ = Scheduler::shared()->addHook([this](float dt) { deliverCompleted(dt); });
    std::lock_guard<std::mutex> lock(mutex_);
    if (job.cached) {
        completed_.push_back(std::move(job));
        return;
    }
    requests_.push_back(std::move(job));
    if (!loader_.joinable()) loader_ = std::thread([this] { loaderMain(); });
    wake_.notify_one();
}

void TextureCache::loaderMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) break;
        Job job = std::move(requests_.front());
        requests_.pop_front();
        lock.unlock();
        job.surface = decodeImageFile(job.path);
        lock.lock();
        completed_.push_back(std::move(job));
    }
    // SDL keeps its error text per thread; a thread SDL did not start frees it itself.
    lock.unlock();
    SDL_TLSCleanup();
}

void TextureCache::deliverCompleted(float) {
    std::vector<Job> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(completed_);
    }
    for (Job& job : done) {
        Texture2D* texture = job.cached;
        if (!texture) {
            texture = textureForKey(job.path);
            if (!texture && job.surface) texture = insert(job.path, job.surface);
        }
        if (job.surface) SDL_FreeSurface(job.surface);
        --pending_;
        if (job.target && job.selector) (job.target->*job.selector)(texture);
        if (job.target) job.target->release();
        if (job.cached) job.cached->release();
    }
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    removeTexture(textureForKey(path));
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> old;
    old.swap(textures_);
    for (auto& entry : old) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) {
        SDL_Surface* surface = decodeImageFile(entry.first);
        if (!surface) continue;
        entry.second->initWithSurface(surface, entry.second->getDensity());
        SDL_FreeSurface(surface);
    }
}

}  // namespace engine
