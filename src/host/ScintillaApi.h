// Scintilla's messages, notification codes, flags and structures, as the editor component
// of the host defines them. Written from the published numbers; portable so that the core
// and the headless host compile natively too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sci {

using uptr_t = std::uintptr_t;
using sptr_t = std::intptr_t;
using Position = std::ptrdiff_t;

// The direct function: instance pointer, message, wParam, lParam.
using DirectFunction = sptr_t (*)(sptr_t, unsigned int, uptr_t, sptr_t);

// Messages
inline constexpr unsigned SCI_INSERTTEXT = 2003;
inline constexpr unsigned SCI_CLEARALL = 2004;
inline constexpr unsigned SCI_GETLENGTH = 2006;
inline constexpr unsigned SCI_GETCHARAT = 2007;
inline constexpr unsigned SCI_GETCURRENTPOS = 2008;
inline constexpr unsigned SCI_GETSTYLEAT = 2010;
inline constexpr unsigned SCI_GOTOPOS = 2025;
inline constexpr unsigned SCI_GETENDSTYLED = 2028;
// Styling takes two steps: this sets the starting position, then each SCI_SETSTYLING styles a
// length of bytes and moves that point on, so consecutive runs need only their lengths.
inline constexpr unsigned SCI_STARTSTYLING = 2032;
inline constexpr unsigned SCI_SETSTYLING = 2033;
// Answers style numbers as 0 to 255, while SCI_GETSTYLEAT may give those above 127 as negative:
// style 240 can come back as 240 - 256 = -16.
inline constexpr unsigned SCI_GETSTYLEINDEXAT = 2038;
// Takes a TextRangeFull in lParam; its buffer needs one byte more than cpMax - cpMin, because a
// terminating zero follows the text.
inline constexpr unsigned SCI_GETTEXTRANGEFULL = 2039;
inline constexpr unsigned SCI_MARKERDEFINE = 2040;
inline constexpr unsigned SCI_STYLESETFORE = 2051;
inline constexpr unsigned SCI_STYLESETBACK = 2052;
inline constexpr unsigned SCI_STYLESETBOLD = 2053;
inline constexpr unsigned SCI_STYLESETITALIC = 2054;
inline constexpr unsigned SCI_STYLESETFONT = 2056;
inline constexpr unsigned SCI_STYLESETWEIGHT = 2063;
inline constexpr unsigned SCI_BEGINUNDOACTION = 2078;
inline constexpr unsigned SCI_ENDUNDOACTION = 2079;
inline constexpr unsigned SCI_INDICSETSTYLE = 2080;
inline constexpr unsigned SCI_INDICGETSTYLE = 2081;
inline constexpr unsigned SCI_INDICSETFORE = 2082;
inline constexpr unsigned SCI_INDICGETFORE = 2083;
inline constexpr unsigned SCI_GETCARETLINEVISIBLE = 2095;
inline constexpr unsigned SCI_SETCARETLINEVISIBLE = 2096;
inline constexpr unsigned SCI_GETLINEENDPOSITION = 2136;
inline constexpr unsigned SCI_GETCODEPAGE = 2137;
inline constexpr unsigned SCI_GETSELECTIONSTART = 2143;
inline constexpr unsigned SCI_GETSELECTIONEND = 2145;
inline constexpr unsigned SCI_GETFIRSTVISIBLELINE = 2152;
// Copies the line with its end-of-line characters but writes no terminating zero, so the length
// has to come from SCI_LINELENGTH.
inline constexpr unsigned SCI_GETLINE = 2153;
inline constexpr unsigned SCI_GETLINECOUNT = 2154;
inline constexpr unsigned SCI_SETSEL = 2160;
inline constexpr unsigned SCI_LINEFROMPOSITION = 2166;
inline constexpr unsigned SCI_POSITIONFROMLINE = 2167;
inline constexpr unsigned SCI_CANUNDO = 2174;
inline constexpr unsigned SCI_EMPTYUNDOBUFFER = 2175;
inline constexpr unsigned SCI_UNDO = 2176;
inline constexpr unsigned SCI_SETTEXT = 2181;
inline constexpr unsigned SCI_GETTEXT = 2182;
// The function is called with the pointer from SCI_GETDIRECTPOINTER as its first argument, and
// that pointer belongs to one control. Such calls bypass window messaging, so they must be made on
// the thread that owns the control.
inline constexpr unsigned SCI_GETDIRECTFUNCTION = 2184;
inline constexpr unsigned SCI_GETDIRECTPOINTER = 2185;
inline constexpr unsigned SCI_CALLTIPSHOW = 2200;
inline constexpr unsigned SCI_CALLTIPCANCEL = 2201;
inline constexpr unsigned SCI_CALLTIPUSESTYLE = 2212;
inline constexpr unsigned SCI_VISIBLEFROMDOCLINE = 2220;
inline constexpr unsigned SCI_DOCLINEFROMVISIBLE = 2221;
inline constexpr unsigned SCI_SETFOLDLEVEL = 2222;
inline constexpr unsigned SCI_GETFOLDLEVEL = 2223;
inline constexpr unsigned SCI_GETLASTCHILD = 2224;
inline constexpr unsigned SCI_GETFOLDPARENT = 2225;
inline constexpr unsigned SCI_GETLINEVISIBLE = 2228;
inline constexpr unsigned SCI_GETFOLDEXPANDED = 2230;
inline constexpr unsigned SCI_TOGGLEFOLD = 2231;
inline constexpr unsigned SCI_ENSUREVISIBLE = 2232;
inline constexpr unsigned SCI_SETFOLDFLAGS = 2233;
inline constexpr unsigned SCI_SETMARGINTYPEN = 2240;
inline constexpr unsigned SCI_SETMARGINWIDTHN = 2242;
inline constexpr unsigned SCI_SETMARGINMASKN = 2244;
inline constexpr unsigned SCI_SETMARGINSENSITIVEN = 2246;
inline constexpr unsigned SCI_APPENDTEXT = 2282;
inline constexpr unsigned SCI_LINELENGTH = 2350;
inline constexpr unsigned SCI_BRACEHIGHLIGHT = 2351;
inline constexpr unsigned SCI_LINESONSCREEN = 2370;
inline constexpr unsigned SCI_GRABFOCUS = 2400;
inline constexpr unsigned SCI_SETXCARETPOLICY = 2402;
// Steps by whole characters, which plain arithmetic on positions does not: in UTF-8 a two-byte
// character at 5 ends at 7, and position 6 lies inside it.
inline constexpr unsigned SCI_POSITIONBEFORE = 2417;
inline constexpr unsigned SCI_POSITIONAFTER = 2418;
inline constexpr unsigned SCI_COPYRANGE = 2419;
inline constexpr unsigned SCI_STYLEGETFORE = 2481;
inline constexpr unsigned SCI_STYLEGETBACK = 2482;
inline constexpr unsigned SCI_STYLEGETBOLD = 2483;
inline constexpr unsigned SCI_STYLEGETITALIC = 2484;
// The current indicator and its value are state kept in the control. SCI_INDICATORFILLRANGE uses
// both and SCI_INDICATORCLEARRANGE the indicator, so they must be set before those calls.
inline constexpr unsigned SCI_SETINDICATORCURRENT = 2500;
inline constexpr unsigned SCI_GETINDICATORCURRENT = 2501;
inline constexpr unsigned SCI_SETINDICATORVALUE = 2502;
inline constexpr unsigned SCI_GETINDICATORVALUE = 2503;
// The second argument is a length, not an end: filling 10 to 15 takes 10 and 5. SCI_DELETERANGE
// works the same way, whereas SCI_COPYRANGE takes start and end.
inline constexpr unsigned SCI_INDICATORFILLRANGE = 2504;
inline constexpr unsigned SCI_INDICATORCLEARRANGE = 2505;
inline constexpr unsigned SCI_INDICATORALLONFOR = 2506;
inline constexpr unsigned SCI_INDICATORVALUEAT = 2507;
inline constexpr unsigned SCI_INDICATORSTART = 2508;
inline constexpr unsigned SCI_INDICATOREND = 2509;
inline constexpr unsigned SCI_INDICSETUNDER = 2510;
inline constexpr unsigned SCI_INDICGETUNDER = 2511;
inline constexpr unsigned SCI_SETCARETSTYLE = 2512;
inline constexpr unsigned SCI_GETCARETSTYLE = 2513;
// The answer points into the document's own buffer, so it must not be kept across an edit.
inline constexpr unsigned SCI_GETCHARACTERPOINTER = 2520;
inline constexpr unsigned SCI_MARKERSYMBOLDEFINED = 2529;
inline constexpr unsigned SCI_SETFIRSTVISIBLELINE = 2613;
inline constexpr unsigned SCI_DELETERANGE = 2645;
// Element colours carry alpha in the top byte (0xAABBGGRR), style colours have none (0xBBGGRR):
// opaque red is 0xFF0000FF here, and 0x0000FF would be fully transparent.
inline constexpr unsigned SCI_SETELEMENTCOLOUR = 2753;
inline constexpr unsigned SCI_GETELEMENTCOLOUR = 2754;

