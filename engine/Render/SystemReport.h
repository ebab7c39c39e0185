#pragma once
#include "platform/render/RenderDevice.h"

// The report on the machine that the render system writes to the log when
// it starts: memory, processor and operating system.
void WriteSystemReport();
// The report on the adapter, once the device exists.
void WriteAdapterReport(platform::RenderDriver& driver, platform::RenderDevice& device);
