// CrashReport: makes a crash inside a test program end the program at once with a line
// that names the faulting module and offset, instead of starting Wine's debugger (which
// waits forever without a terminal). Installed by every TestHost; install() may be
// called again safely.
#pragma once

class CrashReport {
public:
    static void install();
};
