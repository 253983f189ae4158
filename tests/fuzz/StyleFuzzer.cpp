// Style text of arbitrary bytes: parsing never reads outside the text, the narrow and wide
// readers agree, and formatting a parsed style gives text that parses back to the same style
// (colours masked to 24 bits, flags read as 0 or 1).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "config/StyleValue.h"

namespace {

StyleValue normalized(StyleValue style) {
    style.back &= 0xFFFFFF;
    style.fore &= 0xFFFFFF;
    style.bold = style.bold != 0;
    style.italics = style.italics != 0;
    return style;
}

void checkRoundTrip(const StyleValue& style) {
    std::string text = formatStyle(style);
    fuzzCheck(text.size() == kStyleTextLength, "formatted style text has 16 characters");
    StyleValue again{-1, -1, -1, -1};
    fuzzCheck(parseStyle(text, again), "formatted style text parses");
    fuzzCheck(again == normalized(style), "formatted style text parses back to the style");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each byte widened on its own, so both readers see the same characters.
    std::wstring wide(text.begin(), text.end());
    for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<unsigned char>(text[i]);

    const StyleValue untouched{1, 2, 3, 4};
    StyleValue narrowStyle = untouched, wideStyle = untouched;
    bool narrowParsed = parseStyle(text, narrowStyle);
    bool wideParsed = parseStyle(std::wstring_view(wide), wideStyle);
    fuzzCheck(narrowParsed == (size == kStyleTextLength), "exactly 16 characters parse");
    fuzzCheck(narrowParsed == wideParsed, "narrow and wide parse the same lengths");
    fuzzCheck(narrowStyle == wideStyle, "narrow and wide read the same fields");
    if (!narrowParsed) fuzzCheck(narrowStyle == untouched, "a refused text leaves the style untouched");
    checkRoundTrip(narrowStyle);

    StyleValue prefixStyle = untouched, widePrefixStyle = untouched;
    bool prefixParsed = parseStylePrefix(text, prefixStyle);
    fuzzCheck(prefixParsed == (size >= kStyleTextLength), "16 characters or more parse as a prefix");
    fuzzCheck(prefixParsed == parseStylePrefix(std::wstring_view(wide), widePrefixStyle),
              "narrow and wide prefixes parse alike");
    fuzzCheck(prefixStyle == widePrefixStyle, "narrow and wide prefixes read the same fields");
    if (prefixParsed) {
        StyleValue first16 = untouched;
        parseStyle(text.substr(0, kStyleTextLength), first16);
        fuzzCheck(prefixStyle == first16, "a prefix reads only the first 16 characters");
    }
    checkRoundTrip(prefixStyle);
    return 0;
}
