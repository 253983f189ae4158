// PngWriter: encodes 8-bit RGB pixels as a PNG file without any compression library: the
// image data is one zlib stream of stored (uncompressed) deflate blocks, which every PNG
// reader accepts. Screenshots are small enough that size does not matter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class PngWriter {
public:
    // rgb holds height rows of width pixels, 3 bytes each (red, green, blue), top row first.
    static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgb);
    // Writes the encoded image; false when the size does not match or the file cannot be written.
    static bool write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgb);

    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t adler32(const std::uint8_t* data, std::size_t size);
};
