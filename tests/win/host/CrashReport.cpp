/*
 * Turns an unhandled exception into a report on stderr and ends the process with exit code 3.
 * install() registers report() as the process's exception filter; report() prints the exception,
 * then passes the saved registers to printStack(), which unwinds frame by frame. Addresses are
 * printed as module plus offset, which stays the same wherever the module is loaded.
 */
#include <windows.h>

#include "host/CrashReport.h"

#include <cstdio>

namespace {

// The module that holds address (null when none) and its file name ("?" when none).
HMODULE moduleOf(const void* address, wchar_t (&name)[MAX_PATH]) {
    HMODULE module = nullptr;
    name[0] = L'?';
    name[1] = L'\0';
    // UNCHANGED_REFCOUNT looks the module up without taking a reference, so there is nothing to
    // release. When the lookup fails, module stays null and the printed offset is the whole
    // address.
    if (GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(address), &module))
        GetModuleFileNameW(module, name, MAX_PATH);
    return module;
}

void printAddress(const void* address) {
    wchar_t name[MAX_PATH];
    HMODULE module = moduleOf(address, name);
    const wchar_t* base = name;
    for (const wchar_t* c = name; *c; ++c)
        if (*c == L'\\') base = c + 1;
    std::fprintf(stderr, "  %p = %ls+0x%llx\n", address, base,
                 static_cast<unsigned long long>(static_cast<const char*>(address) -
                                                 reinterpret_cast<const char*>(module)));
}

// The frames above the fault, unwound with the x64 unwind tables.
void printStack(CONTEXT context) {
    // The context is a copy, since unwinding overwrites it. The walk ends at a zero return address
    // or after 30 frames.
    for (int frame = 0; frame < 30 && context.Rip; ++frame) {
        printAddress(reinterpret_cast<const void*>(context.Rip));
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (!function) {
            // A leaf function: the return address is on top of the stack.
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        // Replaces the registers in context with those of the caller, so the next round prints the
        // calling frame.
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                         &establisher, nullptr);
    }
}

LONG WINAPI report(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    void* address = record->ExceptionAddress;
    wchar_t name[MAX_PATH];
    HMODULE module = moduleOf(address, name);
    std::fprintf(
        stderr, "\nCRASH: exception 0x%08lX at %p = %ls+0x%llx", record->ExceptionCode, address, name,
        static_cast<unsigned long long>(static_cast<char*>(address) - reinterpret_cast<char*>(module)));
    // For an access violation the first parameter is zero for a read, and the second is the
    // address that was accessed.
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
        std::fprintf(stderr, " (%s of %p)", record->ExceptionInformation[0] ? "write" : "read",
                     reinterpret_cast<void*>(record->ExceptionInformation[1]));
    std::fprintf(stderr, "\n");
    printStack(*pointers->ContextRecord);
    // TerminateProcess runs no exit handlers, so buffered output would be lost without these
    // flushes.
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void CrashReport::install() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(&report);
}
