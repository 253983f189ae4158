// FuzzInput: a fuzzer's bytes read front to back: header lines (up to LF), single bytes and
// the rest, so a target can take its parameters from the input and treat the remainder as
// text. Nothing is copied; the views point into the fuzzer's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // The bytes up to the next LF (which is consumed), or everything left.
    std::string_view line() {
        std::size_t end = rest_.find('\n');
        std::string_view head = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return head;
    }
    // The next byte; 0 when nothing is left.
    unsigned char byte() {
        if (rest_.empty()) return 0;
        auto value = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }
    std::string_view rest() const { return rest_; }

    // Pieces of text between separators, empty pieces included.
    static std::vector<std::string_view> split(std::string_view text, char separator) {
        std::vector<std::string_view> pieces;
        for (;;) {
            std::size_t end = text.find(separator);
            pieces.push_back(text.substr(0, end));
            if (end == std::string_view::npos) return pieces;
            text.remove_prefix(end + 1);
        }
    }

private:
    std::string_view rest_;
};
