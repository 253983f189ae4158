// WinPath: Linux paths handed in at build time, seen from inside Wine (drive Z: is "/").
#pragma once

#include <filesystem>
#include <string>

class WinPath {
public:
    // "/work/x/y" -> "Z:\work\x\y"; a path that already has a drive letter is kept.
    static std::filesystem::path fromUnix(const std::string& path) {
        if (path.empty() || path[0] != '/') return std::filesystem::path(path);
        std::wstring wide = L"Z:";
        for (char c : path) wide += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
        return std::filesystem::path(wide);
    }
};
