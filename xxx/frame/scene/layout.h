#pragma once

namespace xxx {

// Where a scene wants its ad: passed field by field to the Java side's addAd.
struct layout {
    bool flag = false;
    // Alignment code of the ad view (48 top, 51 top left, 53 top right).
    int placement = 0;
    // Margins in device pixels.
    int margin0 = 0;
    int margin1 = 0;
    int margin2 = 0;
    int margin3 = 0;
};

}  // namespace xxx
