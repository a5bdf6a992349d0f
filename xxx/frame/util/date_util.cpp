#include "xxx/frame/util/date_util.h"

namespace xxx {

int DateUtil::getCurrentTime() {
    return static_cast<int>(time(nullptr));
}

tm* DateUtil::getCurrentDate() {
    time_t now = time(nullptr);
    return localtime(&now);
}

std::string DateUtil::formatTime(const char* format, const tm* time) {
    if (!format || !time) return "";
    char buffer[64];
    size_t length = strftime(buffer, sizeof buffer, format, time);
    return std::string(buffer, length);
}

}  // namespace xxx
