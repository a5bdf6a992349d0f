#pragma once
#include <string>
#include <vector>

// The one-line figures every benchmark program prints and scripts/bench gathers into its table:
//     FIGURE <tab> name <tab> value with unit <tab> goal <tab> met | MISSED | -
namespace bench {

// A figure with a goal it must stay below.
void reportBelow(const std::string& name, double value, const std::string& unit, double goal);
// A figure without a goal (a size, a reference).
void report(const std::string& name, double value, const std::string& unit);
// A figure that could not be taken, with the reason in place of the value.
void reportMissing(const std::string& name, const std::string& reason);

// Whether the program was started with --smoke: run once, quickly, to show it works.
bool smokeRun(int argc, char** argv);

// Statistics of frame times in milliseconds; 0 for no frames.
double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);
double maximum(const std::vector<double>& values);

// The frame budget at 60 frames a second.
constexpr double kFrameBudgetMs = 1000.0 / 60;

}  // namespace bench

namespace bench {

// The median and 99th percentile of frame times as shares of the budget, with their goals
// (median below 0.15, 99th percentile below 0.5), and the number of frames timed.
void reportFrameShares(const std::string& screen, const std::vector<double>& frameMs);

}  // namespace bench
