/*
 * Decides from the bytes alone whether an upload is a PNG or JPEG of allowed size, and gives its
 * content type and extension or the reason it was refused. CheckPortrait picks the format by its
 * opening bytes and hands over to one of two walkers, which rely on that match for their starting
 * offset. The PNG walker verifies chunk checksums and inflates the pixels to compare their length
 * with the header's; the JPEG walker follows the markers and does not decode the picture.
 */
#include "server/PortraitFormat.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace fm::server {
namespace {

std::uint32_t Big32(std::string_view s, std::size_t at) {
    // The step through unsigned char stops bytes from 0x80 up being sign-extended. Bytes 0, 0, 2,
    // 0 give 512.
    auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + k])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}
std::uint32_t Big16(std::string_view s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 8 | static_cast<unsigned char>(s[at + 1]);
}

PictureCheck Fail(std::string why) { return {false, "", "", std::move(why)}; }

bool SideOk(std::uint32_t side) { return side >= 1 && side <= static_cast<std::uint32_t>(kMaxPortraitSide); }

// Bytes the filtered scanlines of a picture take: one filter byte per row, then its pixels.
std::size_t ScanlineBytes(std::uint32_t width, std::uint32_t height, unsigned bitsPerPixel) {
    if (width == 0 || height == 0) return 0;
    // Rows are padded to whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2 bytes, 3 with the
    // filter byte.
    return height * (1 + (static_cast<std::size_t>(width) * bitsPerPixel + 7) / 8);
}

// Adam7 sends seven reduced pictures one after the other.
std::size_t InterlacedBytes(std::uint32_t w, std::uint32_t h, unsigned bpp) {
    static constexpr unsigned kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr unsigned kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::size_t total = 0;
    for (int p = 0; p < 7; ++p) {
        // Rounds up the pixels left after the pass's start; the comparison first keeps the
        // unsigned subtraction from wrapping. A 5 x 5 picture at 8 bits has 25 pixels in 11 rows
        // over the seven passes, so 36 bytes.
        std::uint32_t pw = w > kStart[p][0] ? (w - kStart[p][0] + kStep[p][0] - 1) / kStep[p][0] : 0;
        std::uint32_t ph = h > kStart[p][1] ? (h - kStart[p][1] + kStep[p][1] - 1) / kStep[p][1] : 0;
        total += ScanlineBytes(pw, ph, bpp);
    }
    return total;
}

// The compressed pixels inflate to exactly `expected` bytes and end there.
bool InflatesTo(const std::string& compressed, std::size_t expected) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // The spare byte lets a stream one byte too long show up in the count. A longer one runs out
    // of room before Z_STREAM_END and is refused as well. The header's size limit bounds this
    // buffer to about 2 MB.
    std::vector<unsigned char> out(expected + 1);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    return rc == Z_STREAM_END && produced == expected;
}

PictureCheck CheckPng(std::string_view s) {
    // Past the signature, which the caller has matched, so the subtraction below cannot wrap.
    std::size_t at = 8;
    std::uint32_t width = 0, height = 0;
    unsigned bitsPerPixel = 0;
    bool interlaced = false, ended = false, idatDone = false;
    std::string pixels;
    for (int index = 0; !ended; ++index) {
        // A chunk has 12 bytes besides its data: length, type and checksum, four each. This check
        // must come first, as the next one subtracts 12.
        if (s.size() - at < 12) return Fail("a PNG chunk is cut short");
        std::uint32_t length = Big32(s, at);
        if (length > s.size() - at - 12) return Fail("a PNG chunk is longer than the file");
        std::string_view type = s.substr(at + 4, 4);
        std::string_view data = s.substr(at + 8, length);
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from at + 4.
        std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(s.data() + at + 4), static_cast<uInt>(length + 4)));
        if (crc != Big32(s, at + 8 + length)) return Fail("a PNG chunk's checksum is wrong");
        at += 12 + length;
        if (index == 0) {
            if (type != "IHDR" || length != 13) return Fail("a PNG starts with its IHDR chunk");
            width = Big32(data, 0);
            height = Big32(data, 4);
            unsigned depth = static_cast<unsigned char>(data[8]), color = static_cast<unsigned char>(data[9]);
            static constexpr unsigned kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            // Also guards the kChannels lookup below: only colours 0, 2, 3, 4 and 6 get through,
            // so the index stays inside the table.
            bool depthOk = (color == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                           (color == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                           ((color == 2 || color == 4 || color == 6) && (depth == 8 || depth == 16));
            if (!depthOk || data[10] != 0 || data[11] != 0 || static_cast<unsigned char>(data[12]) > 1)
                return Fail("the PNG's header is not one of PNG's forms");
            // Checked before any pixels are inflated, so the header cannot ask for a huge buffer.
            if (!SideOk(width) || !SideOk(height)) return Fail("a portrait may be at most 512 x 512 pixels");
            bitsPerPixel = depth * kChannels[color];
            interlaced = data[12] == 1;
        } else if (type == "IDAT") {
            if (idatDone) return Fail("a PNG's IDAT chunks must follow one another");
            pixels.append(data);
        } else if (type == "IEND") {
            ended = true;
        } else if (!pixels.empty()) {
            // Other chunks may come before the pixels, but one after them closes the run: IDAT,
            // tEXt, IDAT is refused.
            idatDone = true;
        }
    }
    if (at != s.size()) return Fail("bytes follow the PNG's end");
    std::size_t expected = interlaced ? InterlacedBytes(width, height, bitsPerPixel) : ScanlineBytes(width, height, bitsPerPixel);
    if (pixels.empty() || !InflatesTo(pixels, expected)) return Fail("the PNG's pixels are not whole");
    return {true, "image/png", "png", ""};
}

