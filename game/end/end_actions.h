#pragma once
#include "engine/action/actions.h"

// Action pieces the ending screens build their panda loops from.
namespace end_actions {

// The named animation played once, or (logged by the animation registry) a pause of no length.
engine::FiniteTimeAction* animationOrNothing(const char* name);
// Both actions at once; as long as the longer.
engine::Spawn* together(engine::FiniteTimeAction* first, engine::FiniteTimeAction* second);

}  // namespace end_actions
