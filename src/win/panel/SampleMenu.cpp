// SampleMenu: the "Sample Data Files" submenu and the opening of a sample.
#include <windows.h>

#include "win/panel/SampleMenu.h"

#include <system_error>

#include "host/NppApi.h"

namespace {

std::wstring widen(std::string_view text) {
    // MultiByteToWideChar treats a source length of 0 as an error, so empty text is answered
    // before either call.
    if (text.empty()) return {};
    // The first call has no buffer and only measures. Passing the byte count instead of -1 matters
    // twice: a string_view need not end in a null, and length then counts no terminator.
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

// The overload with an error code does not throw: a missing path or a failed query gives false,
// and so does a folder.
bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

const std::array<SampleEntry, sampleCount>& sampleTable() {
    // sampleCount also sets how many ids build asks for. A row too many does not compile; a row
    // too few leaves an empty entry at the end.
    static const std::array<SampleEntry, sampleCount> table{{
        {"Apollo Missions (Pipe)", L"ApolloMissions-pipe.dsv", "FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)"},
        {"Apollo Missions (Caret)", L"ApolloMissions-caret.dsv", "FT002_APOLLO_MISSIONS_-_CREWED_(CARET)"},
        {"Planets and Moons Sampler (Pipe)", L"PlanetsMoons-pipe.dsv", "FT003_PLANETS_&_MOONS_(PIPE)"},
        {"Planets and Moons Sampler (Unit Separator)", L"PlanetsMoons-us.dsv", "FT004_PLANETS_&_MOONS_(US)"},
        {"Geological Regions Sampler (Comma)", L"GeoRegions-comma.dsv", "FT005_GEOLOGICAL_REGIONS_(COMMA)"},
        {"Geological Regions Sampler (Double Colons)", L"GeoRegions-dcolon.dsv",
         "FT006_GEOLOGICAL_REGIONS_(2_COLONS)"},
        {"Linnaeus Taxonomy Sampler (Pipe)", L"Linaeus-pipe.dsv", "FT007_LINNAEUS_TAXONOMY_(PIPE)"},
        {"Linnaeus Taxonomy Sampler (Tilde)", L"Linaeus-tilde.dsv", "FT008_LINNAEUS_TAXONOMY_(TILDE)"},
        {"Contacts Export (Quoted CSV)", L"Contacts-quoted.csv", "FT009_CONTACTS_EXPORT_QUOTED_CSV"},
        {"Bank Statement with Control Totals (BAI2)", L"BankStatement-bai2.txt", "FT010_BANK_STATEMENT_(BAI2)"},
    }};
    return table;
}

SampleMenu& sampleMenu() {
    static SampleMenu menu;
    return menu;
}

HMENU SampleMenu::findPluginSubmenu(HMENU pluginsMenu, const std::wstring& displayName, int commandId) {
    int count = GetMenuItemCount(pluginsMenu);
    for (int position = 0; position < count; ++position) {
        // Room for 260 characters and the terminator. The text is cleared for each item, so a
        // separator, which has no text, compares as empty.
        wchar_t text[261] = {};
        GetMenuStringW(pluginsMenu, static_cast<UINT>(position), text, 261, MF_BYPOSITION);
        if (displayName != text) continue;
        HMENU submenu = GetSubMenu(pluginsMenu, position);
        // The caption alone does not prove the match. GetMenuState gives -1 when the command is
        // not in the submenu, and the search then goes on to the next item.
        if (submenu &&
            GetMenuState(submenu, static_cast<UINT>(commandId), MF_BYCOMMAND) != static_cast<UINT>(-1))
            return submenu;
    }
    return nullptr;
}

void SampleMenu::build(HWND host, const std::wstring& displayName, int panelCommandId,
                       const std::filesystem::path& samplesFolder) {
    auto pluginsMenu =
        reinterpret_cast<HMENU>(SendMessageW(host, npp::NPPM_GETMENUHANDLE, npp::NPPPLUGINMENU, 0));
    if (!pluginsMenu) return;
    HMENU submenu = findPluginSubmenu(pluginsMenu, displayName, panelCommandId);
    if (!submenu) return;

    HMENU popup = CreatePopupMenu();
    if (!popup) return;
    // The position counts from 0, so 11 is the twelfth entry. On failure the popup belongs to no
    // menu and has to be destroyed here.
    if (!ModifyMenuW(submenu, sampleMenuPosition, MF_BYPOSITION | MF_POPUP | MF_STRING,
                     reinterpret_cast<UINT_PTR>(popup), sampleMenuText)) {
        DestroyMenu(popup);
        return;
    }
    popup_ = popup;  // now owned by the host's menu

    int first = 0;
    // On failure the popup stays in the submenu without items, and idsAllocated_ stays false, so
    // sampleIndex refuses every id.
    if (!SendMessageW(host, npp::NPPM_ALLOCATECMDID, sampleCount, reinterpret_cast<LPARAM>(&first))) return;
    firstId_ = first;
    idsAllocated_ = true;
    samplesFolder_ = samplesFolder;

    const auto& table = sampleTable();
    for (int index = 0; index < sampleCount; ++index) {
        const SampleEntry& entry = table[static_cast<size_t>(index)];
        // With a first id of 23000 and entry 2 missing, the items carry 23000, 23001, 23003 and so
        // on.
        if (!isFile(samplesFolder_ / std::filesystem::path(entry.file))) continue;
        AppendMenuW(popup_, MF_STRING, static_cast<UINT_PTR>(firstId_ + index), widen(entry.label).c_str());
    }
}

int SampleMenu::sampleIndex(int commandId) const {
    // firstId_ is 0 until the ids are allocated; without this test the commands 0 to 9 would pass
    // for samples.
    if (!idsAllocated_) return -1;
    // The subtraction is done in long long so that no pair of int values overflows. With a first
    // id of 23000, command 23007 gives 7, while 23010 gives 10 and is refused.
    long long offset = static_cast<long long>(commandId) - firstId_;
    return offset >= 0 && offset < sampleCount ? static_cast<int>(offset) : -1;
}

bool SampleMenu::isSampleCommand(int commandId) const { return sampleIndex(commandId) >= 0; }

std::filesystem::path SampleMenu::samplePath(int commandId) const {
    int index = sampleIndex(commandId);
    if (index < 0) return {};
    return samplesFolder_ / std::filesystem::path(sampleTable()[static_cast<size_t>(index)].file);
}

void buildSampleMenu(HWND host, const std::wstring& displayName, int panelCommandId,
                     const std::filesystem::path& samplesFolder) {
    sampleMenu().build(host, displayName, panelCommandId, samplesFolder);
}

bool openSample(HWND host, int commandId, const ShowSample& showSample) {
    const SampleMenu& menu = sampleMenu();
    int index = menu.sampleIndex(commandId);
    // False leaves the id to the caller. Every later return is true, even when nothing was opened,
    // because the id was a sample's.
    if (index < 0) return false;
    std::filesystem::path path = menu.samplePath(commandId);
    if (!isFile(path)) return true;
    // SendMessageW returns only after the host has handled the request, so the local path lives
    // long enough and showSample runs after the opening.
    if (!SendMessageW(host, npp::NPPM_DOOPEN, 0, reinterpret_cast<LPARAM>(path.c_str()))) return true;
    if (showSample) showSample(std::string(sampleTable()[static_cast<size_t>(index)].fileType));
    return true;
}
