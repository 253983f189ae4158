// Notepad++'s plug-in messages, notifications, menu command ids, docking flags and the
// structures exchanged with the host. Written from the published numbers. Window handles
// are plain pointers here so that the constants can be used by portable code; the Win32
// layer casts them to HWND, HICON and HBITMAP.
#pragma once

#include <cstddef>
#include <cstdint>

namespace npp {

using Handle = void*;

// Messages sent to the host window
inline constexpr unsigned WM_USER_BASE = 0x400;
inline constexpr unsigned NPPMSG = WM_USER_BASE + 1000;
inline constexpr unsigned RUNCOMMAND_USER = WM_USER_BASE + 3000;
inline constexpr unsigned NPPM_GETCURRENTSCINTILLA = 2028;
inline constexpr unsigned NPPM_MODELESSDIALOG = 2036;
inline constexpr unsigned NPPM_GETMENUHANDLE = 2049;
inline constexpr unsigned NPPM_ACTIVATEDOC = 2052;
inline constexpr unsigned NPPM_DMMSHOW = 2054;
inline constexpr unsigned NPPM_DMMHIDE = 2055;
inline constexpr unsigned NPPM_DMMUPDATEDISPINFO = 2056;
inline constexpr unsigned NPPM_DMMREGASDCKDLG = 2057;
inline constexpr unsigned NPPM_SETMENUITEMCHECK = 2064;
inline constexpr unsigned NPPM_GETWINDOWSVERSION = 2066;
inline constexpr unsigned NPPM_GETPLUGINSCONFIGDIR = 2070;
inline constexpr unsigned NPPM_MENUCOMMAND = 2072;
inline constexpr unsigned NPPM_GETNPPVERSION = 2074;
inline constexpr unsigned NPPM_GETPOSFROMBUFFERID = 2081;
// The length answered leaves out the terminating null, so the buffer for the text needs one
// character more. An unknown id gives -1, which must be tested before it is used as a size.
inline constexpr unsigned NPPM_GETFULLPATHFROMBUFFERID = 2082;
inline constexpr unsigned NPPM_GETCURRENTBUFFERID = 2084;
inline constexpr unsigned NPPM_DOOPEN = 2101;
inline constexpr unsigned NPPM_ALLOCATESUPPORTED = 2104;
inline constexpr unsigned NPPM_ALLOCATECMDID = 2105;
inline constexpr unsigned NPPM_GETCURRENTVIEW = 2112;
inline constexpr unsigned NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR = 2114;
inline constexpr unsigned NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR = 2115;
inline constexpr unsigned NPPM_GETPLUGINHOMEPATH = 2121;
inline constexpr unsigned NPPM_ADDTOOLBARICON_FORDARKMODE = 2125;
inline constexpr unsigned NPPM_ISDARKMODEENABLED = 2131;
inline constexpr unsigned NPPM_GETDARKMODECOLORS = 2132;
inline constexpr unsigned NPPM_DARKMODESUBCLASSANDTHEME = 2136;
inline constexpr unsigned NPPM_GETTOOLBARICONSETCHOICE = 2142;
inline constexpr unsigned NPPM_GETFULLCURRENTPATH = RUNCOMMAND_USER + 1;  // 4025

inline constexpr int NPPPLUGINMENU = 0;
inline constexpr int NPPMAINMENU = 1;
// NPPM_GETPOSFROMBUFFERID's answer: -1 (not open), else the view in bits 30-31 and the
// document's index in that view below.
inline constexpr long long positionNotFound = -1;
inline constexpr int positionViewShift = 30;
inline constexpr long long positionIndexMask = 0x3FFFFFFF;
// These two are the wParam of NPPM_MODELESSDIALOG, with the dialog's handle in lParam.
inline constexpr int MODELESSDIALOGADD = 0;
inline constexpr int MODELESSDIALOGREMOVE = 1;

inline constexpr unsigned long dmfInit = 0x0000000B;
inline constexpr unsigned long dmfHandleChange = 0x0000000C;

// Notifications (nmhdr.code); hwndFrom is the host window
inline constexpr unsigned NPPN_FIRST = 1000;
inline constexpr unsigned NPPN_READY = 1001;
// Sent while the host builds its tool bar, which is the time to register icons for plug-in
// commands.
inline constexpr unsigned NPPN_TBMODIFICATION = 1002;
// The header's id field holds a buffer id here. The buffer still exists, so its path can still be
// asked for; by NPPN_FILECLOSED it is gone.
inline constexpr unsigned NPPN_FILEBEFORECLOSE = 1003;
inline constexpr unsigned NPPN_FILEOPENED = 1004;
inline constexpr unsigned NPPN_FILECLOSED = 1005;
inline constexpr unsigned NPPN_SHUTDOWN = 1009;
inline constexpr unsigned NPPN_BUFFERACTIVATED = 1010;
inline constexpr unsigned NPPN_LANGCHANGED = 1011;
inline constexpr unsigned NPPN_WORDSTYLESUPDATED = 1012;
inline constexpr unsigned NPPN_DARKMODECHANGED = 1027;
// The header's id field holds the new set, one of the ICONSET values.
inline constexpr unsigned NPPN_TOOLBARICONSETCHANGED = 1032;

// Host menu command ids
inline constexpr int IDM_FILE_NEW = 41001;
inline constexpr int IDM_VIEW_SWITCHTO_OTHER_VIEW = 44072;

// Windows version codes of NPPM_GETWINDOWSVERSION
inline constexpr int WV_UNKNOWN = 0;
inline constexpr int WV_WIN10 = 14;
inline constexpr int WV_WIN11 = 15;

// Tool-bar icon sets of NPPM_GETTOOLBARICONSETCHOICE
inline constexpr int ICONSET_FLUENT_SMALL = 0;
inline constexpr int ICONSET_FLUENT_LARGE = 1;
inline constexpr int ICONSET_FILLED_FLUENT_SMALL = 2;
inline constexpr int ICONSET_FILLED_FLUENT_LARGE = 3;
inline constexpr int ICONSET_STANDARD_SMALL = 4;

// Docking
inline constexpr unsigned DMN_FIRST = 1050;
// The docking codes reach the panel's own window through WM_NOTIFY. The host can put the container
// number in the high word of the code, so compare only the low word.
inline constexpr unsigned DMN_CLOSE = 1051;
inline constexpr unsigned DMN_DOCK = 1052;
inline constexpr unsigned DMN_FLOAT = 1053;
inline constexpr unsigned DMN_SWITCHIN = 1054;
inline constexpr unsigned DMN_SWITCHOFF = 1055;
inline constexpr unsigned DMN_FLOATDROPPED = 1056;

// Container numbers. Shifted left by 28 bits they give the DWS_DF_CONT flags: CONT_BOTTOM, 3,
// becomes 0x30000000.
inline constexpr int CONT_LEFT = 0;
inline constexpr int CONT_RIGHT = 1;
inline constexpr int CONT_TOP = 2;
inline constexpr int CONT_BOTTOM = 3;
inline constexpr unsigned DWS_ICONTAB = 0x00000001;
inline constexpr unsigned DWS_ICONBAR = 0x00000002;
inline constexpr unsigned DWS_ADDINFO = 0x00000004;
inline constexpr unsigned DWS_USEOWNDARKMODE = 0x00000008;
// 0x1 | 0x2 | 0x4: the tab icon, bar icon and additional text together. It does not include
// DWS_USEOWNDARKMODE, which has to be added separately.
inline constexpr unsigned DWS_PARAMSALL = 0x00000007;
inline constexpr unsigned DWS_DF_CONT_LEFT = 0x00000000;
inline constexpr unsigned DWS_DF_CONT_RIGHT = 0x10000000;
inline constexpr unsigned DWS_DF_CONT_TOP = 0x20000000;
inline constexpr unsigned DWS_DF_CONT_BOTTOM = 0x30000000;
// The top bit, apart from the container number in bits 28 and 29, so a mask can name a container
// and still start floating.
inline constexpr unsigned DWS_DF_FLOATING = 0x80000000;

// Has the layout of the Win32 RECT: four 32-bit values, 16 bytes.
struct Rect {
    std::int32_t left, top, right, bottom;
};

// The docking registration record. The host keeps using the three string pointers:
// they must stay alive as long as the panel exists.
struct DockingData {
    Handle hClient = nullptr;
    const wchar_t* pszName = nullptr;
    int dlgID = 0;
    // A combination of DWS flags: what the host shows for the panel and where it first appears.
    unsigned int uMask = 0;
    // Used only when uMask has DWS_ICONTAB, as pszAddInfo is only with DWS_ADDINFO.
    Handle hIconTab = nullptr;
    const wchar_t* pszAddInfo = nullptr;
    Rect rcFloat{};
    int iPrevCont = 0;
    const wchar_t* pszModuleName = nullptr;
};

// Passed by value from the host to the plug-in, so order and size must stay as the host has them.
struct NppData {
    Handle _nppHandle;
    Handle _scintillaMainHandle;
    Handle _scintillaSecondHandle;
};

struct ShortcutKey {
    bool _isCtrl;
    bool _isAlt;
    bool _isShift;
    unsigned char _key;
};

using PluginCommand = void (*)();

// Counts wide characters including the terminating null, so a menu text has at most 63.
inline constexpr int menuItemSize = 64;

// One menu command. The host reads these as a contiguous array, so a changed field would shift
// every later entry.
struct FuncItem {
    wchar_t _itemName[menuItemSize];
    PluginCommand _pFunc;
    // Written by the host, not by the plug-in; it holds no usable id until the host has read the
    // table.
    int _cmdID;
    bool _init2Check;
    // Null for a command without a default shortcut.
    ShortcutKey* _pShKey;
};

// The host's dark-mode colours, 0x00BBGGRR each.
struct DarkModeColors {
    std::uint32_t background;
    std::uint32_t softerBackground;
    std::uint32_t hotBackground;
    std::uint32_t pureBackground;
    std::uint32_t errorBackground;
    std::uint32_t text;
    std::uint32_t darkerText;
    std::uint32_t disabledText;
    std::uint32_t linkText;
    std::uint32_t edge;
    std::uint32_t hotEdge;
    std::uint32_t disabledEdge;
};

// The bitmap serves the standard icon set, the two icons the Fluent sets in light and dark mode.
struct ToolbarIconsWithDarkMode {
    Handle hToolbarBmp;
    Handle hToolbarIcon;
    Handle hToolbarIconDarkMode;
};

static_assert(sizeof(ShortcutKey) == 4, "ShortcutKey is 4 bytes");
// Twelve colours of 4 bytes each.
static_assert(sizeof(DarkModeColors) == 48, "the dark-mode colour record is 48 bytes");
#if defined(_WIN64)
// The sizes below hold for 8-byte pointers and the 2-byte wchar_t of Windows; a native build
// elsewhere has a wider wchar_t, so the checks are limited to 64-bit Windows.
static_assert(sizeof(NppData) == 24, "NppData size");
static_assert(sizeof(FuncItem) == 152, "FuncItem size");
// 64 characters of 2 bytes come before it: 128.
static_assert(offsetof(FuncItem, _pFunc) == 128, "FuncItem::_pFunc offset");
static_assert(offsetof(FuncItem, _cmdID) == 136, "FuncItem::_cmdID offset");
static_assert(offsetof(FuncItem, _pShKey) == 144, "FuncItem::_pShKey offset");
// Pointers and integers fill 40 bytes, rcFloat ends at 56, iPrevCont at 60; four bytes of padding
// then put the last pointer at 64 and the end at 72.
static_assert(sizeof(DockingData) == 72, "docking record size");
static_assert(offsetof(DockingData, pszModuleName) == 64, "docking record module name offset");
static_assert(sizeof(ToolbarIconsWithDarkMode) == 24, "tool-bar icon record size");
#endif

// Host versions as NPPM_GETNPPVERSION answers them with TRUE: (major << 16) | minor * 10.
// (8 << 16) | 820: the first host that answers NPPM_GETTOOLBARICONSETCHOICE.
inline constexpr long hostVersionToolbarIconSet = (8L << 16) | 820;
// (8 << 16) | 540: the first host that offers NPPM_DARKMODESUBCLASSANDTHEME.
inline constexpr long hostVersionDarkModeService = (8L << 16) | 540;

}  // namespace npp
