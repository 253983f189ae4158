// MarkedCaption: the caption of an Accept or save button, with "*" appended in bold while its
// pane or file holds changes not yet accepted or saved.
#pragma once

#include <string>

struct MarkedCaption {
    std::wstring text;
    bool bold = false;

    static MarkedCaption of(const std::wstring& caption, bool clean) {
        return clean ? MarkedCaption{caption, false} : MarkedCaption{caption + L"*", true};
    }
    bool operator==(const MarkedCaption&) const = default;
};
