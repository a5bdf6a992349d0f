/*
 * Takes the present from one helper, which prefers the fixed moment over the real clock, so the
 * number and the calendar date follow the same source.
 */
#include "xxx/frame/util/date_util.h"

#include <atomic>

namespace xxx {
namespace {

std::atomic<time_t> fixedTime{0};

time_t currentMoment() {
    time_t fixed = fixedTime.load();
    return fixed != 0 ? fixed : time(nullptr);
}

}  // namespace

void DateUtil::setFixedTime(time_t seconds) {
    fixedTime.store(seconds);
}

int DateUtil::getCurrentTime() {
    return static_cast<int>(currentMoment());
}

tm* DateUtil::getCurrentDate() {
    time_t now = currentMoment();
    return localtime(&now);
}

std::string DateUtil::formatTime(const char* format, const tm* time) {
    if (!format || !time) return "";
    char buffer[64];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // string is built from the length.
    size_t length = strftime(buffer, sizeof buffer, format, time);
    return std::string(buffer, length);
}

}  // namespace xxx
