// A talk from a CommonMark outline: headings and thematic breaks start pages,
// paragraphs and list items become texts, images become bitmaps and a line
// holding only "+" an action wait.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/presentation.h"

namespace importer {

struct OutlineOptions {
  int backdrop = 1;                             // blue
  int titleColour = 14;                         // yellow
  int textColour = 15;                          // white
  std::string fontFile = "fonts\\verdana.fon";  // as the script names it
};

// An image of the outline, in the order they appear. The caller fills the
// picture's size; BuildTalk fills where it goes and the box it is fitted to.
struct OutlineImage {
  std::string source;  // as the outline names it
  int line = 0;
  int width = 0, height = 0;
  int x = 0, y = 0, fitWidth = 0, fitHeight = 0;
  std::string fileName;  // the bitmap's 8.3 name, as the script names it
};

// The layout of a page, in pixels of the 640×480 screen.
inline constexpr int kOutlineMargin = 40;
inline constexpr int kOutlineTitleY = 40;
inline constexpr int kOutlineRuleY = 58;  // the line under a title
inline constexpr int kOutlineTextY = 90;
inline constexpr int kOutlineLineStep = 20;
inline constexpr int kOutlineIndent = 20;
inline constexpr int kOutlineBottom = 460;  // nothing passes this row
inline constexpr const char* kContinuedTitle = "(continued)";

// The images the outline names, in order (sizes not yet known).
std::vector<OutlineImage> OutlineImages(std::string_view markdown);

// Builds the talk into p (fresh), measuring texts in the glyph widths of
// fontBytes. Images must hold their pictures' sizes, in the order
// OutlineImages gives. Returns an empty string, or why the outline was
// refused; `line` then names the outline's line (0: none).
std::string BuildTalk(std::string_view markdown, const OutlineOptions& options,
                      std::string_view fontBytes, std::vector<OutlineImage>& images,
                      presentation::Presentation& p, int& line);

}  // namespace importer
