#pragma once
#include <cstdint>
#include <string>

namespace platform {

// What the start-up report says about the machine. Figures the system
// cannot give are 0 or "unknown".
struct SystemFacts {
    uint64_t totalPhysicalBytes = 0;
    uint64_t availablePhysicalBytes = 0;
    // The process's address space and what of it is still unused.
    uint64_t totalVirtualBytes = 0;
    uint64_t availableVirtualBytes = 0;

    unsigned processorMhz = 0;
    unsigned processorCount = 0;
    std::string processorVendor = "unknown";
    std::string processorBrand;

    std::string osType = "Unknown";
    int osMajor = 0, osMinor = 0, osBuild = 0;
    std::string osMisc;
};

// Reads the facts; the processor clock is measured over about 110 ms of the
// installed clock's sleep.
SystemFacts GetSystemFacts();

} // namespace platform
