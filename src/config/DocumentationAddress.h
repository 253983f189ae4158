// Where an information button's documentation page is: the page installed in the
// installation folder's "docs" folder, or the page under a base web address that the
// preference "DocumentationAddress" names. Only https:// and http:// addresses and existing
// local .html files inside the installation folder are ever handed to the shell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The preference (section "Preferences") holding the base web address; empty or missing
// means the installed pages.
inline constexpr std::string_view documentationAddressKey = "DocumentationAddress";

// The address or file to open for page (a plain file name such as "viewer-panel.html"), or
// nothing when the page name, the base address or the installed file is not acceptable.
std::optional<std::wstring> documentationTarget(std::wstring_view baseAddress,
                                                const std::filesystem::path& installFolder,
                                                std::wstring_view page);

// Whether text is an http:// or https:// address without blanks, quotes or control
// characters (scheme compared without regard to case).
bool isWebAddress(std::wstring_view text);
