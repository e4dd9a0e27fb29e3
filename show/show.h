// The show: a presentation played on the whole screen, page by page, as its
// audience sees it. Each page starts from the standard colour registers and a
// screen of colour 0, and its objects are drawn in the order Save writes them.
// The show stops at every wait and at the end of every page whose last object
// is not a wait; the viewer goes on, back, to the first or the last page.
#pragma once

#include <string>
#include <string_view>

#include "presentation/presentation.h"

namespace show {

// Where the show finds what a presentation names: its folder (fonts and
// pictures are found relative to it; empty for the current folder) and the
// desktop's own font (the bytes of a font file; empty: the desktop's font file
// in the current folder). Every font is read when the show is prepared.
// `warn` false keeps the warnings about missing fonts and pictures to itself.
struct ShowSources {
  std::string folder;
  std::string desktopFont;
  bool warn = true;
};

// Plays p from the first shown page at or after fromPage, with the pointer
// hidden, until the viewer goes on past the last stop or presses Escape. The
// screen is left as the show last drew it. Returns false, showing nothing,
// when no page is shown from fromPage on.
bool PlayShow(const presentation::Presentation& p, const ShowSources& sources, int fromPage);

// Draws the pages without a window from the first shown page at or after
// fromPage on, and writes the screen at the end of each: into the PDF file
// `out` (a name ending in ".pdf" in any case), one PDF page a page, else into
// the folder `out` (made when missing) as page-NN.png, and with `steps` also
// page-NN-K.png at every stop K = 1, 2, ... of page NN. Every file is written
// safely. Returns what went wrong, empty on success.
std::string ExportShow(const presentation::Presentation& p, const ShowSources& sources,
                       int fromPage, std::string_view out, bool steps);

// Draws page `page` on the whole screen as the show leaves it after its last
// stop (a page the show does not show: a fresh page). The pointer is left as
// it is.
void DrawShownPage(const presentation::Presentation& p, const ShowSources& sources, int page);

// Whether an export to `name` writes a PDF file: a name ending in ".pdf" in
// any letter case.
bool NamesPdfFile(std::string_view name);

// The contact sheet: one PNG file `out` holding the thumbnail of every page
// exported from fromPage on, four to a row: the sheet is 552 pixels wide and
// 8 + 120 * rows tall in colour 7, the k-th page's thumbnail (k = 0, 1, ...)
// at (8 + 136 * (k mod 4), 8 + 120 * (k div 4)), its page number centred
// under it in colour 0 in the desktop's font, in the 16 rows below it.
// Returns what went wrong, empty on success.
std::string ExportSheet(const presentation::Presentation& p, const ShowSources& sources,
                        int fromPage, std::string_view out);

// Handouts: the PDF file `out` of A4 portrait sheets holding perSheet pages
// each (1, 2, 3, 4, 6 or 9; HandoutPagesPerSheet says which), the screen at the
// end of each page as an image kept without loss, numbered under it; 2 and 3
// a sheet leave ruled lines for notes at the right of each page.
bool HandoutPagesPerSheet(int n);
std::string ExportHandout(const presentation::Presentation& p, const ShowSources& sources,
                          int fromPage, std::string_view out, int perSheet);
// What DrawShownPage prepared for p (its fonts and pictures) serves these:
// a text in the font of a port as the show draws it, the width it covers, and
// the size of a bitmap's or icon's picture (false when it draws nothing).
void DrawShownText(int port, std::string_view text, int x, int y, int colour);
int ShownTextWidth(int port, std::string_view text);
bool ShownPictureSize(presentation::Kind kind, int slot, int& width, int& height);

// The first page at or after fromPage that a show shows (page 1 and every
// page that is declared or holds objects, as Save writes them); 0 when none.
int FirstShownPage(const presentation::Presentation& p, int fromPage);

}  // namespace show
