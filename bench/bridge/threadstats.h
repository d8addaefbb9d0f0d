#pragma once
#include <string>

// Figures of this process from /proc.
namespace threadstats {

// CPU time in seconds that the thread named name has used so far; negative if
// there is no such thread.
double cpuSeconds(const std::string &name);
// Resident memory in bytes.
long residentBytes();

}
