/*
 * Gathers the machine facts for the start-up report in three independent steps: memory, processor,
 * then the kernel's name and release. Each step writes only the fields it can read and leaves the
 * SystemFacts defaults when its source fails. On x86 the processor step also times the clock rate
 * across sleeps of the installed Clock, so a call takes at least about 110 ms.
 */
#include "platform/system/SystemInfo.h"

#include "platform/clock/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define ORV_HAS_CPUID 1
#endif

namespace platform {

namespace {

void ReadMemory(SystemFacts& facts)
{
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        facts.totalPhysicalBytes = uint64_t(info.totalram) * info.mem_unit;
        // Free RAM plus buffer RAM, both counted in units of mem_unit bytes.
        facts.availablePhysicalBytes = uint64_t(info.freeram + info.bufferram) * info.mem_unit;
    }
    // The address space: the limit when one is set, else what the machine's
    // user space spans (47 bits on x86-64).
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.totalVirtualBytes = limit.rlim_cur;
    else
        facts.totalVirtualBytes = sizeof(void*) == 8 ? (uint64_t(1) << 47) : (uint64_t(3) << 30);
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The first field of statm is the process's total size in pages.
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    uint64_t used = uint64_t(pages) * uint64_t(sysconf(_SC_PAGESIZE));
    facts.availableVirtualBytes = used < facts.totalVirtualBytes ? facts.totalVirtualBytes - used : 0;
}

void ReadProcessor(SystemFacts& facts)
{
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    facts.processorCount = count > 0 ? static_cast<unsigned>(count) : 1;
#ifdef ORV_HAS_CPUID
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d)) {
        char vendor[13] = {};
        // The vendor text comes from EBX, EDX, ECX in that order, four characters each, lowest
        // byte first.
        const unsigned regs[3] = {b, d, c};
        for (int i = 0; i < 12; ++i)
            vendor[i] = static_cast<char>(regs[i / 4] >> (8 * (i % 4)));
        facts.processorVendor = vendor;
    }
    // Leaf 0x80000000 reports the highest extended leaf; the brand needs leaves
    // 0x80000002..0x80000004, 48 bytes.
    if (__get_cpuid(0x80000000, &a, &b, &c, &d) && a >= 0x80000004) {
        char brand[49] = {};
        for (unsigned leaf = 0; leaf < 3; ++leaf) {
            unsigned r[4] = {};
            __get_cpuid(0x80000002 + leaf, &r[0], &r[1], &r[2], &r[3]);
            for (int i = 0; i < 16; ++i)
                brand[leaf * 16 + i] = static_cast<char>(r[i / 4] >> (8 * (i % 4)));
        }
        const char* start = brand;
        while (*start == ' ')
            ++start;
        facts.processorBrand = start;
    }
    Clock& clock = GetClock();
    clock.Sleep(10);
    uint64_t before = __rdtsc();
    clock.Sleep(100);
    uint64_t after = __rdtsc();
    // Ticks over 100 ms divided by 100000 give MHz: 300000000 ticks yields 3000.
    facts.processorMhz = static_cast<unsigned>(double(after - before) * 0.00001);
#endif
}

void ReadSystem(SystemFacts& facts)
{
    struct utsname name {};
    if (uname(&name) != 0)
        return;
    // A release like "6.1.0-13" gives 6, 1, 0; fields sscanf cannot match keep 0.
    std::sscanf(name.release, "%d.%d.%d", &facts.osMajor, &facts.osMinor, &facts.osBuild);
    facts.osMisc = std::string(name.sysname) + " " + name.release + " " + name.version;
}

} // namespace

SystemFacts GetSystemFacts()
{
    SystemFacts facts;
    ReadMemory(facts);
    ReadProcessor(facts);
    ReadSystem(facts);
    return facts;
}

} // namespace platform
