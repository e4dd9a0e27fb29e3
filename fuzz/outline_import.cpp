// The Markdown import on arbitrary outlines, the whole way to the written
// script: a talk is either refused naming one of the outline's lines, or
// written as a script that reads back whole with every object it holds.
// Images are given sizes of their own (nothing is read from files).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "presentation/presentation.h"
#include "presentation/script.h"
#include "programs/import/outline.h"
#include "toolkit/controls.h"

namespace {

// Glyphs of widths 0..15 by code, so that wrapping meets narrow and wide ones.
std::string MixedFont() {
  std::string bytes;
  for (int code = 32; code <= 255; ++code) {
    const int width = code % 16;
    bytes += static_cast<char>(width);
    bytes += '\0';
    bytes += std::string(static_cast<size_t>(2 * width), '\x01');
  }
  return bytes;
}

int ObjectCount(const presentation::Presentation& p) {
  return static_cast<int>(presentation::ObjectsInPageOrder(p).size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (toolkit::ResetToolkit(), true);
  (void)ready;
  static const std::string font = MixedFont();
  static auto talk = std::make_unique<presentation::Presentation>();
  static auto back = std::make_unique<presentation::Presentation>();
  const std::string_view markdown(reinterpret_cast<const char*>(data), size);
  // Lines as CommonMark counts them: a line ends at LF, CR LF or a lone CR.
  long long lines = 1;
  for (size_t i = 0; i < markdown.size(); ++i) {
    if (markdown[i] == '\n' ||
        (markdown[i] == '\r' && (i + 1 == markdown.size() || markdown[i + 1] != '\n')))
      ++lines;
  }

  std::vector<importer::OutlineImage> images = importer::OutlineImages(markdown);
  for (size_t i = 0; i < images.size(); ++i) {
    images[i].width = static_cast<int>(1 + i * 97 % 2000);
    images[i].height = static_cast<int>(1 + i * 61 % 1500);
  }
  int line = 0;
  const std::string problem = importer::BuildTalk(markdown, {}, font, images, *talk, line);
  if (!problem.empty()) {
    if (line < 0 || line > lines) std::abort();
    return 0;
  }
  for (const importer::OutlineImage& image : images) {
    if (image.fileName.size() > 12 || image.fitWidth > 560 || image.fitHeight > 370) std::abort();
  }
  std::string script;
  if (!presentation::WritePresentation(*talk, script).ok) std::abort();
  presentation::SetStartUpState(*back);
  const presentation::ScriptResult read = presentation::ReadPresentationText(*back, script);
  if (!read.ok || read.skippedLines != 0 || ObjectCount(*back) != ObjectCount(*talk)) std::abort();
  return 0;
}
