/*
 * Asks OpenAL whether any context is current to play in.
 */
#include "xxx/frame/audio/source.h"

#include <AL/alc.h>

namespace xxx {

bool Source::hasContext() {
    return alcGetCurrentContext() != nullptr;
}

}  // namespace xxx
