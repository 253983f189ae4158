// LinuxCpuClock: the processor time used so far by the processes that do a Windows
// program's work under Wine: every Windows process of this prefix, its Wine server and the
// X server of this display. Read from Linux's /proc through Wine's Z: drive, so it counts
// what the wall clock of a loaded machine hides (time taken by other work) less. The
// driver itself is left out, and so is every process of another prefix or display (other
// test runs on the same machine).
#pragma once

class LinuxCpuClock {
public:
    // Seconds (user and system) at the kernel's clock tick of 10 ms, by kind of process; 0
    // when /proc cannot be read.
    struct Times {
        double programs = 0;  // the Windows processes (the editor)
        double server = 0;    // the Wine server
        double display = 0;   // the X server
        double total() const { return programs + server + display; }
        Times operator-(const Times& other) const {
            return {programs - other.programs, server - other.server, display - other.display};
        }
    };
    static Times now();
};
