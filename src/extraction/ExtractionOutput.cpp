/*
 * Gathers extracted text and, with a sink, passes it on in its original order.
 */
#include "extraction/ExtractionOutput.h"

#include <algorithm>

ExtractionOutput::ExtractionOutput(const ExtractionSink& sink, std::size_t expectedBytes) : sink_(sink) {
    text_.reserve(sink_ ? kPieceBytes + kDirectBytes : expectedBytes);
}

void ExtractionOutput::appendValue(std::string_view value) {
    if (!sink_ || value.size() < kDirectBytes) {
        text_ += value;
        return;
    }
    // Text gathered earlier must reach the sink first, or it would follow the value.
    handOn();
    sink_(value);
}

void ExtractionOutput::handOn() {
    if (!text_.empty()) sink_(text_);
    text_.clear();
}

std::string ExtractionOutput::finish() {
    if (sink_) handOn();
    return std::move(text_);
}
