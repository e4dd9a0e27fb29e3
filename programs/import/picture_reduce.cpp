// Scaling with pixman's averaging convolution and colour reduction with
// libimagequant, which remaps to a fixed palette (the standard one) or
// chooses the picture's own 16 colours, dithering or not.
#include <libimagequant.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "machine/display.h"
#include "programs/import/picture.h"

namespace importer {

namespace {

// Packs the pixel as pixman's a8r8g8b8 word with each colour scaled by alpha, rounded: 200 at
// alpha 128 becomes 100.
uint32_t Premultiplied(const uint8_t* rgba) {
  const uint32_t a = rgba[3];
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | scale(rgba[0]) << 16 | scale(rgba[1]) << 8 | scale(rgba[2]);
}

// The way back from Premultiplied, with rounding loss: 100 at alpha 128 gives 199, not the 200 it
// came from. Alpha 0 has no colour to recover and would divide by zero, so it gives black; the min
// holds a colour that filtering left above its alpha.
void Straight(uint32_t argb, uint8_t* rgba) {
  const uint32_t a = argb >> 24;
  auto unscale = [a](uint32_t c) {
    return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
  };
  rgba[0] = unscale(argb >> 16 & 0xFF);
  rgba[1] = unscale(argb >> 8 & 0xFF);
  rgba[2] = unscale(argb & 0xFF);
  rgba[3] = static_cast<uint8_t>(a);
}

// The palette index whose 6-bit colour the pixel is, or -1.
int ExactEntry(const uint8_t* rgb, const uint8_t (*palette)[3], int entries) {
  for (int i = 0; i < entries; ++i) {
    if (rgb[0] >> 2 == palette[i][0] && rgb[1] >> 2 == palette[i][1] &&
        rgb[2] >> 2 == palette[i][2]) {
      return i;
    }
  }
  return -1;
}

// The picture's distinct 6-bit colours when there are 16 or fewer.
bool FewColours(const std::vector<uint8_t>& rgba, uint8_t (*palette)[3], int& entries) {
  entries = 0;
  for (size_t p = 0; p < rgba.size(); p += 4) {
    if (ExactEntry(&rgba[p], palette, entries) >= 0) continue;
    // A seventeenth colour ends the search, with `entries` at 16 and the palette already written
    // to; the caller then has Quantize choose the colours.
    if (entries == 16) return false;
    for (int c = 0; c < 3; ++c) palette[entries][c] = static_cast<uint8_t>(rgba[p + c] >> 2);
    ++entries;
  }
  return true;
}

// Remaps the opaque pixels with libimagequant: to the standard palette, or to
// 16 colours of the picture's own. Fills out.index and out.palette.
void Quantize(std::vector<uint8_t>& rgba, int width, int height, const PictureOptions& options,
              IndexedPicture& out) {
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, 16);
  liq_image* image = liq_image_create_rgba(attr, rgba.data(), width, height, 0);
  if (!options.ownPalette) {
    for (int i = 0; i < 16; ++i) {
      const uint8_t* c = machine::kStandardPalette[i];
      // Fixed colours take up places in the palette, and 16 of them fill the maximum set above,
      // leaving none for the quantizer to choose.
      liq_image_add_fixed_color(image, {static_cast<unsigned char>(machine::HostShade(c[0])),
                                        static_cast<unsigned char>(machine::HostShade(c[1])),
                                        static_cast<unsigned char>(machine::HostShade(c[2])), 255});
    }
  }
  liq_result* result = nullptr;
  if (liq_image_quantize(image, attr, &result) == LIQ_OK) {
    liq_set_dithering_level(result, options.dither ? 1.0f : 0.0f);
    // Remapping comes before the palette is fetched, since libimagequant may still adjust the
    // palette while it remaps.
    liq_write_remapped_image(result, image, out.index.data(), out.index.size());
    const liq_palette* chosen = liq_get_palette(result);
    // Translates the quantizer's index into ours. It has 256 places because the index is a byte,
    // so the lookup further down cannot leave the table.
    uint8_t entry[256] = {};
    for (unsigned i = 0; i < chosen->count && i < 256; ++i) {
      const liq_color& c = chosen->entries[i];
      if (options.ownPalette) {
        out.palette[i][0] = static_cast<uint8_t>(c.r >> 2);
        out.palette[i][1] = static_cast<uint8_t>(c.g >> 2);
        out.palette[i][2] = static_cast<uint8_t>(c.b >> 2);
        entry[i] = static_cast<uint8_t>(i);
        continue;
      }
      // The quantizer orders its palette as it likes: each entry is the
      // standard colour nearest to it.
      int best = 0, bestDistance = 1 << 30;
      for (int s = 0; s < 16; ++s) {
        const uint8_t* st = machine::kStandardPalette[s];
        const int dr = c.r - machine::HostShade(st[0]), dg = c.g - machine::HostShade(st[1]),
                  db = c.b - machine::HostShade(st[2]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = s;
      }
      entry[i] = static_cast<uint8_t>(best);
    }
    // Done once the whole table is filled. With the picture's own palette the table maps each
    // index to itself.
    for (uint8_t& i : out.index) i = entry[i];
    liq_result_destroy(result);
  }
  liq_image_destroy(image);
  liq_attr_destroy(attr);
}

}  // namespace

void FittedSize(int width, int height, int fitWidth, int fitHeight, int& outWidth, int& outHeight) {
  outWidth = width;
  outHeight = height;
  if (width <= fitWidth && height <= fitHeight) return;
  // The tighter side decides: 1000×500 into 640×480 has ratios 0.64 and 0.96, so it becomes
  // 640×320. The clamp lifts a side that rounds to 0, as 2000×1 would, back to 1; it needs both
  // fit sizes to be at least 1.
  const double scale =
      std::min(static_cast<double>(fitWidth) / width, static_cast<double>(fitHeight) / height);
  outWidth = std::clamp(static_cast<int>(std::lround(width * scale)), 1, fitWidth);
  outHeight = std::clamp(static_cast<int>(std::lround(height * scale)), 1, fitHeight);
}

RgbaPicture ScaledPicture(const RgbaPicture& picture, int width, int height) {
  // pixman works directly on these two vectors and does not own them, so they must live until both
  // images are released. `target` holds the result afterwards.
  std::vector<uint32_t> source(static_cast<size_t>(picture.width) * picture.height);
  for (size_t p = 0; p < source.size(); ++p) source[p] = Premultiplied(&picture.pixels[p * 4]);
  std::vector<uint32_t> target(static_cast<size_t>(width) * height);
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height,
                                                  source.data(), picture.width * 4);
  pixman_image_t* to =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, target.data(), width * 4);
  // The transform leads from target to source, so the factor is source over target: 1000 pixels to
  // 640 gives 1.5625.
  const double sx = static_cast<double>(picture.width) / width;
  const double sy = static_cast<double>(picture.height) / height;
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
  pixman_image_set_transform(from, &transform);
  // Near the borders the filter reaches outside the picture. Repeating the edge pixels there keeps
  // the border from fading into transparency.
  pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
  int count = 0;
  // The box is as wide as the scale factor, so each target pixel averages the source pixels it
  // covers. The last two arguments are bits, giving 16 subpixel positions each way.
  pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
      &count, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_BOX,
      PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
  pixman_image_set_filter(from, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
  pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, width, height);
  // The filter array was allocated by pixman for the caller to free; set_filter keeps its own
  // copy.
  std::free(parameters);
  pixman_image_unref(from);
  pixman_image_unref(to);
  RgbaPicture scaled{width, height, std::vector<uint8_t>(target.size() * 4)};
  for (size_t p = 0; p < target.size(); ++p) Straight(target[p], &scaled.pixels[p * 4]);
  return scaled;
}

