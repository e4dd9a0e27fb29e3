// The PDF of an export: one page a screen, each page the 640x480 screen as an
// image kept without loss, the file written whole at the end. Builds without
// the PDF library have the same operations, and Save says it cannot.
#pragma once

#include <string>
#include <string_view>

// The PDF library's surface, named here so that the header needs no library.
typedef struct _cairo_surface cairo_surface_t;

namespace show {

// One document being made; whatever is not saved is dropped with it.
class PdfDocument {
 public:
  // A new, empty document.
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The screen as it stands now, as the next page.
  void AddScreen();
  // Writes the document safely to `file` and ends it: nothing can be added
  // after. Returns what went wrong, empty on success.
  std::string Save(std::string_view file);

 private:
  cairo_surface_t* document_ = nullptr;
  std::string bytes_;
};

}  // namespace show
