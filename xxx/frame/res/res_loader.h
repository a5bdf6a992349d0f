#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/node/node.h"
#include "xxx/frame/res/animate.h"

namespace xxx {

// Loads and unloads the resource manifests of the screens (aInfo/NAME): value files, sound
// effects, images and sprite sheets, frame animations, each handed to the registry that owns that
// kind. Remembers which manifests are loaded, so loading one again does nothing. The default
// manifest is read once at launch and never recorded. Rendering thread, except the two halves of
// a background load.
class ResLoader {
public:
    // Section flags.
    static constexpr int kValues = 1;
    static constexpr int kSounds = 2;
    static constexpr int kImages = 4;
    static constexpr int kAnimations = 8;

    static const std::string DEFAULT_RES;
    static const std::string NODE_VALUES;
    static const std::string NODE_VALUE;
    static const std::string NODE_SOUNDS;
    static const std::string NODE_SOUND_EFFECT;
    static const std::string NODE_SOUND;
    static const std::string NODE_SOUND_AUDIO;
    static const std::string NODE_IMAGES;
    static const std::string NODE_IMAGE;
    static const std::string NODE_ANIMATIONS;
    static const std::string NODE_ANIMATION;

    // Names the default value file, creates the value store, loads the shared effects, images and
    // animations.
    static void loadDefaultRes();
    // Once per manifest, whatever flags a later call passes: values, sounds, images, animations.
    static void load(const std::string& manifest, int flags);
    // Animations, images, sounds, values; then the manifest counts as not loaded.
    static void unload(const std::string& manifest, int flags);
    static void unloadAll();
    // Loads the manifest in the background and then switches to `scene` (at once when it is
    // loaded already, or is the default manifest). A manifest that cannot be read does not
    // switch: the scene is released and the running one stays.
    static void preload(const std::string& manifest, engine::Scene* scene);

    static bool isLoaded(const std::string& manifest);

    // A host whose pack arrives while the game runs (the browser's, in stages) tells whether the
    // files of a manifest's screen are here. A preload whose files are not waits, the running
    // scene staying, and goes on in the first frame they are. Without one, every file is here.
    using Arrival = std::function<bool(const std::string& manifest)>;
    static void setArrival(Arrival arrival);
    static bool arrived(const std::string& manifest);

    // A load split across threads: the worker reads the manifest, loads the value files and sound
    // effects (both stores take writes from a worker) and reads the animation files; the
    // rendering thread then registers images and animations and records the manifest. The
    // worker's part can also be done piece by piece (a file or an effect each), for the main loop.
    struct BackgroundLoad {
        enum class Kind { Value, Effect, Animation };
        struct Piece {
            Kind kind;
            std::string name;
        };
        std::string manifest;
        int flags = 0;
        bool read = false;
        std::vector<std::string> images;
        std::vector<Animate::Entry> animations;
        // The worker's pieces in their order, and how many are done.
        std::vector<Piece> pieces;
        size_t done = 0;
    };
    // Worker thread. Touches neither the loaded-manifest record nor engine objects.
    static std::unique_ptr<BackgroundLoad> loadInBackground(const std::string& manifest, int flags);
    // The same in pieces: begin reads the manifest, each continue does the next piece and tells
    // whether none is left.
    static std::unique_ptr<BackgroundLoad> beginBackgroundLoad(const std::string& manifest, int flags);
    static bool continueBackgroundLoad(BackgroundLoad& load);
    // Rendering thread. Nothing is applied when the manifest was loaded meanwhile.
    static void finishLoad(BackgroundLoad& load);

private:
    static std::set<std::string> loadedRes;
    static Arrival arrival;
};

}  // namespace xxx
