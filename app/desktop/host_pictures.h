#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace desktop {

// The pack's pictures the host's overlay draws with. A sheet the game has not loaded is loaded
// here and, once the overlay no longer draws, taken out of the caches again (its frames and its
// picture) unless the game uses them by then.
class HostPictures {
public:
    HostPictures() = default;
    ~HostPictures() { releaseUnused(); }
    HostPictures(const HostPictures&) = delete;
    HostPictures& operator=(const HostPictures&) = delete;

    // The picture `name` of sheet `sheet` (a plist of the pack); null, and a log line, if missing.
    engine::SpriteFrame* frame(const char* sheet, const char* name);
    // Drops what this loaded and nobody else holds; call once the overlay's nodes are released.
    void releaseUnused();

private:
    struct LoadedSheet {
        std::string texturePath;
        engine::Texture2D* texture = nullptr;
        std::vector<std::pair<std::string, engine::SpriteFrame*>> frames;
    };
    std::vector<LoadedSheet> loaded_;
};

}  // namespace desktop
