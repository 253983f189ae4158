// KeptPreference: one yes/no preference that a frequent caller (every refresh of the screen)
// reads. Each read of Preferences.ini checks the file's stamp, which under Wine costs a
// system call and a path translation; this keeps the value and reads the file again only
// when the last read is older than the interval or the owner forgot it (after a change of
// its own, on a document's activation, when the panel is shown). A hand edit of the file is
// thus seen within the interval.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class KeptPreference {
public:
    static constexpr std::uint64_t kDefaultIntervalMs = 1000;

    KeptPreference(std::string_view key, bool defaultValue, std::uint64_t intervalMs = kDefaultIntervalMs)
        : key_(key), default_(defaultValue), intervalMs_(intervalMs) {}

    // The preference at nowMs (milliseconds of a steady clock).
    bool value(std::uint64_t nowMs);
    void forget() { value_.reset(); }

private:
    std::string_view key_;
    bool default_;
    std::uint64_t intervalMs_;
    std::optional<bool> value_;
    std::uint64_t readAtMs_ = 0;
};
