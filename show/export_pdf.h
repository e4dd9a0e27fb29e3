// The PDF of an export: one page a screen, each page the 640x480 screen as an
// image kept without loss, the file written whole at the end. Builds without
// the PDF library have the same operations, and SavePdf says it cannot.
#pragma once

#include <string>
#include <string_view>

namespace show {

// A new, empty document (any unsaved one is dropped).
void StartPdf();
// The screen as it stands now, as the next page.
void AddScreenToPdf();
// Writes the document safely to `file` and drops it. Returns what went wrong,
// empty on success.
std::string SavePdf(std::string_view file);

}  // namespace show
