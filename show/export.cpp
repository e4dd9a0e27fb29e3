// The export: every page drawn as the show draws it, written as PNG files or
// one PDF.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/files.h"
#include "machine/machine.h"
#include "show/export_pdf.h"
#include "show/show_state.h"

namespace show {

namespace {

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Writes page-NN.png for the last stop of each page and, with steps, page-NN-K.png for every stop.
// A page 3 with two stops gives page-03-1.png, page-03-2.png and page-03.png, the last two showing
// the same screen.
std::string ExportPngFolder(std::string_view out, int first, bool steps) {
  const std::string folder = files::HostPath(out);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make the folder " + std::string(out) + ": " + error.message();
  const ShowState& s = Show();
  int stopOfPage = 0;
  for (int i = first; i < s.stopCount; ++i) {
    const Stop& stop = s.stops[i];
    // Counts stops within a page, starting again at 1 when the page changes. Testing i > first
    // also keeps the look back from going before the array.
    stopOfPage = i > first && s.stops[i - 1].page == stop.page ? stopOfPage + 1 : 1;
    DrawStop(i);
    const std::string page = folder + "/page-" + TwoDigits(stop.page);
    if (steps && !machine::WriteScreenshot(page + "-" + std::to_string(stopOfPage) + ".png"))
      return "cannot write the pages into " + std::string(out);
    // The test for the last stop comes first, so stops[i + 1] is never read beyond stopCount.
    const bool pageEnds = i + 1 == s.stopCount || s.stops[i + 1].page != stop.page;
    if (pageEnds && !machine::WriteScreenshot(page + ".png"))
      return "cannot write the pages into " + std::string(out);
  }
  return {};
}

}  // namespace

// Decides the kind of export: "Talk.PDF" becomes one document, and a name with another ending is
// taken as a folder for PNG files.
bool NamesPdfFile(std::string_view name) {
  if (name.size() < 4) return false;
  std::string end(name.substr(name.size() - 4));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

std::string ExportShow(const presentation::Presentation& p, const ShowSources& sources,
                       int fromPage, std::string_view out, bool steps) {
  PrepareShow(p, sources);
  const int first = FirstStopFrom(fromPage);
  if (first < 0) return "there is no page " + std::to_string(fromPage) + " or later to export";
  if (!NamesPdfFile(out)) return ExportPngFolder(out, first, steps);
  // One PDF page for the screen at the end of every page.
  PdfDocument pdf;
  const ShowState& s = Show();
  for (int i = first; i < s.stopCount; ++i) {
    DrawStop(i);
    if (i + 1 == s.stopCount || s.stops[i + 1].page != s.stops[i].page) pdf.AddScreen();
  }
  return pdf.Save(out);
}

}  // namespace show
