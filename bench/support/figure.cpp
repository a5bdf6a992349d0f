/*
 * Prints each measurement as one line of tab-separated fields: a fixed tag, the name, the value,
 * the goal and the verdict. Figures with a goal, without one and not taken differ only in the
 * fields they pass to the shared line printer. Frame times are first reduced to a median and a
 * 99th percentile, then divided by the frame budget.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bench {
namespace {

// Keeps about three significant digits: 123.4 gives 123, 12.34 gives 12.3 and 0.1234 gives 0.123.
// The size is judged without the sign, so negative values are treated alike.
std::string format(double value) {
    char text[64];
    double magnitude = std::fabs(value);
    const char* pattern = magnitude >= 100  ? "%.0f"
                          : magnitude >= 10 ? "%.1f"
                          : magnitude >= 1  ? "%.2f"
                                            : "%.3f";
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void line(const std::string& name, const std::string& value, const std::string& goal, const char* verdict) {
    std::printf("FIGURE\t%s\t%s\t%s\t%s\n", name.c_str(), value.c_str(), goal.c_str(), verdict);
    // Flushed at once so that a figure already taken survives if the process later crashes.
    std::fflush(stdout);
}

std::string withUnit(double value, const std::string& unit) {
    return unit.empty() ? format(value) : format(value) + " " + unit;
}

}  // namespace

void reportBelow(const std::string& name, double value, const std::string& unit, double goal) {
    // The unrounded value is compared, and equality misses: 0.5004 against 0.5 prints as 0.500 and
    // is still MISSED.
    line(name, withUnit(value, unit), "< " + withUnit(goal, unit), value < goal ? "met" : "MISSED");
}

void report(const std::string& name, double value, const std::string& unit) {
    line(name, withUnit(value, unit), "-", "-");
}

void reportMissing(const std::string& name, const std::string& reason) {
    line(name, "not taken: " + reason, "-", "MISSED");
}

bool smokeRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) return true;
    }
    return false;
}

// Takes a copy because nth_element reorders it.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    // Nearest rank, turned into an index from 0: for 0.99, 600 values give rank 594 and index 593,
    // while 60 values give the largest. The test for 0 stops the unsigned index from wrapping.
    auto index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    index = std::min(values.size() - 1, index == 0 ? 0 : index - 1);
    std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
    return values[index];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace bench

namespace bench {

void reportFrameShares(const std::string& screen, const std::vector<double>& frameMs) {
    // Without this return, an empty list would give a median of 0 and count as met.
    if (frameMs.empty()) {
        reportMissing(screen + ": frame cost", "no frame timed");
        return;
    }
    const std::string frames = " (" + std::to_string(frameMs.size()) + " frames)";
    reportBelow(screen + ": median frame" + frames, median(frameMs) / kFrameBudgetMs, "of budget", 0.15);
    reportBelow(screen + ": p99 frame" + frames, percentile(frameMs, 0.99) / kFrameBudgetMs, "of budget",
                0.5);
}

}  // namespace bench
