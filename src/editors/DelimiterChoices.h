// DelimiterChoices: the entries of the File Type Metadata Editor's delimiter list: eleven named
// delimiters and, for any other stored token, a twelfth entry "Manually entered delimiter"
// that keeps the token as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class DelimiterChoices {
public:
    struct Choice {
        const char* token;
        const wchar_t* caption;
    };
    static constexpr int kNamedCount = 11;
    static constexpr const wchar_t* kManualCaption = L"Manually entered delimiter";

    static const Choice& named(int index);
    // The list's captions for a token: the eleven, plus the manual entry when the token is
    // neither empty nor one of the ten.
    static std::vector<std::wstring> captions(std::string_view token);
    // The entry a token selects: its named entry, the manual entry (kNamedCount), or -1 for
    // an empty token.
    static int indexOf(std::string_view token);
    // The token after the person picked entry index with current the token held: a named
    // entry gives its token, the manual entry keeps the current one.
    static std::string picked(int index, const std::string& current);
};
