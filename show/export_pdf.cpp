// The PDF of an export, made by cairo: each screen becomes an image page of
// 640x480 points, drawn with nearest-pixel sampling so every pixel stays whole.
#include "show/export_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "platform/display.h"
#include "platform/files.h"

namespace show {

namespace {

struct PdfState {
  cairo_surface_t* document = nullptr;
  std::string bytes;
};

PdfState pdf;

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Drop() {
  if (pdf.document != nullptr) cairo_surface_destroy(pdf.document);
  pdf.document = nullptr;
  pdf.bytes.clear();
}

// The screen through the colour registers, as cairo's 32-bit pixels.
cairo_surface_t* ScreenImage() {
  using platform::kScreenHeight;
  using platform::kScreenWidth;
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  const platform::DisplayState& display = platform::Display();
  uint32_t shade[platform::kColourRegisters];
  for (int i = 0; i < platform::kColourRegisters; ++i) {
    const uint8_t* p = display.palette[i];
    shade[i] = static_cast<uint32_t>(platform::HostShade(p[0]) << 16 |
                                     platform::HostShade(p[1]) << 8 | platform::HostShade(p[2]));
  }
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

}  // namespace

void StartPdf() {
  Drop();
  pdf.document = cairo_pdf_surface_create_for_stream(Collect, &pdf.bytes, platform::kScreenWidth,
                                                     platform::kScreenHeight);
}

void AddScreenToPdf() {
  cairo_surface_t* image = ScreenImage();
  cairo_t* cr = cairo_create(pdf.document);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
}

std::string SavePdf(std::string_view file) {
  cairo_surface_finish(pdf.document);
  const cairo_status_t status = cairo_surface_status(pdf.document);
  std::string error;
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot make the PDF: ") + cairo_status_to_string(status);
  } else if (std::string why = platform::WriteFileSafely(file, pdf.bytes); !why.empty()) {
    error = "cannot write " + std::string(file) + ": " + why;
  }
  Drop();
  return error;
}

}  // namespace show
