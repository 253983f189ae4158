// Preferences: the user's choices in section "Preferences" of the primary Preferences.ini.
// Nothing is cached: every read goes to the file, so a change is seen by the next read
// anywhere. Booleans are stored "Y"/"N" and only the single letter "Y" reads as true.
#pragma once

#include <cstdint>
#include <string_view>

class Editor;

namespace PrefKey {
inline constexpr std::string_view AutoDetectFileType = "AutoDetectFileType";          // bool, Y
inline constexpr std::string_view DefaultBackground = "DefaultBackground";            // bool, N
inline constexpr std::string_view ShowCalltip = "ShowCalltip";                        // bool, N
inline constexpr std::string_view ShowJumpFieldSeqNo = "ShowJumpFieldSeqNo";          // bool, N
inline constexpr std::string_view CaretFlashSeconds = "CaretFlashSeconds";            // int, 5
inline constexpr std::string_view HopRightLeftEdge = "HopRightLeftEdge";              // bool, N
inline constexpr std::string_view ClearVizWithAutoDetect = "ClearVizWithAutoDetect";  // bool, N
inline constexpr std::string_view ClearVizOnPanelClose = "ClearVizOnPanelClose";      // bool, N
inline constexpr std::string_view FoldLineColor = "FoldLineColor";                    // colour, "0"
inline constexpr std::string_view FoldLineAlpha = "FoldLineAlpha";                    // int, 255
// Not a choice but a memory: whether the viewer panel was shown when the editor last closed
// (written at every show and hide), so that the panel comes back at the next start.
inline constexpr std::string_view ShowPanelAtStart = "ShowPanelAtStart";  // bool, N
}  // namespace PrefKey

inline constexpr std::string_view kPreferencesSection = "Preferences";

bool getPrefBool(std::string_view key, bool defaultValue);
void setPrefBool(std::string_view key, bool value);
int getPrefInt(std::string_view key, int defaultValue);
void setPrefInt(std::string_view key, int value);
void setPrefString(std::string_view key, std::wstring_view value);

// "FoldLineColor" read in base 16 (default "0"), low 24 bits: 0x00BBGGRR.
std::uint32_t foldLineColor();
// Writes a colour as six upper-case hexadecimal digits (blue first).
void setFoldLineColor(std::uint32_t colour);
// When editor is not empty: SCI_SETELEMENTCOLOUR(SC_ELEMENT_FOLD_LINE,
// FoldLineAlpha (default 255) << 24 | foldLineColor()).
void applyFoldLine(const Editor& editor);
