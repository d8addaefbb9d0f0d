/*
 * Reads this process's figures from /proc. cpuSeconds looks through each thread directory under
 * /proc/self/task for one whose comm matches name, then reads that thread's schedstat.
 * residentBytes turns statm's resident page count into bytes.
 */
#include "threadstats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace threadstats {

namespace {

std::string firstLine(const std::filesystem::path &path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

}

double cpuSeconds(const std::string &name)
{
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        // Only the first thread with a matching name is read. If its schedstat cannot be parsed
        // the result is -1, and no later thread is tried.
        if (firstLine(task.path() / "comm") != name)
            continue;
        // schedstat starts with the time on a CPU in nanoseconds.
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds)
            return nanoseconds / 1e9;
        return -1;
    }
    return -1;
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // statm's second field counts pages; 3000 pages of 4096 bytes give 12288000.
    return resident * sysconf(_SC_PAGESIZE);
}

}
