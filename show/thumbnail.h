// A page reduced to a thumbnail: the page as the show draws it after its last
// stop, in the colour numbers of the standard palette, 128x96 pixels, one for
// each 5x5 block of the screen.
#pragma once

#include <cstdint>

#include "presentation/presentation.h"
#include "show/show.h"

namespace show {

constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 96;
constexpr int kThumbnailBlock = 5;  // screen pixels a thumbnail pixel stands for, each way

struct Thumbnail {
  uint8_t pixel[kThumbnailHeight][kThumbnailWidth];
};

// Reduces a 640x480 screen of colour numbers: each thumbnail pixel takes the
// colour that covers most pixels of its block, leaving out `base` (ties go to
// the lower colour number); a block of the base colour alone shows it. So
// lines and small texts stay visible on any backdrop.
void ReduceScreen(const uint8_t (&screen)[480][640], int base, Thumbnail& out);

// The colour a page is drawn on: that of its last backdrop, else 0.
int PageBaseColour(const presentation::Presentation& p, int page);

// The thumbnails of pages[0..count) into out[0..count), each page drawn as the
// show draws it at its end (a page the show does not show is all colour 0).
// Draws on the display: the caller keeps what it showed, when it matters.
void DrawThumbnails(const presentation::Presentation& p, const ShowSources& sources,
                    const int* pages, int count, Thumbnail* out);

}  // namespace show