// Notifications and update bits
inline constexpr unsigned SCN_UPDATEUI = 2007;
// Notification codes are a number space apart from the messages: 2008 is also SCI_GETCURRENTPOS.
// They arrive in nmhdr.code.
inline constexpr unsigned SCN_MODIFIED = 2008;
// A bit of modificationType, which can carry further flags at the same time, so test it with & and
// not with ==.
inline constexpr int SC_MOD_INSERTTEXT = 0x1;
inline constexpr int SC_MOD_DELETETEXT = 0x2;
inline constexpr int SC_UPDATE_CONTENT = 0x1;
inline constexpr int SC_UPDATE_SELECTION = 0x2;
inline constexpr int SC_UPDATE_V_SCROLL = 0x4;
inline constexpr int SC_UPDATE_H_SCROLL = 0x8;

// Folding
inline constexpr int SC_FOLDLEVELBASE = 0x400;
inline constexpr int SC_FOLDLEVELWHITEFLAG = 0x1000;
inline constexpr int SC_FOLDLEVELHEADERFLAG = 0x2000;
// Strips the flags from a fold level: 0x2401 & 0x0FFF = 0x401, a header line one level deeper than
// SC_FOLDLEVELBASE.
inline constexpr int SC_FOLDLEVELNUMBERMASK = 0x0FFF;
inline constexpr int SC_FOLDFLAG_LINEBEFORE_CONTRACTED = 0x0004;
inline constexpr int SC_FOLDFLAG_LINEAFTER_CONTRACTED = 0x0010;

