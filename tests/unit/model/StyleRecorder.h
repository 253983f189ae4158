// StyleRecorder: an Editor whose direct function records the style-definition messages it
// receives (and answers 0), so that tests see which messages were sent, in which order.
#pragma once

#include <tuple>
#include <vector>

#include "host/Editor.h"

struct StyleRecorder {
    struct Call {
        unsigned message;
        sci::uptr_t style;
        sci::sptr_t value;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

    Editor editor() { return Editor(&StyleRecorder::direct, reinterpret_cast<sci::sptr_t>(this)); }

    static sci::sptr_t direct(sci::sptr_t pointer, unsigned message, sci::uptr_t wParam, sci::sptr_t lParam) {
        reinterpret_cast<StyleRecorder*>(pointer)->calls.push_back({message, wParam, lParam});
        return 0;
    }
};
