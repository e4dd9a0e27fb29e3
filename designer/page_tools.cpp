#include "designer/page_tools.h"

#include <cmath>
#include <string>

#include "designer/dialogs.h"
#include "designer/file_selector.h"
#include "designer/outline_trace.h"
#include "designer/page_changes.h"
#include "designer/page_editor.h"
#include "designer/page_objects.h"
#include "designer/page_view.h"
#include "designer/picture_import.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "show/show.h"

namespace designer {

namespace {

constexpr Bounds kScreen{0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1};

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

Point OnGrid(Point p) {
  return {GridPoint(p.x), GridPoint(p.y)};
}

// What follows the pointer while the button is held.
enum class Outline { Bounds, Line, Box, Circle };

int RadiusBetween(Point a, Point b) {
  return static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y)));
}

// The object's first point: the one the grid holds when it moves.
Point FirstPoint(ObjectId id) {
  const presentation::Presentation& p = Designer().pres;
  switch (id.kind) {
    case presentation::KindText:
      return {p.PresTextTable[id.slot].x, p.PresTextTable[id.slot].y};
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox: {
      const presentation::ShapeRecord& r =
          presentation::ShapeTable(p, static_cast<presentation::Kind>(id.kind))[id.slot];
      return {r.x1, r.y1};
    }
    case presentation::KindCircle:
      return {p.PresCircleTable[id.slot].x, p.PresCircleTable[id.slot].y};
    case presentation::KindBitmap:
      return {p.PresBitmapTable[id.slot].x, p.PresBitmapTable[id.slot].y};
    case presentation::KindIcon:
      return {p.PresIconTable[id.slot].x, p.PresIconTable[id.slot].y};
    default:
      return {0, 0};
  }
}

// A drag: from the press, the outline of the kind; for Bounds, the object's
// bounds and first point, which the grid holds.
struct Drag {
  Outline outline;
  Point from;
  Bounds bounds{0, 0, 0, 0};
  Point first{0, 0};
};

// The movement that takes the object's first point by the pointer's
// movement, onto the grid while it is on.
Point Movement(const Drag& drag, Point at) {
  const Point moved =
      OnGrid({drag.first.x + at.x - drag.from.x, drag.first.y + at.y - drag.from.y});
  return {moved.x - drag.first.x, moved.y - drag.first.y};
}

void DrawOutline(OutlineTrace& trace, const Drag& drag, Point at) {
  switch (drag.outline) {
    case Outline::Bounds: {
      const Point m = Movement(drag, at);
      if (m.x == 0 && m.y == 0) return;
      const Bounds& b = drag.bounds;
      TraceBox(trace, {b.x1 + m.x, b.y1 + m.y, b.x2 + m.x, b.y2 + m.y}, kScreen, kInvertedColour);
      return;
    }
    case Outline::Line:
      TraceLine(trace, drag.from.x, drag.from.y, at.x, at.y, kScreen, kInvertedColour);
      return;
    case Outline::Box:
      TraceBox(trace,
               {std::min(drag.from.x, at.x), std::min(drag.from.y, at.y),
                std::max(drag.from.x, at.x), std::max(drag.from.y, at.y)},
               kScreen, kInvertedColour);
      return;
    case Outline::Circle:
      TraceCircle(trace, drag.from.x, drag.from.y, RadiusBetween(drag.from, at), kScreen,
                  kInvertedColour);
      return;
  }
}

// Follows the pointer until the button is up, the outline drawn for each
// place the pointer (held to the grid) reaches; answers where it was let go.
// Nothing of the outline stays.
Point FollowDrag(const Drag& drag) {
  static OutlineTrace trace;  // large; one drag at a time
  trace.count = 0;
  Point shown = drag.from;
  for (;;) {
    int left = 0, right = 0, x = 0, y = 0;
    machine::ReadMouse(left, right, x, y);
    const Point at = drag.outline == Outline::Bounds ? Point{x, y} : OnGrid({x, y});
    if (left != -1 || at == shown) {
      if (left == -1) continue;
      machine::HideMouse();
      PutBack(trace);
      machine::ShowMouse();
      return at;
    }
    shown = at;
    machine::HideMouse();
    PutBack(trace);
    DrawOutline(trace, drag, at);
    machine::ShowMouse();
  }
}

void SelectAndMove(Point at) {
  PageEditorState& e = Designer().editor;
  const ObjectId hit = PageObjectAt(at.x, at.y);
  if (hit.kind == 0) {
    const bool hadOne = e.selection.kind != 0;
    e.selection = {};
    if (hadOne) DrawEditorPage();
    WaitForRelease();
    return;
  }
  const bool wasSelected = hit == e.selection;
  if (!wasSelected) {
    e.selection = hit;
    DrawEditorPage();
  }
  const Drag drag{Outline::Bounds, at, PageObjectBounds(hit), FirstPoint(hit)};
  const Point m = Movement(drag, FollowDrag(drag));
  if (m.x != 0 || m.y != 0) {
    MoveSelection(m.x, m.y);
  } else if (wasSelected) {
    EditSelectionProperties();
  }
}

