// Writes DAROVOV.ICO, the program's icon: a wrestling mat seen from above,
// 32 x 32 pixels in the 16 colours of the VGA palette (a blue mat with its
// white boundary circle, the red inner circle and the two starting lines).
// The file is the classic one-image icon of 766 bytes: the directory, one
// entry, a BITMAPINFOHEADER of double height, 16 palette entries, the
// 4-bit colour rows and the 1-bit transparency rows, bottom row first.
//
// Usage: make_icon OUTPUT.ICO
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int Size = 32;
constexpr int Colours = 16;
constexpr int ColourRowBytes = Size / 2;  // two pixels a byte
constexpr int MaskRowBytes = Size / 8;
constexpr int HeaderBytes = 40;
constexpr int ImageBytes = HeaderBytes + Colours * 4 + Size * ColourRowBytes + Size * MaskRowBytes;
constexpr int DirectoryBytes = 6 + 16;

enum Vga : uint8_t { Black = 0, Blue = 1, Red = 4, White = 15 };

// The VGA colours as red, green, blue.
constexpr uint8_t VgaPalette[Colours][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// The colour of a pixel, (0, 0) at the top left.
uint8_t PixelColour(int x, int y) {
    if (x == 0 || y == 0 || x == Size - 1 || y == Size - 1) return Black;  // the mat's edge
    double dx = x - 15.5, dy = y - 15.5;
    double r = std::sqrt(dx * dx + dy * dy);
    if (r >= 12.0 && r <= 14.0) return White;  // the boundary circle
    if (r >= 4.5 && r <= 6.0) return Red;      // the inner circle
    if ((y == 14 || y == 17) && x >= 14 && x <= 17) return White;  // the starting lines
    return Blue;
}

void Put16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

void Put32(std::string& out, unsigned long v) {
    Put16(out, static_cast<unsigned>(v & 0xFFFF));
    Put16(out, static_cast<unsigned>(v >> 16 & 0xFFFF));
}

std::string IconBytes() {
    std::string out;
    Put16(out, 0);  // the directory: reserved, type 1 (icon), one image
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(static_cast<char>(Size));  // the entry: width, height, colours, reserved
    out.push_back(static_cast<char>(Size));
    out.push_back(static_cast<char>(Colours));
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits a pixel
    Put32(out, ImageBytes);
    Put32(out, DirectoryBytes);
    Put32(out, HeaderBytes);  // BITMAPINFOHEADER
    Put32(out, Size);
    Put32(out, Size * 2);  // the colour rows and the mask rows
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);  // no compression
    Put32(out, Size * ColourRowBytes + Size * MaskRowBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (const auto& rgb : VgaPalette) {
        out.push_back(static_cast<char>(rgb[2]));
        out.push_back(static_cast<char>(rgb[1]));
        out.push_back(static_cast<char>(rgb[0]));
        out.push_back(0);
    }
    for (int y = Size - 1; y >= 0; --y)
        for (int x = 0; x < Size; x += 2)
            out.push_back(static_cast<char>(PixelColour(x, y) << 4 | PixelColour(x + 1, y)));
    out.append(static_cast<size_t>(Size * MaskRowBytes), '\0');  // every pixel shows
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.ICO\n");
        return 2;
    }
    std::string bytes = IconBytes();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
