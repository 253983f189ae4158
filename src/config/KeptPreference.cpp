#include "config/KeptPreference.h"

#include "config/Preferences.h"

bool KeptPreference::value(std::uint64_t nowMs) {
    // A clock that went back (another source given by a test) reads afresh too.
    if (!value_ || nowMs < readAtMs_ || nowMs - readAtMs_ >= intervalMs_) {
        value_ = getPrefBool(key_, default_);
        readAtMs_ = nowMs;
    }
    return *value_;
}
