#pragma once

// The process's resident memory ("VmRSS" of /proc/self/status) in megabytes; -1 when unreadable.
double residentMegabytes();
