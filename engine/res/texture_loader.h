#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"

struct SDL_Surface;

namespace engine {

class Texture2D;

// One asynchronous texture request: the file to read and decode, who is told, and the decoded
// pixels (null while waiting, or when the file could not be loaded).
struct TextureLoad {
    std::string path;
    Ref* target = nullptr;
    SelCallFuncO selector = nullptr;
    SDL_Surface* surface = nullptr;
};

// Reads and decodes image files away from the texture cache's rendering-thread work: on a loader
// thread of its own, or in steps on the main loop within the frame's budget (texture_loader.*.cpp,
// chosen by GAME_THREADS). Requests are worked through in the order made.
class TextureLoader {
public:
    static std::unique_ptr<TextureLoader> create();
    // Frees the pixels of loads nobody took.
    virtual ~TextureLoader() = default;

    virtual void request(TextureLoad load) = 0;
    // Rendering thread, once per frame: the loads finished since the last call, in request order.
    virtual std::vector<TextureLoad> takeFinished() = 0;
    // Ends the work after the file being decoded; requests not yet started wait for a later request.
    virtual void stop() = 0;
};

}  // namespace engine
