// The outline of a document's fold blocks as text: one line per header line, as the command
// line prints it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/Editor.h"

// How much of a header line's text an outline line shows.
inline constexpr size_t kOutlineTextBytes = 60;
// Headers deeper than this are indented as deep as this: an outline line is then at most
// about 120 bytes, so the outline grows with the number of headers, never with their depth
// (a recursive block without an end record nests thousands deep).
inline constexpr int kOutlineIndentDepths = 20;

// For every header line of the editor's fold levels, in order: two spaces per depth (up to
// kOutlineIndentDepths), the depth (0 outermost), a space, the 1-based line number, ": " and
// the start of the line's text (at most kOutlineTextBytes bytes, cut before a partial UTF-8
// character, "..." when cut), then LF. depthLimit > 0 keeps only the headers of depth below
// it. note, when set, gives a text written after the line's text (for the header's 0-based line).
// Each outline line is handed to sink as it is made; returns the number of lines.
long long writeFoldOutline(const Editor& editor, int depthLimit, const std::function<void(std::string_view)>& sink,
                           const std::function<std::string(Editor::Line)>& note = {});

// The whole outline as one text.
std::string foldOutline(const Editor& editor, int depthLimit = 0);
