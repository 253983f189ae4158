// LinuxCpuClock: the processor time used so far by the processes that do a Windows
// program's work under Wine: every Windows process of the prefix, the Wine server and the X
// server. Read from Linux's /proc through Wine's Z: drive, so it counts what the wall clock
// of a loaded machine hides (time taken by other work) less. The driver itself is left out.
#pragma once

class LinuxCpuClock {
public:
    // Seconds (user and system) of those processes together, at the kernel's clock tick of
    // 10 ms; 0 when /proc cannot be read.
    static double seconds();
};
