// Page 1 of a presentation as a file manager's icon: the Pages window's
// thumbnail of it, scaled to a size and written as a PNG file.
#pragma once

#include <string>

#include "presentation/presentation.h"
#include "show/show.h"

namespace show {

// The sizes a thumbnail may be asked for: its longer side, in pixels.
constexpr int kSmallestThumbnailFile = 16;
constexpr int kLargestThumbnailFile = 1024;

// Draws the first page the show shows (from page 1) as the Pages window's
// thumbnail (DrawThumbnails) and writes it to `file`, `size` pixels wide and
// three quarters of that high, each pixel the thumbnail's pixel under it, in
// the standard palette. Draws on the display. Returns "" or the reason.
std::string WriteThumbnailFile(const presentation::Presentation& p, const ShowSources& sources,
                               int size, const std::string& file);

}  // namespace show
