#include "toolkit/pictures.h"

#include <algorithm>
#include <cstdint>

#include "files/files.h"
#include "machine/display.h"
#include "machine/mouse.h"

namespace toolkit {

namespace {

using machine::kScreenHeight;
using machine::kScreenWidth;

// Pictures come from every kind of encoder, and broken ones, so every byte is
// read through these: a byte past the end of the file reads as 0.
int Byte(std::string_view file, int64_t pos) {
  if (pos < 0 || pos >= static_cast<int64_t>(file.size())) return 0;
  return static_cast<uint8_t>(file[static_cast<size_t>(pos)]);
}

int Word(std::string_view file, int64_t pos) {
  return static_cast<int16_t>(Byte(file, pos) | Byte(file, pos + 1) << 8);
}

int64_t Long(std::string_view file, int64_t pos) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint32_t>(Byte(file, pos + i));
  return static_cast<int32_t>(value);
}

// How many bytes of [pos, pos + wanted) the file holds.
int64_t BytesPresent(std::string_view file, int64_t pos, int64_t wanted) {
  const int64_t size = static_cast<int64_t>(file.size());
  if (pos < 0 || pos >= size) return 0;
  return std::min(wanted, size - pos);
}

// The range [first, last] of the units of `unitWidth` pixels, placed from
// `origin` on, that can touch a surface of `limit` pixels; empty when first > last.
struct UnitRange {
  int64_t first, last;
};
UnitRange VisibleUnits(int64_t origin, int64_t unitWidth, int64_t count, int64_t limit) {
  const int64_t first = origin >= 0 ? 0 : (-origin) / unitWidth;
  const int64_t last = origin >= limit ? -1 : (limit - 1 - origin) / unitWidth;
  return {first, std::min(last, count - 1)};
}

// ---- Bitmaps ----

constexpr int kBitmapSignature = 0x4D42;  // "BM"
constexpr int kBitmapPalette = 54;

// Colour register i from palette entry i (blue, green, red, reserved), for the
// entries the file holds; 8-bit shades become the registers' 6 bits.
void LoadBitmapPalette(std::string_view file, int colours) {
  for (int i = 0; i < colours; ++i) {
    const int64_t entry = kBitmapPalette + 4 * i;
    if (BytesPresent(file, entry, 3) < 3) return;
    machine::SetColourRegister(i, Byte(file, entry + 2) / 4, Byte(file, entry + 1) / 4,
                               Byte(file, entry) / 4);
  }
}

// The pixels of one picture row on their way to the surface: each drawn
// pixel's colour, kKeepPixel elsewhere, written as one span. Only the columns
// from `from` to `to` (on the surface) can be drawn; the units of the picture
// that reach the surface may stick out of it by up to kMargin pixels, and
// what they put there is not drawn.
class RowPixels {
 public:
  static constexpr int64_t kMargin = 8;

  RowPixels(int64_t from, int64_t to)
      : first(std::max<int64_t>(from, 0)), last(std::min<int64_t>(to, kScreenWidth - 1)) {
    Clear();
  }

  // Where column c (-kMargin .. kScreenWidth - 1 + kMargin) is held.
  uint8_t* At(int64_t c) { return colour + kMargin + c; }
  // The last column that draws, -1 when none does.
  int64_t LastDrawn() {
    for (int64_t c = last; c >= first; --c) {
      if (*At(c) != machine::kKeepPixel) return c;
    }
    return -1;
  }
  // Writes the row r and clears the colours for the next.
  void Flush(int64_t r) {
    if (first > last || r < 0 || r >= kScreenHeight) return;
    machine::SetPixelSpan(static_cast<int>(first), static_cast<int>(r), At(first),
                          static_cast<int>(last - first + 1));
    Clear();
  }

 private:
  void Clear() {
    if (first <= last) std::fill(At(first), At(last) + 1, machine::kKeepPixel);
  }

