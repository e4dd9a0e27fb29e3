// The PDF of an export: one page a screen, each page the 640x480 screen as an
// image kept without loss, the file written whole at the end. Builds without
// the PDF library have the same operations, and Save says it cannot.
#pragma once

#include <string>
#include <string_view>

// The PDF library's surface and context, named here so that the header needs
// no library.
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace show {

// One document being made; whatever is not saved is dropped with it.
class PdfDocument {
 public:
  // A new, empty document of pages the screen's size, 640x480 points.
  PdfDocument();
  // Pages of width x height points, filled by the placing operations below.
  PdfDocument(double width, double height);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The screen as it stands now, as the next page.
  void AddScreen();

  // On the page being made (points from its top-left corner): the screen as
  // it stands now, its top-left corner at (x, y), `scale` points a pixel, an
  // image kept without loss drawn with nearest-pixel sampling; a black box
  // of width x height from (x, y); a thin grey line.
  void PlaceScreen(double x, double y, double scale);
  void PlaceBox(double x, double y, double width, double height);
  void PlaceRule(double x1, double y1, double x2, double y2);
  // Ends the page being made; what is placed next goes on a new page.
  void EndPage();
  // Writes the document safely to `file` and ends it: nothing can be added
  // after. Returns what went wrong, empty on success.
  std::string Save(std::string_view file);

 private:
  cairo_surface_t* document_ = nullptr;
  cairo_t* cr_ = nullptr;  // draws on the page being made
  std::string bytes_;
};

}  // namespace show
