// The outline of a document's fold blocks as text: one line per header line, as the command
// line prints it.
#pragma once

#include <string>

#include "host/Editor.h"

// How much of a header line's text an outline line shows.
inline constexpr size_t kOutlineTextBytes = 60;

// For every header line of the editor's fold levels, in order: two spaces per depth, the
// depth (0 outermost), a space, the 1-based line number, ": " and the start of the line's
// text (at most kOutlineTextBytes bytes, cut before a partial UTF-8 character, "..." when
// cut), then LF. depthLimit > 0 keeps only the headers of depth below it.
std::string foldOutline(const Editor& editor, int depthLimit = 0);
