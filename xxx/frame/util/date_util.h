#pragma once
#include <ctime>
#include <string>

namespace xxx {

// Current time and date, and their formatting.
class DateUtil {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    static int getCurrentTime();
    // Local time of the current moment, in the C library's shared record (overwritten by the next
    // call, on any thread).
    static tm* getCurrentDate();
    // strftime into at most 63 characters; a longer result gives "".
    static std::string formatTime(const char* format, const tm* time);
    // Makes the current moment a fixed one (seconds since 1970), so hosts and tests get repeatable
    // dates; 0 goes back to the real clock. Any thread.
    static void setFixedTime(time_t seconds);
};

}  // namespace xxx
