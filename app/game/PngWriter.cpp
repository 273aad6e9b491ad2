/*
 * Turns an RGB picture into a PNG held together by three chunks: header, data and end. writePng
 * puts a filter byte before each row, wraps the rows unpacked in a zlib stream, and passes the
 * parts to chunk, which adds length and checksum. The whole stream is built in memory before the
 * file is opened, so a picture of the wrong size never touches an existing file.
 */
#include "app/game/PngWriter.h"

#include <array>
#include <fstream>

namespace pd {

namespace {

// Inverting on entry and exit lets a caller pass an earlier result as `crc` to continue over more
// data.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG wants the high byte first: 1280 becomes 00 00 05 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

void chunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> data(type, type + 4);
    data.insert(data.end(), body.begin(), body.end());
    std::vector<std::uint8_t> length;
    // The length counts the body alone, while the checksum covers the type and the body.
    put32(length, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> crc;
    put32(crc, crc32(data.data(), data.size()));
    file.write(reinterpret_cast<const char*>(length.data()), 4);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    file.write(reinterpret_cast<const char*>(crc.data()), 4);
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height) * 3) return false;
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(height) * (std::size_t(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const std::uint8_t* row = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
        raw.insert(raw.end(), row, row + std::size_t(width) * 3);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Adler-32 over the unpacked bytes, filter bytes included. Reducing at every step keeps both
    // sums far from overflow.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t offset = 0; offset < raw.size();) {
        // A stored block has a 16-bit length, so longer data is split. A 1280 x 720 picture makes
        // 720 * 3841 = 2765520 bytes: 42 full blocks and a last one of 13050.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - offset);
        bool last = offset + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go low byte first: 13050 is FA 32, then 05 CD.
        z.insert(z.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t((~n) >> 8)});
        z.insert(z.end(), raw.begin() + long(offset), raw.begin() + long(offset + n));
        offset += n;
    }
    put32(z, (b << 16) | a);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), 8);
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", z);
    chunk(file, "IEND", {});
    return static_cast<bool>(file);
}

}  // namespace pd
