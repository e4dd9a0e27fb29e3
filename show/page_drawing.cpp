// How the show draws a page: the display's own operations for backdrops and
// shapes, the toolkit's text, bitmap and icon drawing for the rest.
#include <cstdio>
#include <iterator>
#include <optional>

#include "files/files.h"
#include "files/message_text.h"
#include "machine/display.h"
#include "show/show_state.h"
#include "toolkit/font.h"
#include "toolkit/pictures.h"

namespace show {

namespace {

using machine::LineKind;
using presentation::Kind;

// Turns the objects of a presentation into drawing calls, with the fonts and pictures they name
// kept in two tables in the shared show state. PrepareFiles empties and refills those tables, so
// it has to run before anything is drawn or measured. After that StartPage clears the screen and
// DrawObject paints one object at a time over what is already there. Lookups go through PortOfText
// and Picture, which also enter a port or file not met before. A missing font falls back to the
// desktop's and a missing picture draws nothing, each with a warning unless warnings are off.
void Warn(const std::string& what) {
  if (!Show().sources.warn) return;
  std::fprintf(stderr, "show: %s\n", what.c_str());
}

PortFont* FindPort(ShowState& s, int port) {
  for (int i = 0; i < s.fontCount; ++i) {
    if (s.fonts[i].port == port) return &s.fonts[i];
  }
  return nullptr;
}

// The font of a port, entered (undeclared) on its first use when no font
// declares it; nullptr only when the table is full.
PortFont* PortOfText(ShowState& s, int port) {
  if (PortFont* font = FindPort(s, port)) return font;
  if (s.fontCount == kMaxPorts) return nullptr;
  PortFont& font = s.fonts[s.fontCount++];
  // PrepareFiles only sets the count back to 0, so this entry may still hold a font and flags of
  // an earlier show; they are cleared before use.
  font = PortFont{};
  font.port = static_cast<int16_t>(port);
  return &font;
}

// Does nothing for a usable font. The flag is set even when Warn prints nothing, so a port is
// reported at most once after each PrepareFiles.
void WarnOnce(PortFont& font) {
  if (font.usable || font.warned) return;
  font.warned = true;
  const std::string port = "font port " + std::to_string(font.port);
  if (!font.declared) {
    Warn(port + " is not declared by any fopen; its texts use the desktop's font");
  } else {
    Warn(port + ": " + font.file + " is missing or empty; its texts use the desktop's font");
  }
}

// The font a port's texts are drawn in.
const toolkit::Font& TextFont(ShowState& s, int port) {
  // With the table full there is no entry to carry the flag, so such a port gets the desktop's
  // font without a warning.
  PortFont* font = PortOfText(s, port);
  if (font != nullptr) WarnOnce(*font);
  return font != nullptr && font->usable ? font->font : s.desktopFont;
}

void DrawText(ShowState& s, int slot) {
  const presentation::TextRecord& t = s.pres->PresTextTable[slot];
  toolkit::DrawFontText(TextFont(s, t.font), s.pres->PresTextStrings[slot], t.x, t.y, t.colour);
}

// The picture file of that name, entered (and read) when first named;
// nullptr only when the table is full.
PictureFile* Picture(ShowState& s, const std::string& name) {
  // A file that could not be read is found here too, so it is not tried again for each object that
  // names it.
  for (int i = 0; i < s.pictureCount; ++i) {
    if (s.pictures[i].name == name) return &s.pictures[i];
  }
  if (s.pictureCount == static_cast<int>(std::size(s.pictures))) return nullptr;
  PictureFile& picture = s.pictures[s.pictureCount++];
  picture = PictureFile{};
  picture.name = name;
  const std::optional<std::string> path = PresentationFile(name);
  // Refused: named once, as a file that cannot be read.
  if (!path) {
    // PresentationFile has already printed the refusal; setting the flag keeps DrawPicture from
    // reporting the same file again.
    picture.warned = true;
    return &picture;
  }
  std::optional<std::string> bytes = files::ReadWholeFile(*path);
  picture.readable = bytes.has_value();
  if (bytes) picture.bytes = std::move(*bytes);
  return &picture;
}

// A picture that cannot be read, or is not a picture the desktop draws,
// draws nothing and is named once.
void DrawPicture(ShowState& s, presentation::Kind kind, int slot) {
  const presentation::Presentation& p = *s.pres;
  const bool bitmap = kind == presentation::KindBitmap;
  PictureFile* picture = Picture(s, bitmap ? p.PresBitmapFiles[slot] : p.PresIconFiles[slot]);
  if (picture == nullptr) return;
  bool drawn = false;
  if (picture->readable && bitmap) {
    const presentation::BitmapRecord& b = p.PresBitmapTable[slot];
    drawn = toolkit::DrawBitmapBytes(picture->bytes, b.x, b.y);
  } else if (picture->readable) {
    const presentation::IconRecord& i = p.PresIconTable[slot];
    drawn = toolkit::DrawIconBytes(i.x, i.y, picture->bytes);
  }
  // Readable bytes can still fail to draw, so the warning depends on the result of drawing and not
  // on readable alone.
  if (drawn || picture->warned) return;
  picture->warned = true;
  Warn("picture " + picture->name + " is missing or cannot be drawn; nothing is drawn for it");
}

}  // namespace

void DrawShownText(int port, std::string_view text, int x, int y, int colour) {
  toolkit::DrawFontText(TextFont(Show(), port), text, x, y, colour);
}

// Measures with the font DrawShownText would use, fallback included, so widths match what is
// drawn. Measuring a port first can therefore also enter it in the table and print its warning.
int ShownTextWidth(int port, std::string_view text) {
  return toolkit::FontTextWidth(TextFont(Show(), port), text, toolkit::kStylePlain);
}

bool ShownPictureSize(presentation::Kind kind, int slot, int& width, int& height) {
  ShowState& s = Show();
  const bool bitmap = kind == presentation::KindBitmap;
  // Checked before the tables are indexed: only bitmaps and icons have a picture file, and the
  // slot comes from the caller. On this return width and height are left untouched.
  if ((!bitmap && kind != presentation::KindIcon) || slot < 0 || slot > presentation::kSlots)
    return false;
  PictureFile* picture =
      Picture(s, bitmap ? s.pres->PresBitmapFiles[slot] : s.pres->PresIconFiles[slot]);
  return picture != nullptr && picture->readable &&
         toolkit::PictureSize(picture->bytes, !bitmap, width, height);
}

// ConfinedPath answers with the reason for a refusal, or an empty string once path is filled in. A
// refusal is printed here, so callers mark their entry as warned and do not print a second
// message.
std::optional<std::string> PresentationFile(std::string_view name) {
  std::string path;
  if (std::string refusal = files::ConfinedPath(Show().sources.folder, name, path);
      !refusal.empty()) {
    Warn(files::EscapedText(name) + ": " + refusal);
    return std::nullopt;
  }
  return path;
}

void PrepareFiles() {
  ShowState& s = Show();
  const presentation::Presentation& p = *s.pres;
  // Resetting the counts is what drops the previous show's fonts and pictures; without it, a port
  // or name used before would find its old entry.
  s.fontCount = 0;
  s.pictureCount = 0;
  if (s.sources.desktopFont.empty()) {
    toolkit::LoadDesktopFontFile(s.desktopFont);
  } else {
    toolkit::ParseFont(s.sources.desktopFont, s.desktopFont);
  }
  // Slots count from 1. When two slots declare the same port they share one entry, and the later
  // slot's file and usable flag replace the earlier ones.
  for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
    const presentation::FontRecord& f = p.PresFontTable[slot];
    if (f.port == 0) continue;  // Save writes no such font
    PortFont* font = PortOfText(s, f.port);
    font->declared = true;
    font->file = p.PresFontFiles[slot];
    const std::optional<std::string> path = PresentationFile(font->file);
    // Refused: named once already.
    if (!path) font->warned = true;
    const std::optional<std::string> bytes =
        path ? files::ReadWholeFile(*path) : std::optional<std::string>();
    // An empty file counts as missing, so its port falls back to the desktop's font.
    font->usable = bytes && !bytes->empty();
    if (font->usable) toolkit::ParseFont(*bytes, font->font);
  }
  // Reads every picture the show's objects name ahead of time, so drawing a page finds them in the
  // table while it has room.
  for (int i = 0; i < s.objectCount; ++i) {
    const presentation::ObjectRef& o = s.objects[i];
    if (o.kind == presentation::KindBitmap) Picture(s, p.PresBitmapFiles[o.slot]);
    if (o.kind == presentation::KindIcon) Picture(s, p.PresIconFiles[o.slot]);
  }
}

