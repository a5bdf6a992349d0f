/*
 * Passes the given moment to DateUtil as its fixed time.
 */
#include "app/desktop/game_clock.h"

#include "xxx/frame/util/date_util.h"

namespace desktop {

void fixGameDate(time_t seconds) {
    xxx::DateUtil::setFixedTime(seconds);
}

}  // namespace desktop
