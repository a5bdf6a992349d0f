/*
 * Decodes requested images on one background thread, in request order. request() fills one queue,
 * run() moves each load through decodeImageFile() into a second, and takeFinished() empties that
 * one; a single mutex guards both queues and the stop flag. stop() joins the thread but keeps the
 * queued requests, which the thread started by the next request picks up.
 */
#include "engine/res/texture_loader.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/res/image_decoder.h"

namespace engine {
namespace {

// One loader thread, started by the first request and again by a request after a stop.
class ThreadTextureLoader : public TextureLoader {
public:
    ~ThreadTextureLoader() override {
        stop();
        for (TextureLoad& load : finished_)
            if (load.surface) SDL_FreeSurface(load.surface);
    }

    void request(TextureLoad load) override {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(load));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_one();
    }

    std::vector<TextureLoad> takeFinished() override {
        std::vector<TextureLoad> done;
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
        return done;
    }

    void stop() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Joined without the mutex held, because run() has to lock it again to store the file it
        // was decoding before it sees the flag.
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        // Cleared after the join; left set, it would end the next thread at once.
        stopping_ = false;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) break;
            TextureLoad load = std::move(requests_.front());
            requests_.pop_front();
            // Decoding runs unlocked, so request() and takeFinished() do not wait for a whole
            // file.
            lock.unlock();
            load.surface = decodeImageFile(load.path);
            lock.lock();
            finished_.push_back(std::move(load));
        }
        // SDL keeps its error text per thread; a thread SDL did not start frees it itself.
        lock.unlock();
        SDL_TLSCleanup();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TextureLoad> requests_;
    std::vector<TextureLoad> finished_;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace

std::unique_ptr<TextureLoader> TextureLoader::create() {
    return std::make_unique<ThreadTextureLoader>();
}

}  // namespace engine