// Styles
inline constexpr int STYLE_DEFAULT = 32;
inline constexpr int STYLE_LINENUMBER = 33;
inline constexpr int STYLE_CALLTIP = 38;
inline constexpr int STYLE_LASTPREDEFINED = 39;
inline constexpr int STYLE_MAX = 255;

// Indicators: 0-7 belong to lexers, 8 (INDICATOR_CONTAINER) up to INDICATOR_MAX to
// containers; SCI_INDICATORALLONFOR answers a bit for each of 0-31.
inline constexpr int INDIC_PLAIN = 0;
inline constexpr int INDIC_SQUIGGLE = 1;
inline constexpr int INDIC_TT = 2;
inline constexpr int INDIC_SQUIGGLELOW = 11;
inline constexpr int INDIC_SQUIGGLEPIXMAP = 13;
inline constexpr int INDICATOR_CONTAINER = 8;
inline constexpr int INDICATOR_MAX = 35;

// Margins and markers
inline constexpr int SC_MARGIN_SYMBOL = 0;
// Bits 25 to 31, one for each folder marker number below; unsigned because bit 31 is set.
inline constexpr unsigned SC_MASK_FOLDERS = 0xFE000000u;
inline constexpr int SC_MARKNUM_FOLDEREND = 25;
inline constexpr int SC_MARKNUM_FOLDEROPENMID = 26;
inline constexpr int SC_MARKNUM_FOLDERMIDTAIL = 27;
inline constexpr int SC_MARKNUM_FOLDERTAIL = 28;
inline constexpr int SC_MARKNUM_FOLDERSUB = 29;
inline constexpr int SC_MARKNUM_FOLDER = 30;
inline constexpr int SC_MARKNUM_FOLDEROPEN = 31;
// From here on the values are shapes, not marker numbers. SCI_MARKERDEFINE takes the number in
// wParam and the shape in lParam, and since both are plain int the compiler cannot catch a swap.
inline constexpr int SC_MARK_EMPTY = 5;
inline constexpr int SC_MARK_VLINE = 9;
inline constexpr int SC_MARK_LCORNER = 10;
inline constexpr int SC_MARK_TCORNER = 11;
inline constexpr int SC_MARK_BOXPLUS = 12;
inline constexpr int SC_MARK_BOXPLUSCONNECTED = 13;
inline constexpr int SC_MARK_BOXMINUS = 14;
inline constexpr int SC_MARK_BOXMINUSCONNECTED = 15;

