// Builds without the PDF library: an export to PDF is refused with the reason.
#include "show/export_pdf.h"

namespace show {

PdfDocument::PdfDocument() = default;

PdfDocument::PdfDocument(double, double) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::AddScreen() {}

void PdfDocument::PlaceScreen(double, double, double) {}

void PdfDocument::PlaceBox(double, double, double, double) {}

void PdfDocument::PlaceRule(double, double, double, double) {}

void PdfDocument::EndPage() {}

std::string PdfDocument::Save(std::string_view) {
  return "this build cannot write PDF files; export to a folder of PNG files instead";
}

}  // namespace show
