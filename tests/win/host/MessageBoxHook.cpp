/*
 * Redirects a loaded module's message box calls to functions that record them and return a
 * prepared answer. install() overwrites the matching slots in the module's import table; from then
 * on the hook functions bring their arguments into wide strings and pass them to record(). The
 * recorded boxes, the queued answers and the default answer are shared by all patched modules.
 */
#include "host/MessageBoxHook.h"

#include <cstring>

namespace {

std::vector<MessageBoxRecord> recorded;
std::deque<int> queued;
int defaultAnswer = IDOK;

std::wstring widen(const char* text) {
    if (!text) return {};
    // The length -1 makes the count include the terminator: "OK" gives 3 and a string of 2
    // characters. A size of 1 is an empty text and 0 a failed conversion; both return an empty
    // string.
    int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(size > 0 ? static_cast<std::size_t>(size - 1) : 0, L'\0');
    if (size > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    return wide;
}

int record(HWND owner, std::wstring caption, std::wstring text, UINT type) {
    int answer = defaultAnswer;
    // Queued answers are used up first: with IDYES and IDNO queued and IDOK as default, three
    // boxes get IDYES, IDNO and IDOK.
    if (!queued.empty()) {
        answer = queued.front();
        queued.pop_front();
    }
    // A default caption, as the platform shows one when none is given.
    recorded.push_back({owner, std::move(caption), std::move(text), type, answer});
    return answer;
}

int WINAPI hookW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return record(owner, caption ? caption : L"Error", text ? text : L"", type);
}
int WINAPI hookExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD) {
    return hookW(owner, text, caption, type);
}
int WINAPI hookA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return record(owner, caption ? widen(caption) : L"Error", widen(text), type);
}
int WINAPI hookExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
    return hookA(owner, text, caption, type);
}

void* replacementFor(const char* name) {
    if (std::strcmp(name, "MessageBoxW") == 0) return reinterpret_cast<void*>(&hookW);
    if (std::strcmp(name, "MessageBoxExW") == 0) return reinterpret_cast<void*>(&hookExW);
    if (std::strcmp(name, "MessageBoxA") == 0) return reinterpret_cast<void*>(&hookA);
    if (std::strcmp(name, "MessageBoxExA") == 0) return reinterpret_cast<void*>(&hookExA);
    return nullptr;
}

}  // namespace

// Walks the module as mapped in memory, where table offsets are added to its base address. Only
// calls through this module's own import table are redirected.
int MessageBoxHook::install(HMODULE module) {
    if (!module) return 0;
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return 0;
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return 0;
    int patched = 0;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        const char* dll = reinterpret_cast<const char*>(base + import->Name);
        // The names are read from OriginalFirstThunk, because the loader has already replaced the
        // entries in FirstThunk with function addresses. An import without that name table cannot
        // be matched.
        if (_stricmp(dll, "user32.dll") != 0 || import->OriginalFirstThunk == 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            void* replacement = replacementFor(reinterpret_cast<const char*>(byName->Name));
            if (!replacement) continue;
            DWORD oldProtection;
            // The import table may be read-only, so one slot is made writable for the change and
            // then gets its old protection back.
            if (!VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                                &oldProtection))
                continue;
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), oldProtection, &oldProtection);
            ++patched;
        }
    }
    return patched;
}

void MessageBoxHook::setDefaultAnswer(int button) { defaultAnswer = button; }

void MessageBoxHook::queueAnswers(std::initializer_list<int> buttons) {
    queued.insert(queued.end(), buttons.begin(), buttons.end());
}

// Refers to the live list: later boxes appear in it and clear() empties it.
const std::vector<MessageBoxRecord>& MessageBoxHook::records() { return recorded; }

// The default answer is kept; only the records and the queued buttons go.
void MessageBoxHook::clear() {
    recorded.clear();
    queued.clear();
}
