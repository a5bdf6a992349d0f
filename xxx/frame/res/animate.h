#pragma once
#include <string>
#include <vector>

namespace engine {
class Animate;
}

namespace xxx {

// Frame animations described in XML files (aInfo/), kept in the engine's animation cache by name
// and played through a new action per request. The frames are registered sprite frames (Texture).
class Animate {
public:
    // One "anim" entry of a file, read but not yet applied.
    struct Entry {
        std::string name;
        float delay = 0;
        std::vector<std::string> frames;
    };

    // Reads the file and registers its animations, replacing earlier ones of the same names.
    static void load(const std::string& file);
    // Reads the file again and drops its animations.
    static void unload(const std::string& file);
    // A new action that plays the animation once, autoreleased; null with one log line when there
    // is none of that name. `flag` has no effect.
    static engine::Animate* getAnimate(const std::string& name, bool flag);

    // The two halves of load, for loading away from the rendering thread: `read` only reads and
    // parses (any thread; false when the file cannot be read or parsed), `apply` looks the frames
    // up and registers the animations (rendering thread).
    static bool read(const std::string& file, std::vector<Entry>& entries);
    static void apply(const std::vector<Entry>& entries);
};

}  // namespace xxx
