/*
 * Writes two plain-text reports to the log manager. The first covers the machine and gathers all
 * of its facts in one GetSystemFacts call. The second covers the adapter and the device's
 * capabilities. Both return at once when there is no log manager, but only the machine report also
 * skips when the log has no readers.
 */
#include "engine/Render/SystemReport.h"

#include "engine/Log/LogManager.h"
#include "platform/system/SystemInfo.h"

#include <cmath>

void WriteSystemReport()
{
    LogManager* log = LogManager::GetSingleton();
    // Nobody reads the report: its facts, and the 110 ms that measuring the
    // processor's clock takes, are spared.
    if (!log || !log->HasReaders())
        return;
    const platform::SystemFacts facts = platform::GetSystemFacts();
    // Physical memory shows as fractional MB by dividing by 1,048,576, so 8,589,934,592 bytes
    // prints as 8192.00 MB. Virtual memory is shifted right by 20 instead, which truncates to
    // whole MB before the cast to unsigned.
    const double mb = 1024.0 * 1024.0;
    log->Log("Engine Version 0.1");
    // An empty string through %s writes a blank separator line.
    log->Log("%s", "");
    log->Log("Global memory status...");
    log->Log("  Total Physical Memory: %.02f MB", double(facts.totalPhysicalBytes) / mb);
    log->Log("  Available Physical Memory:  %.02f MB", double(facts.availablePhysicalBytes) / mb);
    log->Log("  Total Virtual Memory: %u MB", static_cast<unsigned>(facts.totalVirtualBytes >> 20));
    log->Log("  Available Virtual Memory:  %u MB", static_cast<unsigned>(facts.availableVirtualBytes >> 20));
    log->Log("%s", "");
    log->Log("Detecting CPU...");
    log->Log("  Clock: %u MHz", facts.processorMhz);
    log->Log("  Vendor: %s", facts.processorVendor.c_str());
    log->Log("  Brand: %s", facts.processorBrand.c_str());
    log->Log("%s", "");
    log->Log("Operating System...");
    log->Log("  Type: %s", facts.osType.c_str());
    log->Log("  Version: %i.%i, build %i", facts.osMajor, facts.osMinor, facts.osBuild);
    log->Log("  Misc: %s", facts.osMisc.c_str());
    log->Log("%s", "");
}

void WriteAdapterReport(platform::RenderDriver& driver, platform::RenderDevice& device)
{
    LogManager* log = LogManager::GetSingleton();
    if (!log)
        return;
    platform::AdapterIdentifier id;
    log->Log("%s", "");
    // A failed query is logged, but the report goes on and prints whatever id holds after the
    // call.
    if (!driver.GetAdapterIdentifier(id))
        log->Log("Error GetAdapterIdentifier");
    log->Log("Adapter...");
    log->Log("  Driver: %s", id.driver.c_str());
    log->Log("  Description: %s", id.description.c_str());
    log->Log("  Driver version info:");
    log->Log("     Product: %i", id.product);
    log->Log("     Version: %i", id.version);
    log->Log("     SubVersion: %i", id.subVersion);
    log->Log("     Build: %i", id.build);
    log->Log("     Vendor Id: %i", id.vendorId);
    log->Log("     Device Id: %i", id.deviceId);
    log->Log("     SubSys Id: %i", id.subSysId);
    log->Log("     Revision: %i", id.revision);
    log->Log("%s", "");
    // The caps come from the device rather than the driver, so this half needs the device to
    // exist.
    const platform::DeviceCaps caps = device.GetCaps();
    log->Log("Device Capabilities...");
    log->Log("  MaxTextureWidth: %i", static_cast<int>(caps.maxTextureWidth));
    log->Log("  MaxTextureHeight: %i", static_cast<int>(caps.maxTextureHeight));
    // Video memory is in decimal megabytes rounded up, unlike the binary MB above: 268,435,456
    // bytes times 0.000001 is 268.43, which prints as 269.
    log->Log("  Mem: %.fMb", std::ceil(id.videoMemoryBytes * 0.000001));
}
