// Handouts: A4 portrait sheets of 1, 2, 3, 4, 6 or 9 pages each, in a grid
// within margins, every page an image kept without loss with its number
// under it in the desktop's font; with 2 and 3 a sheet, ruled lines for notes beside each page.
#include <algorithm>
#include <string>

#include "machine/display.h"
#include "show/export_pdf.h"
#include "show/show_state.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

namespace show {

namespace {

// A4 in points, and the sheet's margins and the room between pages.
constexpr double kSheetWidth = 595.276;
constexpr double kSheetHeight = 841.89;
constexpr double kMargin = 36;
constexpr double kGap = 18;
constexpr double kNumberRoom = 16;    // under each page, its number
constexpr double kNumberPixel = 1;    // points a pixel of the desktop's font
constexpr double kRuleStep = 20;      // between the lines for notes
constexpr double kNotesShare = 0.44;  // of a cell's width, with 2 and 3 a sheet

struct Grid {
  int perSheet, columns, rows;
};
constexpr Grid kGrids[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {6, 2, 3}, {9, 3, 3}};

// The grid of perSheet pages a sheet; nullptr when there is none.
const Grid* GridOf(int perSheet) {
  const Grid* grid = std::find_if(std::begin(kGrids), std::end(kGrids),
                                  [perSheet](const Grid& g) { return g.perSheet == perSheet; });
  return grid == std::end(kGrids) ? nullptr : grid;
}

// A text in the desktop's font, each pixel of its glyphs a black box of
// kNumberPixel points, centred on x with its top at y.
void PlaceText(PdfDocument& pdf, const toolkit::Font& font, std::string_view text, double x,
               double y) {
  double left = x - kNumberPixel * toolkit::FontTextWidth(font, text, toolkit::kStylePlain) / 2;
  for (const char ch : text) {
    const int g = std::clamp(static_cast<unsigned char>(ch) - 32, 0, toolkit::kGlyphCount - 1);
    const int width = font.FontGlyphs[g][0];
    for (int row = 0; row < toolkit::kGlyphRows; ++row) {
      const unsigned mask = font.rowMasks[g][row];
      for (int c = 0; c < width;) {
        if ((mask >> c & 1) == 0) {
          ++c;
          continue;
        }
        int end = c;
        while (end < width && (mask >> end & 1) != 0) ++end;
        pdf.PlaceBox(left + kNumberPixel * c, y + kNumberPixel * row, kNumberPixel * (end - c),
                     kNumberPixel);
        c = end;
      }
    }
    left += kNumberPixel * (width + 1);
  }
}

}  // namespace

bool HandoutPagesPerSheet(int n) {
  return GridOf(n) != nullptr;
}

std::string ExportHandout(const presentation::Presentation& p, const ShowSources& sources,
                          int fromPage, std::string_view out, int perSheet) {
  const Grid* grid = GridOf(perSheet);
  if (grid == nullptr) return "a handout has 1, 2, 3, 4, 6 or 9 pages a sheet";
  PrepareShow(p, sources);
  int pages[presentation::kPages];
  const int count = PagesShownFrom(fromPage, pages);
  if (count == 0) return "there is no page " + std::to_string(fromPage) + " or later to export";

  const bool notes = perSheet == 2 || perSheet == 3;
  const double cellWidth = (kSheetWidth - 2 * kMargin - (grid->columns - 1) * kGap) / grid->columns;
  const double cellHeight = (kSheetHeight - 2 * kMargin - (grid->rows - 1) * kGap) / grid->rows;
  const double imageRoom = notes ? cellWidth * (1 - kNotesShare) : cellWidth;
  const double scale = std::min(imageRoom / machine::kScreenWidth,
                                (cellHeight - kNumberRoom) / machine::kScreenHeight);
  const double imageWidth = scale * machine::kScreenWidth;
  const double imageHeight = scale * machine::kScreenHeight;

  PdfDocument pdf(kSheetWidth, kSheetHeight);
  const toolkit::Font& font = Show().desktopFont;
  int onSheet = 0;
  for (int k = 0; k < count; ++k) {
    DrawPageEnd(pages[k]);
    const double cellX = kMargin + (onSheet % grid->columns) * (cellWidth + kGap);
    const double cellY = kMargin + (onSheet / grid->columns) * (cellHeight + kGap);
    const double x = notes ? cellX : cellX + (cellWidth - imageWidth) / 2;
    pdf.PlaceScreen(x, cellY, scale);
    PlaceText(pdf, font, toolkit::NumberText(pages[k]), x + imageWidth / 2,
              cellY + imageHeight + 2);
    if (notes) {
      for (double y = cellY + kRuleStep; y <= cellY + imageHeight; y += kRuleStep)
        pdf.PlaceRule(x + imageWidth + kGap, y, cellX + cellWidth, y);
    }
    if (++onSheet == perSheet) {
      pdf.EndPage();
      onSheet = 0;
    }
  }
  if (onSheet != 0) pdf.EndPage();
  return pdf.Save(out);
}

}  // namespace show
