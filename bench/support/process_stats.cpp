/*
 * Takes each figure afresh from the kernel and keeps nothing between calls. The memory figures
 * share one parser of the proc status text, while CPU times and the clock are converted to seconds
 * as doubles.
 */
#include "process_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

double statusKb(const std::string& key, const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon must follow the key directly, so a key that merely begins a longer field name
        // does not match.
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() && line[key.size()] == ':') {
            std::istringstream fields(line.substr(key.size() + 1));
            double kb = 0;
            fields >> kb;
            return kb;
        }
    }
    // A file that does not open fails the first getline and ends here, like a missing field.
    return 0;
}

}  // namespace

double residentMb() {
    // The field is in kB: 51200 gives 50.
    return statusKb("VmRSS") / 1024;
}

double peakResidentMb() {
    return statusKb("VmHWM") / 1024;
}

double residentMbOf(int pid) {
    return statusKb("VmRSS", std::to_string(pid)) / 1024;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::map<int, double> threadCpuSeconds() {
    std::map<int, double> cpu;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        // The first field is nanoseconds spent on the CPU; a thread whose file cannot be read is
        // left out.
        if (stat >> ns) cpu[std::stoi(task.path().filename().string())] = ns / 1e9;
    }
    return cpu;
}

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace bench
