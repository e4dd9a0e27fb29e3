// The PDF of an export, made by cairo: each screen becomes a page of 640x480
// points holding the screen as an image without loss, drawn with nearest-pixel
// sampling, so that a page read back at 72 dots an inch gives every pixel.
#include "show/export_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "files/files.h"
#include "machine/display.h"

namespace show {

namespace {

using machine::kScreenHeight;
using machine::kScreenWidth;

// A renderer that counts an image's last pixel column and row one further
// than its edge (as poppler's pdftoppm does) stretches an image of the page's
// size by one pixel and smooths it. The same image drawn again a hair smaller
// fills exactly the page's pixels there; elsewhere it covers the first copy
// with the same colours. The document holds the image once.
constexpr double kInside = 1.0 - 1.0 / 4096;

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The host shade of every colour register, as 0xRRGGBB.
void Shades(uint32_t shade[machine::kColourRegisters]) {
  const machine::DisplayState& display = machine::Display();
  for (int i = 0; i < machine::kColourRegisters; ++i) {
    const uint8_t* p = display.palette[i];
    shade[i] = static_cast<uint32_t>(machine::HostShade(p[0]) << 16 |
                                     machine::HostShade(p[1]) << 8 | machine::HostShade(p[2]));
  }
}

// The screen through the colour registers, as cairo's 32-bit pixels.
cairo_surface_t* ScreenImage(const uint32_t shade[]) {
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  const machine::DisplayState& display = machine::Display();
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < kScreenHeight; ++y) {
    uint32_t row[kScreenWidth];
    for (int x = 0; x < kScreenWidth; ++x) row[x] = shade[display.pixel[y][x]];
    std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride), row, sizeof row);
  }
  cairo_surface_mark_dirty(image);
  return image;
}

// The image over the page from its top-left corner, `scale` times its size.
void PaintImage(cairo_t* cr, cairo_surface_t* image, double scale) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

PdfDocument::PdfDocument() : PdfDocument(kScreenWidth, kScreenHeight) {}

PdfDocument::PdfDocument(double width, double height)
    : document_(cairo_pdf_surface_create_for_stream(Collect, &bytes_, width, height)),
      cr_(cairo_create(document_)) {}

PdfDocument::~PdfDocument() {
  cairo_destroy(cr_);
  cairo_surface_destroy(document_);
}

void PdfDocument::AddScreen() {
  uint32_t shade[machine::kColourRegisters];
  Shades(shade);
  cairo_surface_t* image = ScreenImage(shade);
  PaintImage(cr_, image, 1.0);
  PaintImage(cr_, image, kInside);
  cairo_show_page(cr_);
  cairo_surface_destroy(image);
}

void PdfDocument::PlaceScreen(double x, double y, double scale) {
  uint32_t shade[machine::kColourRegisters];
  Shades(shade);
  cairo_surface_t* image = ScreenImage(shade);
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  PaintImage(cr_, image, scale);
  cairo_restore(cr_);
  cairo_surface_destroy(image);
}

void PdfDocument::PlaceBox(double x, double y, double width, double height) {
  cairo_save(cr_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_rectangle(cr_, x, y, width, height);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void PdfDocument::PlaceRule(double x1, double y1, double x2, double y2) {
  cairo_save(cr_);
  cairo_set_source_rgb(cr_, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr_, 0.5);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void PdfDocument::EndPage() {
  cairo_show_page(cr_);
}

std::string PdfDocument::Save(std::string_view file) {
  // The context lets go of the document first (cairo_destroy takes nullptr).
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(document_);
  const cairo_status_t status = cairo_surface_status(document_);
  if (status != CAIRO_STATUS_SUCCESS) {
    return std::string("cannot make the PDF: ") + cairo_status_to_string(status);
  }
  if (std::string why = files::WriteFileSafely(file, bytes_); !why.empty()) {
    return "cannot write " + std::string(file) + ": " + why;
  }
  return {};
}

}  // namespace show