// Elements, caret, weight, code page
inline constexpr int SC_ELEMENT_FOLD_LINE = 80;
inline constexpr int CARET_SLOP = 0x01;
inline constexpr int CARET_STRICT = 0x04;
inline constexpr int CARET_EVEN = 0x08;
inline constexpr int CARET_JUMPS = 0x10;
inline constexpr int CARETSTYLE_INVISIBLE = 0;
inline constexpr int CARETSTYLE_LINE = 1;
inline constexpr int CARETSTYLE_BLOCK = 2;
inline constexpr int SC_WEIGHT_NORMAL = 400;
inline constexpr int SC_WEIGHT_SEMIBOLD = 600;
inline constexpr int SC_WEIGHT_BOLD = 700;
inline constexpr int SC_CP_UTF8 = 65001;

// Half-open: cpMax is the position after the last byte, so 3 to 7 covers four bytes.
struct CharacterRangeFull {
    Position cpMin;
    Position cpMax;
};

struct TextRangeFull {
    CharacterRangeFull chrg;
    char* lpstrText;
};

// Same shape as the Win32 NMHDR.
struct NotifyHeader {
    void* hwndFrom;
    uptr_t idFrom;
    // Ends at byte 20 on 64-bit Windows; alignment to 8 pads the structure to the 24 bytes
    // asserted below.
    unsigned int code;
};

// Scintilla fills this structure, so the order and types of the fields are a binary contract:
// adding, removing or reordering one shifts the rest. Which fields carry meaning depends on
// nmhdr.code.
struct SCNotification {
    NotifyHeader nmhdr;
    Position position;
    int ch;
    int modifiers;
    int modificationType;
    // Not necessarily zero-terminated: read exactly length bytes, and copy them if they are needed
    // after the notification.
    const char* text;
    Position length;
    Position linesAdded;
    int message;
    uptr_t wParam;
    sptr_t lParam;
    Position line;
    int foldLevelNow;
    int foldLevelPrev;
    int margin;
    int listType;
    int x;
    int y;
    int token;
    Position annotationLinesAdded;
    int updated;
    int listCompletionMethod;
    int characterSource;
};

#if defined(_WIN64)
static_assert(sizeof(NotifyHeader) == 24, "NotifyHeader must match NMHDR");
static_assert(offsetof(NotifyHeader, code) == 16, "NMHDR code offset");
// An offset this far in also checks the fields before it: a wrong width or a missing field among
// them would normally move updated away from 144.
static_assert(offsetof(SCNotification, updated) == 144, "SCNotification::updated offset");
static_assert(sizeof(SCNotification) == 160, "SCNotification size");
static_assert(sizeof(TextRangeFull) == 24, "Sci_TextRangeFull size");
#endif

}  // namespace sci
