// The 4-bit BMP and ICO files that the desktop's picture readers draw.
#include <algorithm>
#include <string>

#include "machine/display.h"
#include "programs/import/picture.h"

namespace importer {

namespace {

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12. PutLong builds on
// this, low word first.
void PutWord(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8 & 0xFF));
}
void PutLong(std::string& out, uint32_t v) {
  PutWord(out, v & 0xFFFF);
  PutWord(out, v >> 16);
}

// Rounds a row up to the four-byte boundary both formats require: 3 becomes 4, 4 stays 4 and 5
// becomes 8.
int PaddedRow(int bytes) {
  return (bytes + 3) / 4 * 4;
}

// The information header both formats share, then the 16 palette entries
// (blue, green, red, 0) in 8-bit shades.
void PutInfoHeader(std::string& out, const IndexedPicture& picture, int storedHeight,
                   uint32_t dataBytes) {
  // The header's own length, followed by its fields in the fixed order of the format. With the 64
  // palette bytes it makes 104, a sum that both callers count on for their offsets and sizes.
  PutLong(out, 40);
  PutLong(out, static_cast<uint32_t>(picture.width));
  PutLong(out, static_cast<uint32_t>(storedHeight));
  PutWord(out, 1);
  PutWord(out, 4);
  PutLong(out, 0);
  PutLong(out, dataBytes);
  PutLong(out, 2835);  // 72 dots an inch
  PutLong(out, 2835);
  PutLong(out, 16);
  PutLong(out, 16);
  for (const uint8_t* c : picture.palette) {
    auto shade = [](int v) { return static_cast<char>(machine::HostShade(v)); };
    out.push_back(shade(c[2]));
    out.push_back(shade(c[1]));
    out.push_back(shade(c[0]));
    out.push_back(0);
  }
}

// The colour rows, bottom row first, two pixels a byte, the left one high.
void PutPixelRows(std::string& out, const IndexedPicture& picture) {
  // Two pixels share a byte, so an odd width is rounded up: 5 pixels need 3 bytes, padded to 4.
  const int rowBytes = PaddedRow((picture.width + 1) / 2);
  for (int y = picture.height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int x = 0; x < picture.width; ++x) {
      const int v = picture.index[static_cast<size_t>(y) * picture.width + x] & 0x0F;
      // Pixel 4 goes to the high half of byte 2 and pixel 5 to its low half. The row starts as
      // zeros, so OR is enough, and the padding stays 0.
      row[static_cast<size_t>(x / 2)] =
          static_cast<char>(row[static_cast<size_t>(x / 2)] | (x % 2 == 0 ? v << 4 : v));
    }
    out += row;
  }
}

}  // namespace

std::string BitmapFileBytes(const IndexedPicture& picture) {
  // Must agree with what PutPixelRows writes. A 5×2 picture has two rows of 4 bytes, so 8 here and
  // 126 for the file, its pixels starting at 118.
  const uint32_t data = static_cast<uint32_t>(PaddedRow((picture.width + 1) / 2) * picture.height);
  constexpr uint32_t kDataOffset = 14 + 40 + 16 * 4;
  std::string out = "BM";
  PutLong(out, kDataOffset + data);
  PutLong(out, 0);
  PutLong(out, kDataOffset);
  PutInfoHeader(out, picture, picture.height, data);
  PutPixelRows(out, picture);
  return out;
}

std::string IconFileBytes(const IndexedPicture& picture) {
  const int maskRow = PaddedRow((picture.width + 7) / 8);
  // A 32×32 icon has 16 colour bytes and 4 mask bytes a row, so 640 in all. The directory entry
  // then gives 104 + 640 = 744 bytes, starting at 22.
  const uint32_t data =
      static_cast<uint32_t>((PaddedRow((picture.width + 1) / 2) + maskRow) * picture.height);
  std::string out;
  PutWord(out, 0);  // reserved
  PutWord(out, 1);  // an icon
  PutWord(out, 1);  // one picture
  // The directory has one byte for each side; ReducedPicture keeps icons to kIconMaxSide, which
  // fits.
  out.push_back(static_cast<char>(picture.width));
  out.push_back(static_cast<char>(picture.height));
  out.push_back(16);
  out.push_back(0);
  PutWord(out, 1);
  PutWord(out, 4);
  PutLong(out, 40 + 16 * 4 + data);
  PutLong(out, 6 + 16);
  // The stored height counts the colour rows and the mask.
  PutInfoHeader(out, picture, picture.height * 2, data);
  PutPixelRows(out, picture);
  // The mask, bottom row first: a set bit is a see-through pixel.
  for (int y = picture.height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(maskRow), '\0');
    for (int x = 0; x < picture.width; ++x) {
      if (picture.transparent[static_cast<size_t>(y) * picture.width + x]) {
        // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
        row[static_cast<size_t>(x / 8)] =
            static_cast<char>(row[static_cast<size_t>(x / 8)] | 0x80 >> (x % 8));
      }
    }
    out += row;
  }
  return out;
}

std::string ShortPictureName(std::string_view file, std::string_view ending, int n) {
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
  // kept. The stem then ends at the first dot: "a.b.png" gives "a", and ".png" leaves nothing, so
  // "picture" stands in.
  std::string_view stem = file.substr(file.find_last_of("/\\") + 1);
  stem = stem.substr(0, stem.find('.'));
  std::string clean;
  for (const char c : stem) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') clean += c;
    if (c >= 'A' && c <= 'Z') clean += static_cast<char>(c - 'A' + 'a');
  }
  if (clean.empty()) clean = "picture";
  const std::string number = n <= 1 ? "" : std::to_string(n);
  // The number takes its room from the end of the name: "holidayphotos" with n = 12 gives
  // "holida12". The min keeps the subtraction from going below zero when the number has more than
  // 8 digits.
  return clean.substr(0, 8 - std::min<size_t>(number.size(), 8)) + number + std::string(ending);
}

std::string ImportPictureBytes(std::string_view bytes, const PictureOptions& options,
                               long long maxPixels, std::string& fileBytes) {
  // Cleared before decoding, so a refused picture leaves no bytes from an earlier call.
  fileBytes.clear();
  RgbaPicture picture;
  const std::string problem = DecodePicture(bytes, maxPixels, picture);
  if (!problem.empty()) return problem;
  const IndexedPicture reduced = ReducedPicture(picture, options);
  fileBytes = options.icon ? IconFileBytes(reduced) : BitmapFileBytes(reduced);
  return "";
}

}  // namespace importer
