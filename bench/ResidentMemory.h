#pragma once

#include <fstream>
#include <string>

namespace ww::bench {

// This process's resident memory in MiB, as the kernel counts it.
inline double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

}  // namespace ww::bench
