// Builds without the PDF library: an export to PDF is refused with the reason.
#include "show/export_pdf.h"

namespace show {

PdfDocument::PdfDocument() = default;

PdfDocument::~PdfDocument() = default;

void PdfDocument::AddScreen() {}

std::string PdfDocument::Save(std::string_view) {
  return "this build cannot write PDF files; export to a folder of PNG files instead";
}

}  // namespace show
