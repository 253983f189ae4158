// Small services that the dialogs share: fonts, tool tips, list and clipboard text, the
// library's version strings and the Desktop folder. Every helper answers null, false or
// empty text when the platform refuses; none throws.
//
// Fonts made by setFontStyle, setBoldFont and setFont are owned by DialogFonts: the font
// that a control had from an earlier call is released when it is replaced, and every
// remaining font at unload (or when the dialog calls releaseDialogFonts).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Font kinds of setFontStyle.
enum class FontKind { Normal = 0, Bold = 1, Italic = 2, Underline = 3 };

// Copies the control's current font with the given kind applied (Normal: weight 400 without
// italics or underline). False when the control's font cannot be read.
bool setFontStyle(HWND dialog, int control, FontKind kind);
// The same with weight 700 only.
bool setBoldFont(HWND dialog, int control);
// A new font of that face: height -(points x vertical DPI / 72) rounded; never italic.
bool setFont(HWND dialog, int control, const std::wstring& face, int points, int weight, bool underline);
// Releases the fonts the helpers made for the controls of dialog.
void releaseDialogFonts(HWND dialog);
// Creates the process-wide record of those fonts. Every dialog's constructor calls it, so
// the record is built before any dialog object and, since process-wide objects end in the
// reverse order, still exists when the last dialog releases its fonts at unload.
void initDialogFonts();

// A tool tip for one control, owned by the dialog, always shown, balloon-shaped when asked,
// with the title and the information icon and a maximum width of 400 pixels. Null when the
// control id is 0, the dialog is null, the text is empty or a window is missing.
HWND addTooltip(HWND dialog, int control, const std::wstring& title, const std::wstring& text, bool balloon);
// Replaces the text of the control's tool.
void updateTooltip(HWND dialog, int control, HWND tooltip, const std::wstring& text);

// The selected item's text of a list box; empty when nothing is selected.
std::wstring listBoxSelectedText(HWND listBox);
// The whole text of a window (an edit box, a caption); empty for no window.
std::wstring windowText(HWND window);
// The clipboard's Unicode text; false when there is none or the clipboard cannot be opened.
bool clipboardText(HWND owner, std::wstring& text);
// A string of the plug-in library's version resource ("FileVersion", "CompanyName" ...),
// from the block of its first translation; empty when missing.
std::wstring versionString(const std::wstring& key);
// The user's Desktop folder; empty when the platform cannot name it.
std::wstring desktopFolder();

// The file name of a loaded module without its folder ("Tavrel.dll"); empty when unknown.
std::wstring libraryFileName(HMODULE module);

// The platform's message text for an error code (trailing line breaks removed); empty for 0.
std::wstring lastErrorText(DWORD error);

// Opens a dialog's documentation page (a file name such as "viewer-panel.html") with the
// shell: the installed page, or the page under the base web address of the preference
// "DocumentationAddress". Nothing else is handed to the shell. When nothing opened (the page
// is not installed, the address is refused, or the shell has no program for it), a message
// box owned by owner and captioned with its caption tells the user which page and why, with
// the platform's error text, and the answer is false.
bool openDocumentationPage(HWND owner, const std::wstring& page);
// Fills a list box (combo = false) or a combo box's list with items, drawn once at the end. A
// list box gets the extent of its widest item, so that its horizontal scroll bar (templates
// give list boxes WS_HSCROLL) scrolls to a long label instead of cutting it.
void fillList(HWND list, const std::vector<std::wstring>& items, bool combo = false);

// An editor's answer to the exchange dialog's append request (handled in its dialog procedure,
// so the answer goes through DWLP_MSGRESULT): whether it took anything.
void answerAppend(HWND editor, bool appended);
// The information button: bitmap 9013 (its 200% drawing on screens above 144 DPI) and the
// tool tip "View Readme Online". Returns the tool tip.
HWND setUpInfoButton(HWND dialog, int control);
