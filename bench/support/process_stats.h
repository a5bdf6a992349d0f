#pragma once
#include <map>
#include <string>

// What the kernel knows about this process: memory and CPU time.
namespace bench {

// Resident set now and its peak (VmRSS, VmHWM), in MB.
double residentMb();
double peakResidentMb();
// Resident set of another process, in MB; 0 when it is gone.
double residentMbOf(int pid);
// CPU seconds of the whole process (user + system, every thread).
double processCpuSeconds();
// CPU seconds by thread id, from /proc/self/task.
std::map<int, double> threadCpuSeconds();
// Seconds on the monotonic clock.
double monotonicSeconds();

}  // namespace bench
