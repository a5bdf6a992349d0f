#include "app/desktop/game_clock.h"

#include "xxx/frame/util/date_util.h"

namespace desktop {

#ifdef GAME_DATE_HOOK
bool fixGameDate(time_t seconds) {
    xxx::DateUtil::setFixedTime(seconds);
    return true;
}
#else
// The framework's date functions read the real clock only.
bool fixGameDate(time_t) {
    return false;
}
#endif

}  // namespace desktop
