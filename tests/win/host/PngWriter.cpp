/*
 * Builds a PNG in memory and can write it to a file. encode() puts a filter byte before each pixel
 * row, wraps the rows in an uncompressed zlib stream and frames it with header and end chunks. Two
 * checksums are involved: a CRC-32 closes each chunk and an Adler-32 closes the zlib stream.
 */
#include "host/PngWriter.h"

#include <array>
#include <fstream>

namespace {

const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight steps of the bit-reversed CRC-32 polynomial. For n = 128, seven shifts leave 1
            // and the eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk is length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index because the inserts below may move the vector's storage. The length field
    // before it is not part of the CRC.
    std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, PngWriter::crc32(out.data() + typeStart, out.size() - typeStart));
}

// zlib header, stored blocks of at most 65535 bytes (the last one flagged final), Adler-32.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw) {
    // The two header bytes announce deflate with a 32 KB window; read as one number, 0x7801 is a
    // multiple of 31, as zlib demands.
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets its final block.
    do {
        std::size_t size = std::min<std::size_t>(65535, raw.size() - pos);
        bool final = pos + size == raw.size();
        out.push_back(final ? 1 : 0);
        // The length goes low byte first, followed by its complement. For 70000 bytes the second
        // block holds 4465 (0x1171), written as 71 11 8E EE.
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
    } while (pos < raw.size());
    putBigEndian(out, PngWriter::adler32(raw.data(), raw.size()));
    return out;
}

}  // namespace

// The inversion on entry undoes the one on exit, so a result passed back in as crc continues the
// checksum over the next piece of data.
std::uint32_t PngWriter::crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = crcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Empty data gives 1. The single byte 97 makes both sums 98, so the result is 0x00620062.
std::uint32_t PngWriter::adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Relies on rgb holding width * height * 3 bytes and does not check it; write() does. For 2 x 2
// pixels raw becomes two rows of 1 + 6 bytes, 14 in all.
std::vector<std::uint8_t> PngWriter::encode(int width, int height, const std::vector<std::uint8_t>& rgb) {
    // Every row starts with filter type 0 (none).
    std::vector<std::uint8_t> raw;
    std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        auto row = rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    return out;
}

bool PngWriter::write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
    // This check has to come before encode(), which would otherwise read beyond the end of rgb.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return false;
    std::vector<std::uint8_t> png = encode(width, height, rgb);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}
