// Builds a 16-colour .ico from the text picture beside it.
// Usage: make_icon PICTURE.txt OUTPUT.ico

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
// One size of the icon. Bitmap indexes rows[y][x] up to size without checking, so it relies on
// ReadPicture having refused a picture that is not size rows of size characters.
struct Image {
    int size = 0;
    std::vector<std::string> rows;  // top row first; hex digit or '.'
};

// The 16 standard Windows colours as blue, green, red.
const std::uint8_t Palette[16][3] = {
    {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
    {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
};

// A "size N" line starts a new image and the lines after it become its rows; blank lines, lines
// starting with # and lines before the first size line are skipped. A file that cannot be opened
// yields no lines, hence no images, and so false.
bool ReadPicture(const char* path, std::vector<Image>& images) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("size ", 0) == 0) {
            images.push_back({std::stoi(line.substr(5)), {}});
        } else if (!images.empty()) {
            images.back().rows.push_back(line);
        }
    }
    for (const Image& image : images) {
        if (image.rows.size() != static_cast<std::size_t>(image.size)) return false;
        for (const std::string& row : image.rows) {
            if (row.size() != static_cast<std::size_t>(image.size)) return false;
            if (row.find_first_not_of("0123456789ABCDEF.") != std::string::npos) return false;
        }
    }
    return !images.empty();
}

// Low byte first, as the icon format wants, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A transparent cell takes colour 0, black: Windows combines the colours with the masked screen by
// XOR, so another colour would tint what shows through. Letters follow on from 9: 'C' gives 12.
int Index(char c) { return c == '.' ? 0 : (c <= '9' ? c - '0' : c - 'A' + 10); }

// BITMAPINFOHEADER, palette, 4-bit colour rows and the 1-bit transparency mask,
// both bottom row first, each row padded to four bytes.
std::vector<std::uint8_t> Bitmap(const Image& image) {
    const int n = image.size;
    // Two pixels a byte, rounded up to four bytes: n = 20 needs 10 bytes and gets 12.
    const int colourStride = (n / 2 + 3) / 4 * 4;
    // Eight pixels a byte, rounded up twice: n = 48 needs 6 bytes and gets 8.
    const int maskStride = ((n + 7) / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    Put32(out, 40);
    Put32(out, n);
    Put32(out, 2 * n);  // colour and mask together
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, (colourStride + maskStride) * n);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (const auto& colour : Palette) {
        out.insert(out.end(), colour, colour + 3);
        out.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourStride, 0);
        // The left pixel of a pair goes in the high half of the byte: "3A" becomes 0x3A.
        for (int x = 0; x < n; ++x) row[x / 2] |= Index(image.rows[y][x]) << (x % 2 ? 0 : 4);
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int x = 0; x < n; ++x) {
            // A set bit means transparent, the leftmost pixel in the highest bit: x = 10 sets 0x20
            // in byte 1.
            if (image.rows[y][x] == '.') row[x / 8] |= 0x80 >> (x % 8);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<Image> images;
    if (argc != 3 || !ReadPicture(argv[1], images)) {
        std::cerr << "make_icon: cannot read the picture (usage: make_icon PICTURE.txt OUT.ico)\n";
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const Image& image : images) bitmaps.push_back(Bitmap(image));

    std::vector<std::uint8_t> ico;
    Put16(ico, 0);
    Put16(ico, 1);  // an icon
    Put16(ico, static_cast<unsigned>(images.size()));
    // The bitmaps start after the 6-byte header and one 16-byte entry per image: with two images,
    // at 38.
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Width, then height, in one byte each: 256 wraps to 0, which is how the format writes
        // 256.
        ico.push_back(static_cast<std::uint8_t>(images[i].size));
        ico.push_back(static_cast<std::uint8_t>(images[i].size));
        ico.push_back(16);  // colours
        ico.push_back(0);
        Put16(ico, 1);
        Put16(ico, 4);
        Put32(ico, static_cast<unsigned>(bitmaps[i].size()));
        Put32(ico, offset);
        offset += static_cast<unsigned>(bitmaps[i].size());
    }
    // Same order as the entries above, or their offsets would point at the wrong bitmaps.
    for (const auto& bitmap : bitmaps) ico.insert(ico.end(), bitmap.begin(), bitmap.end());

    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    return out ? 0 : 2;
}
