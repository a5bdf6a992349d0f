#pragma once
#include "engine/node/node.h"

namespace xxx {

// Switches screens, with or without preloading the incoming controller's resources first.
class Director {
public:
    // The running scene, or the scene a running transition brings in; null before the first scene.
    static engine::Scene* getController();
    // `scene` is a GameController or a transition wrapping one. Without preload the engine switches
    // at the start of the next frame, and releaseAfter drops one reference to `scene`. With preload
    // `scene` is retained and the controller's onPreLoad(scene) decides when to switch (it ends in
    // replaceScene(scene, false, true)); releaseAfter is not used.
    static void replaceScene(engine::Scene* scene, bool preload, bool releaseAfter);
};

}  // namespace xxx