bool IsFrameMarker(unsigned m) {
    // The three left out of the range are not frame headers: 0xC4 and 0xCC define tables and 0xC8
    // is reserved.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

PictureCheck CheckJpeg(std::string_view s) {
    // Past the 0xFF 0xD8 that the caller has matched.
    std::size_t at = 2;
    bool frame = false, scanned = false;
    while (at < s.size()) {
        if (static_cast<unsigned char>(s[at]) != 0xFF) return Fail("a JPEG segment does not start with a marker");
        while (at < s.size() && static_cast<unsigned char>(s[at]) == 0xFF) ++at;  // fill bytes
        if (at >= s.size()) break;
        unsigned marker = static_cast<unsigned char>(s[at++]);
        if (marker == 0xD9) {
            if (!scanned) return Fail("the JPEG ends before its picture");
            if (at != s.size()) return Fail("bytes follow the JPEG's end");
            return {true, "image/jpeg", "jpg", ""};
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0x00) return Fail("the JPEG holds a marker out of place");
        if (s.size() - at < 2) break;
        std::uint32_t length = Big16(s, at);
        // The length counts its own two bytes, so 2 is an empty segment; less would wrap the
        // subtraction below.
        if (length < 2 || length > s.size() - at) return Fail("a JPEG segment is longer than the file");
        std::string_view segment = s.substr(at + 2, length - 2);
        at += length;
        if (IsFrameMarker(marker)) {
            // Six bytes cover the sample precision, the height at 1, the width at 3 and the
            // component count. A second frame header is refused.
            if (frame || segment.size() < 6) return Fail("the JPEG's frame header is not whole");
            if (!SideOk(Big16(segment, 1)) || !SideOk(Big16(segment, 3)))
                return Fail("a portrait may be at most 512 x 512 pixels");
            frame = true;
        } else if (marker == 0xDA) {
            if (!frame) return Fail("the JPEG's picture comes before its frame header");
            scanned = true;
            // The coded data runs to the next marker that is not a stuffed byte or a restart.
            while (at + 1 < s.size()) {
                if (static_cast<unsigned char>(s[at]) == 0xFF) {
                    unsigned next = static_cast<unsigned char>(s[at + 1]);
                    // Stops on the 0xFF itself, so the outer loop reads the marker from there; a
                    // further scan or the end marker takes the same path. Data that runs out
                    // without a marker is refused.
                    if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
                }
                ++at;
            }
        }
    }
    return Fail("the JPEG is cut short");
}

}  // namespace

PictureCheck CheckPortrait(const std::string& bytes) {
    // The length is given so that all 8 signature bytes are compared; a shorter upload simply does
    // not match.
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    std::string_view view(bytes);
    if (view.substr(0, kPng.size()) == kPng) return CheckPng(view);
    if (view.size() >= 3 && static_cast<unsigned char>(view[0]) == 0xFF && static_cast<unsigned char>(view[1]) == 0xD8 &&
        static_cast<unsigned char>(view[2]) == 0xFF)
        return CheckJpeg(view);
    return Fail("a portrait must be a PNG or JPEG picture");
}

}  // namespace fm::server
