// Wait: polls a condition until it holds or a time limit passes. Every wait on the real
// editor goes through it, so that no check waits longer than its bound and none relies on
// a fixed sleep being long enough on a slow machine.
#pragma once

#include <windows.h>

class Wait {
public:
    // True as soon as condition() is true; false when it is still false after limitMs.
    template <class Condition>
    static bool until(Condition condition, DWORD limitMs, DWORD pollMs = 50) {
        ULONGLONG end = GetTickCount64() + limitMs;
        for (;;) {
            if (condition()) return true;
            if (GetTickCount64() >= end) return false;
            Sleep(pollMs);
        }
    }
};
