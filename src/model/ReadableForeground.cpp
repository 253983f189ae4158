/*
 * Moves an unreadable foreground toward black or white by bisection: on() picks the end, mix()
 * makes each candidate and contrast() judges it by the luminances of both colours.
 */
#include "model/ReadableForeground.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB gamma of the lowest byte; the mask lets luminance pass a shifted colour.
double channelLuminance(int value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(int colour) {
    return 0.2126 * channelLuminance(colour) + 0.7152 * channelLuminance(colour >> 8) +
           0.0722 * channelLuminance(colour >> 16);
}

// Each channel moved the share `amount` (0..1) of the way to target's.
int mix(int colour, int target, double amount) {
    int result = 0;
    for (int shift : {0, 8, 16}) {
        const int from = (colour >> shift) & 0xFF, to = (target >> shift) & 0xFF;
        const int channel = static_cast<int>(std::lround(from + (to - from) * amount));
        result |= std::clamp(channel, 0, 255) << shift;
    }
    return result;
}

}  // namespace

double ReadableForeground::contrast(int first, int second) {
    const double a = luminance(first), b = luminance(second);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int ReadableForeground::on(int fore, int back) {
    fore &= 0xFFFFFF;
    back &= 0xFFFFFF;
    if (contrast(fore, back) >= kMinimumContrast) return fore;
    // Toward the end that stands further from the background.
    const int target = contrast(0xFFFFFF, back) >= contrast(0x000000, back) ? 0xFFFFFF : 0x000000;
    if (contrast(target, back) < kMinimumContrast) return target;
    double low = 0.0, high = 1.0;  // high always reads
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2;
        (contrast(mix(fore, target, middle), back) >= kMinimumContrast ? high : low) = middle;
    }
    // Only high is known to reach the ratio, so low would not do. White on white ends at 0x767676,
    // about 4.54.
    return mix(fore, target, high);
}
