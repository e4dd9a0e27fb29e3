// The texts drawn lately, each as the strip of pixels its glyphs made: the
// labels, captions and titles a redraw draws again and again are drawn from
// it without being set glyph by glyph.
#pragma once

#include <cstdint>
#include <string>

#include "machine/display.h"

namespace toolkit {

constexpr int kHeldTextStrips = 64;

// A text's glyphs as drawn from column x: the strip (its rows from the text's
// y; only columns left..right hold the glyphs, none when left < 0), the pixel
// the glyphs set last relative to (x, y), if any, and the advance.
struct TextStrip {
  machine::PixelStrip strip;
  int left, right;
  bool last;
  int lastDx, lastDy;
  int advance;
};

// One held text: the strip of `text` drawn from column x in `style` with the
// glyphs of font load `fontLoad`.
struct HeldTextStrip {
  bool held;
  int x, style;
  uint32_t fontLoad;
  std::string text;
  TextStrip drawn;
};

struct TextStripCache {
  HeldTextStrip slots[kHeldTextStrips];
};

}  // namespace toolkit