  uint8_t colour[kScreenWidth + 2 * kMargin];
  int64_t first, last;
};

// The bytes of one row, each covering 8 / bits pixels from `out` on (pixels
// past the picture's width are drawn by the same rules): a 1-bit pixel is
// drawn in colour 1 where it is set, 4- and 8-bit pixels only when their byte
// is not 0, in the colour's low four bits. The pixels not drawn are left as
// they are.
void DecodeBitmapRow(const uint8_t* bytes, int64_t count, int bits, uint8_t* out) {
  switch (bits) {
    case 1:
      for (int64_t n = 0; n < count; ++n, out += 8) {
        for (int k = 0; k < 8; ++k) {
          if ((bytes[n] & (0x80 >> k)) != 0) out[k] = 1;
        }
      }
      break;
    case 4:
      for (int64_t n = 0; n < count; ++n, out += 2) {
        if (bytes[n] != 0) {
          out[0] = static_cast<uint8_t>(bytes[n] >> 4);
          out[1] = static_cast<uint8_t>(bytes[n] & 15);
        }
      }
      break;
    default:
      for (int64_t n = 0; n < count; ++n, ++out) {
        if (bytes[n] != 0) out[0] = static_cast<uint8_t>(bytes[n] & 15);
      }
      break;
  }
}

// The first row of a bitmap (counted from the file's first, the picture's
// bottom row) that lies on the surface.
int64_t FirstVisibleRow(int64_t bottom) {
  return std::max<int64_t>(0, bottom - (kScreenHeight - 1));
}

// Where a bitmap's rows are and which of their bytes reach the surface.
struct BitmapRows {
  int bits;
  int64_t dataOffset, stride, rowBytes, height;
  int64_t bottom;   // the picture's bottom row, which the file holds first
  UnitRange bytes;  // the bytes of a row that reach the surface
  int64_t from;     // the column of the first of them
};

// How many of the visible bytes of the file's row k the file holds.
int64_t BytesHeld(std::string_view file, const BitmapRows& b, int64_t k) {
  const int64_t present = BytesPresent(file, b.dataOffset + k * b.stride, b.rowBytes);
  return std::min(b.bytes.last, present - 1) - b.bytes.first + 1;
}

// A bitmap's rows when every pixel their visible bytes cover lies inside the
// clip: decoded straight into the display memory (a pixel not drawn is left
// as it is, as a span leaves it), the rows marked changed once, and the last
// pixel drawn set again, so that the turtle path starts where the row by row
// drawing leaves it: at the last pixel drawn of the last row that drew one.
void DrawBitmapRowsInsideClip(std::string_view file, const BitmapRows& b) {
  const auto* data = reinterpret_cast<const uint8_t*>(file.data()) + b.dataOffset + b.bytes.first;
  const int64_t firstK = FirstVisibleRow(b.bottom);
  int64_t k = firstK;
  for (; k < b.height && b.bottom - k >= 0 &&
         BytesPresent(file, b.dataOffset + k * b.stride, b.rowBytes) > 0;
       ++k) {
    const int64_t count = BytesHeld(file, b, k);
    if (count > 0) {
      DecodeBitmapRow(data + k * b.stride, count, b.bits,
                      &machine::Display().pixel[b.bottom - k][b.from]);
    }
  }
  if (k == firstK) return;
  machine::MarkRowsChanged(static_cast<int>(b.bottom - (k - 1)),
                           static_cast<int>(b.bottom - firstK));
  for (int64_t last = k - 1; last >= firstK; --last) {
    const int64_t count = BytesHeld(file, b, last);
    if (count <= 0) continue;
    RowPixels pixels(b.from, b.from + count * (8 / b.bits) - 1);
    DecodeBitmapRow(data + last * b.stride, count, b.bits, pixels.At(b.from));
    const int64_t c = pixels.LastDrawn();
    if (c < 0) continue;
    const auto r = static_cast<int>(b.bottom - last);
    machine::SetPixel(static_cast<int>(c), r, machine::ReadPixel(static_cast<int>(c), r));
    return;
  }
}

// ---- Icons ----

constexpr int64_t kIconDirectorySize = 22;
constexpr int64_t kIconPictureOffset = 18;
constexpr int64_t kIconHeaderSize = 40;
constexpr int kIconPaletteEntries = 16;

struct Box {
  int64_t x1, y1, x2, y2;  // inclusive
};

// Black pixels met by straight scans from the picture's edges take the
// background colour. The row scans stop at the first non-black pixel; the
// column scans pass over leading non-black pixels and repaint the first black
// run they meet. Off the surface every pixel reads black and writing there
// does nothing, so the scans are clipped to the surface with the same result:
// a column that starts off the surface has already met its black run.
//
// The scans read and paint the display memory itself, each pixel as
// ReadPixel reads it and SetPixel paints it (only inside the clip rectangle);
// the rows they cross are marked changed once, and the pixel painted last is
// painted again through SetPixel, so that the turtle path starts there.
class Sweep {
 public:
  Sweep(const Box& box, int background)
      : left(std::max<int64_t>(box.x1, 0)),
        right(std::min<int64_t>(box.x2, kScreenWidth - 1)),
        top(std::max<int64_t>(box.y1, 0)),
        bottom(std::min<int64_t>(box.y2, kScreenHeight - 1)),
        box_(box),
        background_(static_cast<uint8_t>(background & 15)),
        clip_(machine::CurrentClipRectangle()),
        pixel_(machine::Display().pixel) {}

