// Hand-made BMP and ICO files for the picture tests: headers assembled field by
// field, pixel rows given as hex bytes exactly as stored (padding included).
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace picture_files {

struct Rgb {
  int r, g, b;
};

inline void PutWord(std::string& s, size_t at, int value) {
  if (s.size() < at + 2) s.resize(at + 2, '\0');
  s[at] = static_cast<char>(value & 0xFF);
  s[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void PutLong(std::string& s, size_t at, int64_t value) {
  PutWord(s, at, static_cast<int>(value & 0xFFFF));
  PutWord(s, at + 2, static_cast<int>((value >> 16) & 0xFFFF));
}

// "A5 C3 ff" -> the three bytes; blanks are ignored.
inline std::string Hex(std::string_view digits) {
  std::string out;
  int pending = -1;
  for (char ch : digits) {
    if (std::isspace(static_cast<unsigned char>(ch))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(ch))
                      ? ch - '0'
                      : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
    if (pending < 0) {
      pending = v;
    } else {
      out.push_back(static_cast<char>(pending << 4 | v));
      pending = -1;
    }
  }
  return out;
}

// Stored rows, the file's first (the picture's bottom) row first.
inline std::string Rows(const std::vector<std::string_view>& hexRows) {
  std::string out;
  for (auto row : hexRows) out += Hex(row);
  return out;
}

// 2^bits palette entries (blue, green, red, 0); entries not given are black.
inline std::string Palette(int bits, const std::vector<Rgb>& colours) {
  std::string out;
  for (int i = 0; i < (1 << bits); ++i) {
    const Rgb c = i < static_cast<int>(colours.size()) ? colours[i] : Rgb{0, 0, 0};
    out += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), '\0'};
  }
  return out;
}

// A BMP file as the common encoders write it: 14-byte file header, 40-byte
// information header, the full palette at 54, then the rows.
inline std::string BitmapFile(int bits, int width, int height, const std::vector<Rgb>& palette,
                              const std::string& rows) {
  std::string f(54, '\0');
  const std::string pal = Palette(bits, palette);
  f[0] = 'B';
  f[1] = 'M';
  PutLong(f, 2, static_cast<int64_t>(54 + pal.size() + rows.size()));
  PutLong(f, 10, static_cast<int64_t>(54 + pal.size()));
  PutLong(f, 14, 40);
  PutLong(f, 18, width);
  PutLong(f, 22, height);
  PutWord(f, 26, 1);
  PutWord(f, 28, bits);
  PutLong(f, 34, static_cast<int64_t>(rows.size()));
  PutLong(f, 46, 1 << bits);
  return f + pal + rows;
}

// An icon file with one picture: the directory, its entry, the 40-byte picture
// header, the palette (below 9 bits a pixel), the rows and a mask of zeros.
inline std::string IconFile(int bits, int width, int storedHeight, const std::string& rows) {
  std::string f(22, '\0');
  PutWord(f, 2, 1);
  PutWord(f, 4, 1);
  f[6] = static_cast<char>(width);
  f[7] = static_cast<char>(storedHeight / 2);
  PutWord(f, 10, 1);
  PutWord(f, 12, bits);
  PutLong(f, 18, 22);
  std::string header(40, '\0');
  PutLong(header, 0, 40);
  PutLong(header, 4, width);
  PutLong(header, 8, storedHeight);
  PutWord(header, 12, 1);
  PutWord(header, 14, bits);
  const std::string pal = bits < 9 ? Palette(bits, {}) : std::string();
  const std::string mask(static_cast<size_t>((width + 31) / 32 * 4 * (storedHeight / 2)), '\0');
  std::string picture = header + pal + rows + mask;
  PutLong(f, 14, static_cast<int64_t>(picture.size()));
  return f + picture;
}

// A 2x1 4-bit bitmap whose palette makes colour 14 pure red and colour 1 green.
inline std::string RedGreenPaletteBitmap() {
  std::vector<Rgb> palette(16, Rgb{0, 0, 0});
  palette[1] = {0, 252, 0};
  palette[14] = {252, 0, 0};
  return BitmapFile(4, 2, 1, palette, Hex("e1 00 00 00"));
}

}  // namespace picture_files
