#pragma once
#include "engine/node/node.h"

// Every change of screen from the play screen: a 0.5-second fade through black.
namespace play_fade {

constexpr float kFadeTime = 0.5f;

// Null does nothing.
void to(engine::Scene* scene, bool preload);

}  // namespace play_fade
