// The contact sheet: the thumbnail of every exported page on one PNG picture,
// four to a row, each with its page number under it.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/display.h"
#include "show/show_state.h"
#include "show/thumbnail.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

namespace show {

namespace {

// Builds the sheet in memory, one byte a pixel, and hands it to the PNG writer in a single call at
// the end. The thumbnails are drawn into their own array first, because the display then serves as
// scratch space for setting the page numbers. When no page is left to export the function returns
// before anything is written, and a failed write comes back as text.
constexpr int kColumns = 4;
constexpr int kMargin = 8;
constexpr int kColumnWidth = 136;
constexpr int kRowHeight = 120;
constexpr int kWidth = kMargin + kColumns * kColumnWidth;  // 552
constexpr int kNumberRows = 16;
constexpr uint8_t kBackground = 7;

}  // namespace

std::string ExportSheet(const presentation::Presentation& p, const ShowSources& sources,
                        int fromPage, std::string_view out) {
  PrepareShow(p, sources);
  int pages[presentation::kPages];
  const int count = PagesShownFrom(fromPage, pages);
  if (count == 0) return "there is no page " + std::to_string(fromPage) + " or later to export";
  // Static, so the array takes no stack; only the first count entries belong to this call.
  static Thumbnail thumbnails[presentation::kPages];
  DrawThumbnails(p, sources, pages, count, thumbnails);

  // Rounds up: 5 pages give (5 + 3) / 4 = 2 rows and a height of 8 + 120 * 2 = 248.
  const int rows = (count + kColumns - 1) / kColumns;
  const int height = kMargin + kRowHeight * rows;
  std::vector<uint8_t> sheet(static_cast<size_t>(kWidth * height), kBackground);
  auto at = [&](int x, int y) { return sheet.begin() + y * kWidth + x; };
  // Each number is set on the display, on the sheet's colour, and copied.
  machine::SetGraphicsMode();
  const toolkit::Font& font = Show().desktopFont;
  for (int k = 0; k < count; ++k) {
    // For k = 5 the cell is column 1, row 1: x = 8 + 136 = 144, y = 8 + 120 = 128.
    const int x = kMargin + kColumnWidth * (k % kColumns);
    const int y = kMargin + kRowHeight * (k / kColumns);
    for (int row = 0; row < kThumbnailHeight; ++row) {
      std::copy_n(thumbnails[k].pixel[row], kThumbnailWidth, at(x, y + row));
    }
    // The number before was set in this same corner, so it is wiped before the next is drawn.
    machine::DrawLine(0, 0, kThumbnailWidth - 1, kNumberRows - 1, kBackground,
                      machine::LineKind::FilledBox);
    const std::string number = toolkit::NumberText(pages[k]);
    const int left = (kThumbnailWidth - toolkit::FontTextWidth(font, number, 0)) / 2;
    toolkit::DrawFontText(font, number, left, (kNumberRows - toolkit::kGlyphRows) / 2, 0);
    for (int row = 0; row < kNumberRows; ++row) {
      std::copy_n(machine::Display().pixel[row], kThumbnailWidth,
                  at(x, y + kThumbnailHeight + row));
    }
  }
  const std::string why = WriteStandardPng(out, kWidth, height, sheet.data());
  return why.empty() ? why : "cannot write " + std::string(out) + ": " + why;
}

}  // namespace show