  void Rows() {
    for (int64_t v = top; v <= bottom; ++v) {
      for (int64_t u = left; u <= right && Pixel(u, v) == 0; ++u) Plot(u, v);
      for (int64_t u = right; u >= left && Pixel(u, v) == 0; --u) Plot(u, v);
    }
  }

  void Columns() {
    if (top > bottom) return;
    for (int64_t u = left; u <= right; ++u) {
      Column(u, top, bottom, 1, box_.y1 < top);
      Column(u, bottom, top, -1, box_.y2 > bottom);
    }
  }

  void Finish() {
    if (!painted_) return;
    machine::MarkRowsChanged(static_cast<int>(top), static_cast<int>(bottom));
    machine::SetPixel(static_cast<int>(lastU_), static_cast<int>(lastV_), background_);
  }

  const int64_t left, right, top, bottom;  // the box on the surface

 private:
  int Pixel(int64_t u, int64_t v) const { return pixel_[v][u]; }
  void Plot(int64_t u, int64_t v) {
    if (u >= clip_.x1 && u <= clip_.x2 && v >= clip_.y1 && v <= clip_.y2) {
      pixel_[v][u] = background_;
    }
    painted_ = true;
    lastU_ = u;
    lastV_ = v;
  }

  void Column(int64_t u, int64_t from, int64_t to, int64_t direction, bool found) {
    for (int64_t v = from; v != to + direction; v += direction) {
      const int colour = Pixel(u, v);
      if (found && colour != 0) return;
      if (colour == 0) {
        Plot(u, v);
        found = true;
      }
    }
  }