// Called before a page's objects, so that neither colours nor pixels of the page before show
// through. The box's corners are inclusive, hence the width and height less 1.
void StartPage() {
  machine::SetStandardColourRegisters();
  machine::DrawLine(0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1, 0,
                    LineKind::FilledBox);
}

void DrawObject(const presentation::ObjectRef& object) {
  ShowState& s = Show();
  const presentation::Presentation& p = *s.pres;
  const int slot = object.slot;
  switch (object.kind) {
    case presentation::KindBackdrop:
      machine::DrawLine(0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1,
                        p.PresBackdropTable[slot].colour, LineKind::FilledBox);
      break;
    case presentation::KindText:
      DrawText(s, slot);
      break;
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox: {
      // Lines, boxes and filled boxes share one record layout; ShapeTable picks the table for the
      // kind, and only the LineKind differs in the call.
      const presentation::ShapeRecord& r = presentation::ShapeTable(p, object.kind)[slot];
      const LineKind kind = object.kind == presentation::KindLine  ? LineKind::Line
                            : object.kind == presentation::KindBox ? LineKind::Box
                                                                   : LineKind::FilledBox;
      machine::DrawLine(r.x1, r.y1, r.x2, r.y2, r.colour, kind);
      break;
    }
    case presentation::KindCircle: {
      const presentation::CircleRecord& c = p.PresCircleTable[slot];
      machine::DrawCircle(c.x, c.y, c.radius, c.colour);
      break;
    }
    case presentation::KindBitmap:
    case presentation::KindIcon:
      DrawPicture(s, object.kind, slot);
      break;
    // These kinds put nothing on the screen; they are listed so that the switch names them without
    // a default.
    case presentation::KindFont:
    case presentation::KindWait:
    case presentation::KindPage:
      break;
  }
}

}  // namespace show
