// Pictures brought in from PNG, JPEG and GIF files: decoded to straight RGBA,
// scaled down to fit, and reduced to 16 colours for the desktop's BMP and ICO
// readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

// Rows top to bottom, four bytes a pixel: red, green, blue, alpha (not
// premultiplied).
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// The most pixels a picture may have; a larger one is refused from its header,
// before anything is decoded.
inline constexpr long long kPictureMaxPixels = 50'000'000;

enum class PictureKind { None, Png, Jpeg, Gif };

// What the first bytes say the file is.
PictureKind SniffPicture(std::string_view bytes);

// Decodes the first frame of a PNG, JPEG or GIF. Returns an empty string, or
// the reason it was refused ("it is not a PNG, JPEG or GIF picture", "the
// picture is damaged (...)", "the picture is W×H pixels, more than ...").
std::string DecodePicture(std::string_view bytes, long long maxPixels, RgbaPicture& out);

}  // namespace importer

namespace importer {

// How a picture is brought in.
struct PictureOptions {
  int fitWidth = 640;
  int fitHeight = 480;
  bool ownPalette = false;  // the picture's best 16 colours instead of the standard ones
  bool dither = true;
  int background = 0;  // the standard colour transparent pixels are put over
  bool icon = false;   // an ICO of at most 32×32, its transparent pixels the mask
};

// The largest icon the desktop's icon reader draws.
inline constexpr int kIconMaxSide = 32;

// Sixteen colours a pixel, rows top to bottom; palette entries hold 6-bit
// red, green and blue, as the colour registers take them.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> index;
  std::vector<uint8_t> transparent;  // 1 where the pixel is see-through (icons)
  uint8_t palette[16][3] = {};
};

// The size that fits within fitWidth×fitHeight keeping the proportions,
// never larger than the picture itself (each side at least 1).
void FittedSize(int width, int height, int fitWidth, int fitHeight, int& outWidth, int& outHeight);

// The picture scaled to width×height with an averaging filter (premultiplied,
// so see-through pixels do not darken their neighbours).
RgbaPicture ScaledPicture(const RgbaPicture& picture, int width, int height);

// Fitted, put over the background and reduced to 16 colours. A pixel whose
// colour is one of the palette's (as 6-bit registers take it) keeps it.
IndexedPicture ReducedPicture(const RgbaPicture& picture, const PictureOptions& options);

// The file the desktop's readers draw: a 4-bit BMP with the palette at offset
// 54, or an ICO whose picture has the standard palette and a mask.
std::string BitmapFileBytes(const IndexedPicture& picture);
std::string IconFileBytes(const IndexedPicture& picture);

// The n-th (from 1) 8.3 name for a picture brought in from `file`: the
// letters and digits of its own name, lower case, at most 8 ("My Photo.JPG"
// gives "myphoto"), then from the second on a number in place of the last
// characters ("myphoto2"), then `ending` (".bmp").
std::string ShortPictureName(std::string_view file, std::string_view ending, int n);

// The whole path from a picture file's bytes to the BMP or ICO bytes. Returns
// an empty string, or why the picture was refused.
std::string ImportPictureBytes(std::string_view bytes, const PictureOptions& options,
                               long long maxPixels, std::string& fileBytes);

}  // namespace importer