  const Box box_;
  const uint8_t background_;
  const machine::ClipBounds clip_;
  uint8_t (*pixel_)[kScreenWidth];
  bool painted_ = false;
  int64_t lastU_ = 0, lastV_ = 0;
};

bool DrawIconPicture(int x, int y, std::string_view file) {
  if (!IsIconPicture(file)) return false;
  const int64_t size = static_cast<int64_t>(file.size());
  const int64_t picture = Long(file, kIconPictureOffset);
  const int64_t width = Long(file, picture + 4);
  const int64_t storedHeight = Long(file, picture + 8);
  // The stored height counts the colour picture and the mask below it.
  const int64_t height = Word(file, 0) == 0 ? storedHeight / 2 : storedHeight;
  const int background = machine::ReadPixel(x, y);
  if (width <= 0 || height <= 0) return true;

  const int64_t rowsStart = picture + kIconHeaderSize + 4 * kIconPaletteEntries;
  const int64_t rowBytes = (width + 1) / 2;
  const int64_t stride = (rowBytes + 3) / 4 * 4;
  // Drawing stops where the data ends: the rows the file holds are the
  // picture's bottom rows, and only they are drawn and swept.
  const int64_t dataBytes = BytesPresent(file, rowsStart, size);
  const int64_t rowsPresent = std::min(height, (dataBytes + stride - 1) / stride);
  if (rowsPresent == 0) return true;
  const int64_t firstRow = height - rowsPresent;

  const UnitRange rows = VisibleUnits(y + firstRow, 1, rowsPresent, kScreenHeight);
  const UnitRange pairs = VisibleUnits(x, 2, rowBytes, kScreenWidth);
  const int64_t from = x + 2 * pairs.first, to = x + 2 * pairs.last + 1;
  const machine::ClipBounds clip = machine::CurrentClipRectangle();
  // Where every visible pixel lies inside the clip, the rows are decoded
  // straight into the display memory, marked changed once, and the last pixel
  // drawn is set again so that the turtle path starts there, as the spans
  // would leave it.
  const bool inside = pairs.first <= pairs.last && rows.first <= rows.last && from >= clip.x1 &&
                      to <= clip.x2 && y + firstRow + rows.first >= clip.y1 &&
                      y + firstRow + rows.last <= clip.y2;
  RowPixels pixels(from, to);
  int64_t lastX = -1, lastY = -1;
  for (int64_t n = rows.first; n <= rows.last; ++n) {
    const int64_t j = firstRow + n;
    const int64_t row = rowsStart + (height - 1 - j) * stride;
    const int64_t present = BytesPresent(file, row, rowBytes);
    if (pairs.first < present) {
      const auto* data = reinterpret_cast<const uint8_t*>(file.data()) + row;
      const int64_t end = std::min(pairs.last, present - 1);
      uint8_t* out = inside ? &machine::Display().pixel[y + j][from] : pixels.At(from);
      for (int64_t m = pairs.first; m <= end; ++m, out += 2) {
        out[0] = static_cast<uint8_t>(data[m] >> 4);
        out[1] = static_cast<uint8_t>(data[m] & 15);
      }
      lastX = x + 2 * end + 1, lastY = y + j;
    }
    if (!inside) pixels.Flush(y + j);
  }
  if (inside) {
    machine::MarkRowsChanged(static_cast<int>(y + firstRow + rows.first),
                             static_cast<int>(y + firstRow + rows.last));
    if (lastY >= 0) {
      const auto u = static_cast<int>(lastX), v = static_cast<int>(lastY);
      machine::SetPixel(u, v, machine::ReadPixel(u, v));
    }
  }

  // With a black background the sweeps would leave every pixel as it is.
  if (background == 0) return true;
  const Box box{x, y + firstRow, x + width - 1, y + height - 1};
  Sweep sweep(box, background);
  sweep.Rows();
  sweep.Columns();
  sweep.Finish();
  return true;
}

}  // namespace

bool IsBitmapPicture(std::string_view file) {
  // A file without the whole of both headers is no bitmap.
  if (file.size() < kBitmapPalette) return false;
  if (Word(file, 0) != kBitmapSignature) return false;
  if (Word(file, 30) != 0) return false;
  const int bits = Word(file, 28);
  return bits == 1 || bits == 4 || bits == 8;
}

bool IsIconPicture(std::string_view file) {
  // A file without the whole directory entry and picture header is no icon.
  const int64_t size = static_cast<int64_t>(file.size());
  if (size < kIconDirectorySize) return false;
  const int64_t picture = Long(file, kIconPictureOffset);
  if (picture < 0 || picture > size - kIconHeaderSize) return false;
  return Word(file, picture + 14) == 4;
}

