#pragma once

namespace desktop {

// Mesa's software rasteriser (llvmpipe) starts one drawing thread per core; the game's few changed
// boxes a frame keep no more than a handful busy, and the rest only cost CPU in waking up. Caps them
// through LP_NUM_THREADS unless the player set it; must run before the GL context is made.
void capRasteriserThreads();

}  // namespace desktop
