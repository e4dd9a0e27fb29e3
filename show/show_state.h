// The show's tables: the objects of the pages shown, in the order Save writes
// them; the stops; the font of every port; the pictures already warned about.
// One plain struct, filled when a show is prepared. Internal to the show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/presentation.h"
#include "show/show.h"
#include "toolkit/font.h"

namespace show {

// Fonts have no page, so at most the other nine kinds' slots are shown.
constexpr int kMaxObjects = (presentation::KindWait - 1) * presentation::kUsableSlots;
constexpr int kMaxStops = kMaxObjects + presentation::kPages;
// Every declared port, and every port a text names without a declaration.
constexpr int kMaxPorts = 2 * presentation::kUsableSlots;

// The screen of `page` once the objects [first, end) of the object table are
// drawn on a fresh page; `first` is the page's first object.
struct Stop {
  int16_t page = 0;
  int16_t first = 0;
  int16_t end = 0;
};

// The font of a port: the declared file's, parsed when the show is prepared,
// or none (the desktop's font is used, with one warning).
struct PortFont {
  int16_t port = 0;
  bool declared = false;
  bool usable = false;
  bool warned = false;
  std::string file;
  toolkit::Font font;
};

// A picture file a page names, read once for the show; `readable` false when
// it could not be read (it draws nothing and is warned about once).
struct PictureFile {
  std::string name;
  bool readable = false;
  bool warned = false;
  std::string bytes;
};

struct ShowState {
  const presentation::Presentation* pres = nullptr;
  ShowSources sources;
  presentation::ObjectRef objects[kMaxObjects] = {};
  int objectCount = 0;
  Stop stops[kMaxStops] = {};
  int stopCount = 0;
  PortFont fonts[kMaxPorts];
  int fontCount = 0;
  PictureFile pictures[2 * presentation::kUsableSlots];
  int pictureCount = 0;
  int shownStop = -1;  // the stop the screen shows, -1 before the first
  // The desktop's font, for the texts whose port has none.
  toolkit::Font desktopFont;
};

ShowState& Show();

// Fills the tables for p: the pages shown, their stops, the fonts of its ports
// and its pictures (their files read now). Nothing is drawn.
void PrepareShow(const presentation::Presentation& p, const ShowSources& sources);
// The first stop on a page at or after `page`; -1 when there is none.
int FirstStopFrom(int page);
// The pages shown from `page` on, in order, into pages[0..]; how many.
int PagesShownFrom(int page, int* pages);

// The screen at stop `index`: drawn on from the stop shown when that is an
// earlier stop of the same page, else from the start of the page.
void DrawStop(int index);
// The screen as the show leaves page `page` after its last stop; a page the
// show does not show: a fresh page.
void DrawPageEnd(int page);

// A fresh page: the standard colour registers and the whole screen in colour 0.
void StartPage();
// One object of the presentation, as the show draws it.
void DrawObject(const presentation::ObjectRef& object);
// Reads the fonts of the presentation's ports (the last declaration of a port
// in Save's order wins, as reading the script does) and its picture files.
void PrepareFiles();

// Writes a picture of width x height colour numbers (row by row) as the PNG
// file `out`, in the standard colours, safely. Returns what went wrong, empty
// on success (builds without a PNG writer of their own say they cannot).
std::string WriteStandardPng(std::string_view out, int width, int height, const uint8_t* pixels);

// The file a presentation names, found relative to the presentation's folder.
std::optional<std::string> PresentationFile(std::string_view name);

}  // namespace show
