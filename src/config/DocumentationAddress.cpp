/*
 * Builds the target for a documentation page and gives nothing as soon as one check fails. The
 * page name is checked first, because both routes append it as it stands. A base address that is
 * not empty then decides the route: when it is refused, the installed page is not tried instead.
 * The local route needs an existing regular file that still lies under the installation folder
 * after links are resolved.
 */
#include "config/DocumentationAddress.h"

#include <cwctype>
#include <system_error>

namespace {

bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    }
    return true;
}

// The size test must come first: with a text shorter than the suffix the subtraction would wrap
// around and substr would throw.
bool endsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
    return text.size() >= suffix.size() && startsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// A page is one file name: no folder parts, no parent steps, an .html name.
bool isPlainPageName(std::wstring_view page) {
    // ".html" alone has 5 characters and is refused; "a.html" with 6 is the shortest name
    // accepted.
    if (page.size() <= 5 || !endsWithNoCase(page, L".html")) return false;
    for (wchar_t c : page) {
        if (c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == L'"' || c == L'%' || c == L'?' ||
            c == L'#') {
            return false;
        }
    }
    return page.find(L"..") == std::wstring_view::npos;
}

// Whether file lies inside folder once both are resolved (links and "..").
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    auto f = canonicalFile.begin();
    for (auto part = canonicalFolder.begin(); part != canonicalFolder.end(); ++part, ++f) {
        if (part->empty()) continue;  // trailing separator
        if (f == canonicalFile.end() || *f != *part) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(std::wstring_view text) {
    size_t scheme = startsWithNoCase(text, L"https://") ? 8 : startsWithNoCase(text, L"http://") ? 7 : 0;
    if (scheme == 0 || text.size() == scheme) return false;
    for (wchar_t c : text) {
        if (c <= 0x20 || c == 0x7F || c == L'"' || c == L'<' || c == L'>' || c == L'\\') return false;
    }
    return true;
}

std::optional<std::wstring> documentationTarget(std::wstring_view baseAddress,
                                                const std::filesystem::path& installFolder,
                                                std::wstring_view page) {
    if (!isPlainPageName(page)) return std::nullopt;
    if (!baseAddress.empty()) {
        if (!isWebAddress(baseAddress)) return std::nullopt;
        std::wstring address(baseAddress);
        if (address.back() != L'/') address += L'/';
        return address + std::wstring(page);
    }
    if (installFolder.empty()) return std::nullopt;
    std::filesystem::path file = installFolder / L"docs" / std::wstring(page);
    std::error_code error;
    // is_regular_file follows links, so a link in "docs" to a file elsewhere passes it; isInside
    // then compares the resolved paths and refuses it.
    if (!std::filesystem::is_regular_file(file, error) || !isInside(file, installFolder)) return std::nullopt;
    return file.wstring();
}