void DrawShape(Tool tool, Point at) {
  const Point from = OnGrid(at);
  const Outline outline = tool == Tool::Line     ? Outline::Line
                          : tool == Tool::Circle ? Outline::Circle
                                                 : Outline::Box;
  const Point to = FollowDrag({outline, from});
  if (to == from) return;
  if (tool == Tool::Circle) {
    SelectNew(AddCircleAt(from.x, from.y, RadiusBetween(from, to)));
  } else {
    SelectNew(AddShape(tool, from.x, from.y, to.x, to.y));
  }
}

// The port a new text takes: the last one added or changed in this run, else
// the lowest the presentation's fonts declare, else 10.
int NewTextPort() {
  const DesignerState& d = Designer();
  if (d.editor.fontPort != 0) return d.editor.fontPort;
  int lowest = 0;
  for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
    const int port = d.pres.PresFontTable[slot].port;
    if (port > 0 && (lowest == 0 || port < lowest)) lowest = port;
  }
  return lowest != 0 ? lowest : 10;
}

// The text typed so far at its place, in its port and colour, and the caret
// after it.
void DrawTyped(Point at, int port, const std::string& text, int colour) {
  machine::HideMouse();
  show::DrawShownText(port, text, at.x, at.y, colour);
  const int caret = at.x + show::ShownTextWidth(port, text);
  for (int y = at.y; y < at.y + kGlyphRows; ++y)
    machine::SetPixel(caret, y, machine::ReadPixel(caret, y) ^ 15);
  machine::ShowMouse();
}

// Typing on the page: a new text at the point, or (slot != 0) the text of
// that slot changed in place. Enter keeps it, Escape drops it.
void TypeText(Point at, int slot) {
  DesignerState& d = Designer();
  presentation::Presentation& p = d.pres;
  const int port = slot != 0 ? p.PresTextTable[slot].font : NewTextPort();
  const int colour = slot != 0 ? p.PresTextTable[slot].colour : d.editor.colour;
  const std::string original = slot != 0 ? p.PresTextStrings[slot] : std::string();
  std::string text = original;
  WaitForRelease();
  d.editor.selection = {};
  for (bool typing = true; typing;) {
    // The page without the text, then the text as typed so far.
    if (slot != 0) p.PresTextStrings[slot].clear();
    DrawEditorPage();
    DrawTyped(at, port, text, colour);
    std::string key;
    while (key.empty()) key = machine::ReadKey();
    if (key.size() != 1) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == machine::kEnter || c == machine::kEscape) {
      typing = false;
      if (c == machine::kEscape) text = original;
    } else if (c == machine::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (c >= 32) {
      text += static_cast<char>(c);
    }
  }
  if (slot != 0) p.PresTextStrings[slot] = original;
  if (text == original) {
    DrawEditorPage();
    return;
  }
  d.editor.fontPort = port;
  if (slot == 0) return SelectNew(AddTextAt(at.x, at.y, port, text));
  d.editor.selection = {presentation::KindText, slot};
  // A text emptied is no text: it goes.
  if (text.empty()) return DeleteSelection();
  p.PresTextStrings[slot] = text;
  PageChanged();
}

void PlaceText(Point at) {
  const ObjectId hit = PageObjectAt(at.x, at.y);
  if (hit.kind == presentation::KindText) {
    const presentation::TextRecord& t = Designer().pres.PresTextTable[hit.slot];
    return TypeText({t.x, t.y}, hit.slot);
  }
  TypeText(OnGrid(at), 0);
}

void PlacePicture(Point at) {
  WaitForRelease();
  const Point to = OnGrid(at);
  std::string chosen;
  const FileAnswer answer = AskFileName("Picture", chosen, "\\", kPicturePatterns);
  // A PNG, JPEG or GIF comes in as a bitmap.
  if (answer != FileAnswer::Chosen || !TakeChosenPicture(chosen, false)) {
    DrawEditorPage();
    return;
  }
  const bool icon = chosen.size() >= 4 && (chosen.substr(chosen.size() - 4) == ".ico" ||
                                           chosen.substr(chosen.size() - 4) == ".ICO");
  SelectNew(
      AddPictureAt(icon ? presentation::KindIcon : presentation::KindBitmap, to.x, to.y, chosen));
  DrawEditorPage();
}

}  // namespace

void HandlePagePress(int x, int y) {
  const Point at{x, y};
  switch (Designer().editor.tool) {
    case Tool::Select:
      return SelectAndMove(at);
    case Tool::Text:
      return PlaceText(at);
    case Tool::Line:
    case Tool::Box:
    case Tool::FilledBox:
    case Tool::Circle:
      return DrawShape(Designer().editor.tool, at);
    case Tool::Picture:
      return PlacePicture(at);
  }
}

}  // namespace designer