IndexedPicture ReducedPicture(const RgbaPicture& picture, const PictureOptions& options) {
  int width = 0, height = 0;
  int fitWidth = options.fitWidth, fitHeight = options.fitHeight;
  // Icons obey both limits, so a smaller fit size still applies.
  if (options.icon) {
    fitWidth = std::min(fitWidth, kIconMaxSide);
    fitHeight = std::min(fitHeight, kIconMaxSide);
  }
  FittedSize(picture.width, picture.height, fitWidth, fitHeight, width, height);
  // An unscaled picture keeps its pixels exactly.
  RgbaPicture fitted = width == picture.width && height == picture.height
                           ? picture
                           : ScaledPicture(picture, width, height);

  IndexedPicture out;
  out.width = width;
  out.height = height;
  out.transparent.assign(static_cast<size_t>(width) * height, 0);
  // Over the background: an icon's pixels less than half opaque are its
  // mask instead.
  const uint8_t* background = machine::kStandardPalette[std::clamp(options.background, 0, 15)];
  for (size_t p = 0; p < out.transparent.size(); ++p) {
    uint8_t* px = &fitted.pixels[p * 4];
    const int a = px[3];
    // Alpha 127 goes to the mask and 128 is blended. Masked pixels all become the same black, so
    // their hidden colours do not influence the choice of palette.
    if (options.icon && a < 128) {
      out.transparent[p] = 1;
      px[0] = px[1] = px[2] = 0;
    } else {
      for (int c = 0; c < 3; ++c) {
        // Alpha 255 returns the pixel's own value unchanged and alpha 0 gives the background's
        // shade.
        px[c] = static_cast<uint8_t>(
            (px[c] * a + machine::HostShade(background[c]) * (255 - a) + 127) / 255);
      }
    }
    px[3] = 255;
  }

  int entries = 16;
  out.index.assign(out.transparent.size(), 0);
  // FewColours runs only for an own palette. When it succeeds, Quantize is skipped and the loop at
  // the end sets each index, since every pixel then has an exact entry.
  if (!options.ownPalette || !FewColours(fitted.pixels, out.palette, entries)) {
    if (!options.ownPalette)
      std::memcpy(out.palette, machine::kStandardPalette, sizeof out.palette);
    Quantize(fitted.pixels, width, height, options, out);
  }
  for (size_t p = 0; p < out.index.size(); ++p) {
    // Comes after Quantize to overrule it: dithering may have given a neighbouring colour to a
    // pixel that the palette holds exactly.
    const int exact = ExactEntry(&fitted.pixels[p * 4], out.palette, entries);
    if (exact >= 0) out.index[p] = static_cast<uint8_t>(exact);
    // Last, so that a masked pixel ends at index 0 even if its black matched another entry.
    if (out.transparent[p]) out.index[p] = 0;
  }
  return out;
}

}  // namespace importer
