/*
 * Scans the process status for its VmRSS line and turns the kilobytes there into megabytes, so
 * 51200 kB gives 50.
 */
#include "resident_memory.h"

#include <fstream>
#include <sstream>
#include <string>

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        double kilobytes = -1;
        fields >> kilobytes;
        return kilobytes < 0 ? -1 : kilobytes / 1024;
    }
    return -1;
}