bool DrawBitmapBytes(std::string_view file, int x, int y) {
  if (!IsBitmapPicture(file)) return false;
  const int bits = Word(file, 28);
  const int64_t step = 8 / bits;
  const int64_t dataOffset = Word(file, 10);
  const int64_t width = Word(file, 18);
  const int64_t height = Word(file, 22);

  LoadBitmapPalette(file, 1 << bits);
  // A picture without area covers nothing: no box, no rows (a negative height
  // marks rows stored top first, which are not drawn).
  if (width <= 0 || height <= 0) return true;
  const int64_t x2 = std::min<int64_t>(x + width - 1, kScreenWidth - 1);
  const int64_t y2 = std::min<int64_t>(y + height - 1, kScreenHeight - 1);
  const int64_t x1 = std::max(x, 0), y1 = std::max(y, 0);
  if (x1 <= x2 && y1 <= y2) {
    machine::DrawLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                      static_cast<int>(y2), 0, machine::LineKind::FilledBox);
  }
  if (dataOffset < 0) return true;

  const int64_t rowBytes = (width + step - 1) / step;
  const int64_t stride = (rowBytes + 3) / 4 * 4;
  // The file's first row is the picture's bottom row. Only rows and bytes that
  // can reach the surface are visited; drawing stops where the data ends.
  const int64_t bottom = y + height - 1;
  const UnitRange bytes = VisibleUnits(x, step, rowBytes, kScreenWidth);
  const int64_t from = x + bytes.first * step, to = x + bytes.last * step + step - 1;
  const machine::ClipBounds clip = machine::CurrentClipRectangle();
  if (bytes.first <= bytes.last && from >= clip.x1 && to <= clip.x2 &&
      std::max<int64_t>(y, 0) >= clip.y1 &&
      std::min<int64_t>(bottom, kScreenHeight - 1) <= clip.y2) {
    DrawBitmapRowsInsideClip(file,
                             {bits, dataOffset, stride, rowBytes, height, bottom, bytes, from});
    return true;
  }
  RowPixels pixels(from, to);
  for (int64_t k = FirstVisibleRow(bottom); k < height; ++k) {
    const int64_t r = bottom - k;
    if (r < 0) break;
    const int64_t row = dataOffset + k * stride;
    const int64_t present = BytesPresent(file, row, rowBytes);
    if (present == 0) break;
    const int64_t count = std::min(bytes.last, present - 1) - bytes.first + 1;
    if (count > 0) {
      DecodeBitmapRow(reinterpret_cast<const uint8_t*>(file.data()) + row + bytes.first, count,
                      bits, pixels.At(from));
    }
    pixels.Flush(r);
  }
  return true;
}

void DrawBitmapFile(std::string_view file, int x, int y) {
  const auto bytes = files::ReadWholeFile(file, kPictureFileLimit);
  if (bytes) DrawBitmapBytes(*bytes, x, y);
}

bool DrawIconBytes(int x, int y, std::string_view file) {
  machine::HideMouse();
  const bool drawn = DrawIconPicture(x, y, file);
  machine::ShowMouse();
  return drawn;
}

bool PictureSize(std::string_view file, bool icon, int& width, int& height) {
  int64_t w = 0, h = 0;
  const int64_t size = static_cast<int64_t>(file.size());
  if (icon) {
    if (size < kIconDirectorySize) return false;
    const int64_t picture = Long(file, kIconPictureOffset);
    if (picture < 0 || picture > size - kIconHeaderSize || Word(file, picture + 14) != 4)
      return false;
    w = Long(file, picture + 4);
    const int64_t storedHeight = Long(file, picture + 8);
    h = Word(file, 0) == 0 ? storedHeight / 2 : storedHeight;
  } else {
    if (file.size() < kBitmapPalette || Word(file, 0) != kBitmapSignature) return false;
    w = Word(file, 18);
    h = Word(file, 22);
  }
  width = static_cast<int>(std::clamp<int64_t>(w, 0, 1 << 16));
  height = static_cast<int>(std::clamp<int64_t>(h, 0, 1 << 16));
  return true;
}

void DrawIconFile(int x, int y, std::string_view file, int) {
  const auto bytes = files::ReadWholeFile(file, kPictureFileLimit);
  if (bytes) DrawIconBytes(x, y, *bytes);
}

}  // namespace toolkit
