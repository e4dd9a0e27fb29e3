#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "designer/colour_swatch.h"
#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "designer/unreadable_files.h"
#include "machine/display.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/question.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// One control of a property window. Labels draw in colour 0; a text field
// starts empty and has a width in characters; a number field starts at min.
struct FieldControl {
  enum Type { Label, TextField, NumberField } type;
  int x, y;
  const char* text;  // labels
  int width;         // text fields
  int min, max;      // number fields
  int id;
};

constexpr FieldControl Label(const char* text, int x, int y, int id) {
  return {FieldControl::Label, x, y, text, 0, 0, 0, id};
}
constexpr FieldControl Text(int x, int y, int width, int id) {
  return {FieldControl::TextField, x, y, "", width, 0, 0, id};
}
constexpr FieldControl Number(int x, int y, int min, int max, int id) {
  return {FieldControl::NumberField, x, y, "", 0, min, max, id};
}

// Label ids 1..100 are the canvas texts' and 103 is the page label, so the
// third label of a window is 107. Each label is followed by its field.
// clang-format off
constexpr FieldControl kFontFields[] = {
    Label("File:", 5, 30, 101),     Text(5, 48, 18, 1),
    Label("Port:", 15, 89, 102),    Number(50, 88, 10, 100, 1),
};
constexpr FieldControl kTextFields[] = {
    Label("Text:", 5, 30, 101),     Text(5, 48, 55, 1),
    Label("X:", 15, 76, 102),       Number(50, 75, 0, 640, 1),
    Label("Y:", 15, 96, 107),       Number(50, 95, 0, 480, 2),
    Label("Font:", 15, 116, 104),   Number(50, 115, 10, 100, 3),
    Label("Color:", 145, 76, 105),  Number(180, 75, 0, 15, 4),
};
constexpr FieldControl kShapeFields[] = {
    Label("X:", 15, 26, 101),       Number(50, 25, 0, 640, 1),
    Label("Y:", 15, 46, 102),       Number(50, 45, 0, 480, 2),
    Label("X2:", 15, 66, 107),      Number(50, 65, 0, 640, 3),
    Label("Y2:", 15, 86, 104),      Number(50, 85, 0, 480, 4),
    Label("Color:", 15, 106, 105),  Number(50, 105, 0, 15, 5),
};
constexpr FieldControl kBackdropFields[] = {
    Label("Color:", 15, 26, 101),   Number(50, 25, 0, 15, 1),
};
// Bitmaps and icons: a wider window, so that the file name field keeps its
// 55 characters inside it, and the fields spaced so that none overlaps another.
constexpr FieldControl kPictureFields[] = {
    Label("X:", 15, 31, 101),       Number(50, 30, 0, 640, 1),
    Label("Y:", 15, 61, 102),       Number(50, 60, 0, 480, 2),
    Label("File:", 5, 88, 107),     Text(5, 106, 55, 1),
};
constexpr FieldControl kCircleFields[] = {
    Label("X:", 15, 26, 101),       Number(50, 25, 0, 640, 1),
    Label("Y:", 15, 56, 102),       Number(50, 55, 0, 480, 2),
    Label("Radius:", 15, 86, 107),  Number(50, 85, 1, 400, 3),
    Label("Color:", 15, 126, 106),  Number(50, 125, 0, 15, 6),
};
// clang-format on

struct PropertyWindow {
  const char* title;
  int x2;  // right edge; the windows share the other three
  std::span<const FieldControl> fields;
  int browseX, browseY;  // "Browse" beside the file field; 0: none
};

constexpr int kNarrow = 220, kWide = 520;
// The windows with "Browse" are wider, so that it fits right of the file field.
constexpr int kFontWide = 320, kPictureWide = 620;

// Indexed by kind 1..9.
const PropertyWindow kPropertyWindows[] = {
    {"", 0, {}, 0, 0},
    {"Font", kFontWide, kFontFields, 160, 20},
    {"Text", kWide, kTextFields, 0, 0},
    {"Line", kNarrow, kShapeFields, 0, 0},
    {"Box", kNarrow, kShapeFields, 0, 0},
    {"Filled Box", kNarrow, kShapeFields, 0, 0},
    {"Backdrop", kNarrow, kBackdropFields, 0, 0},
    {"Bitmap", kPictureWide, kPictureFields, 459, 78},
    {"Icon", kPictureWide, kPictureFields, 459, 78},
    {"Circle", kNarrow, kCircleFields, 0, 0},
};

// The record field that number field `id` of the kind's window stands for;
// nullptr where the window has no such field.
int16_t* NumberTarget(presentation::Presentation& p, presentation::Kind kind, int slot, int id) {
  auto pick = [id](std::initializer_list<int16_t*> fields) -> int16_t* {
    return id >= 1 && id <= static_cast<int>(fields.size()) ? fields.begin()[id - 1] : nullptr;
  };
  switch (kind) {
    case presentation::KindFont:
      return pick({&p.PresFontTable[slot].port});
    case presentation::KindText: {
      presentation::TextRecord& t = p.PresTextTable[slot];
      return pick({&t.x, &t.y, &t.font, &t.colour});
    }
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox: {
      presentation::ShapeRecord& r = presentation::ShapeTable(p, kind)[slot];
      return pick({&r.x1, &r.y1, &r.x2, &r.y2, &r.colour});
    }
    case presentation::KindBackdrop:
      return pick({&p.PresBackdropTable[slot].colour});
    case presentation::KindBitmap:
      return pick({&p.PresBitmapTable[slot].x, &p.PresBitmapTable[slot].y});
    case presentation::KindIcon:
      return pick({&p.PresIconTable[slot].x, &p.PresIconTable[slot].y});
    case presentation::KindCircle: {
      // The colour field is number field 6.
      presentation::CircleRecord& c = p.PresCircleTable[slot];
      return pick({&c.x, &c.y, &c.radius, nullptr, nullptr, &c.colour});
    }
    default:
      return nullptr;
  }
}

// The record fields from the window's fields (the text field is the
// object's string); order number and page stay as they are.
void FillRecord(presentation::Presentation& p, presentation::Kind kind, int slot) {
  for (const FieldControl& f : kPropertyWindows[kind].fields) {
    if (f.type == FieldControl::NumberField) {
      if (int16_t* target = NumberTarget(p, kind, slot, f.id)) {
        *target = static_cast<int16_t>(toolkit::NumberFieldValue(f.id));
      }
    } else if (f.type == FieldControl::TextField) {
      if (std::string* text = presentation::ObjectString(p, kind, slot))
        *text = toolkit::TextFieldValue(f.id);
    }
  }
}

// The window of a kind as window windowId, its fields holding the values of
// the object in slot (or, for slot 0, starting empty and at their lowest),
// its button captioned as given.
void BuildPropertyWindow(presentation::Kind kind, int windowId, int slot,
                         std::string_view caption) {
  presentation::Presentation& p = Designer().pres;
  const PropertyWindow& w = kPropertyWindows[kind];
  toolkit::OpenWindow(55, 30, w.x2, 215, w.title, windowId);
  ForgetColourSwatch();
  for (const FieldControl& f : w.fields) {
    switch (f.type) {
      case FieldControl::Label:
        toolkit::AddLabel(f.x, f.y, f.text, 0, f.id);
        break;
      case FieldControl::TextField:
        toolkit::AddTextField(slot != 0 ? *presentation::ObjectString(p, kind, slot) : "", f.x, f.y,
                              f.width, f.id);
        break;
      case FieldControl::NumberField: {
        int max = f.max;
        if (const int16_t* target = slot != 0 ? NumberTarget(p, kind, slot, f.id) : nullptr) {
          // A value from a file may lie outside what Add offers (a text in
          // font 1, say): the field's range takes it in, so that a Change
          // keeps what the user did not touch.
          const int value = *target;
          max = std::max(f.max, value);
          toolkit::AddNumberField(f.x, f.y, std::min(f.min, value), max, f.id);
          toolkit::SetNumberFieldValue(f.id, value);
        } else {
          toolkit::AddNumberField(f.x, f.y, f.min, f.max, f.id);
        }
        // The fields of range 0..15 are the colours.
        if (f.min == 0 && f.max == 15) AddColourSwatch(windowId, f.id, f.x, f.y, max);
        break;
      }
    }
  }
  toolkit::AddButton(caption, 15, 123, kAddObjectButton);
  if (w.browseX != 0) toolkit::AddButton("Browse", w.browseX, w.browseY, kBrowseButton);
}

constexpr int kKeepNameButton = 35;
constexpr int kBackToWindowButton = 36;

// For a font, bitmap or icon whose file cannot be read: whether to keep the
// name all the same (OK) or go back to the window to change it (Cancel, the
// close box, Escape).
bool MayKeepFileName(presentation::Kind kind) {
  if (kind != presentation::KindFont && kind != presentation::KindBitmap &&
      kind != presentation::KindIcon)
    return true;
  // An empty name names no file: nothing to look for.
  const std::string name = toolkit::TextFieldValue(1);
  const std::string problem = name.empty() ? "" : FileProblem(kind, name);
  if (problem.empty()) return true;
  const std::string text = "The file " + name + " cannot be read (" + problem + ")";
  static constexpr toolkit::QuestionButton kButtons[] = {{"OK", 15, kKeepNameButton},
                                                         {"Cancel", 100, kBackToWindowButton}};
  const toolkit::WindowPlace w = toolkit::WindowPlaceOf(toolkit::ActiveWindow());
  toolkit::RefreshDesktopFont();
  const int width =
      std::clamp(toolkit::FontTextWidth(toolkit::DesktopFont(), text, toolkit::kStylePlain) + 30,
                 220, machine::kScreenWidth - 1 - w.x1);
  return toolkit::AskQuestion({w.x1, w.y1 + 60, w.x1 + width, w.y1 + 160, "Message", text,
                               kButtons}) == kKeepNameButton;
}

void CloseEditedWindows(int windowId) {
  toolkit::RemoveWindowControls(windowId);
  toolkit::CloseWindow(windowId);
  // Opened over the Delete window: that closes too, as after an Add.
  if (windowId == kPropertyWindow) toolkit::CloseWindow(kListWindow);
}

}  // namespace

void OpenPropertyWindow(presentation::Kind kind) {
  if (kind < presentation::KindFont || kind > presentation::KindCircle) return;
  Designer().editing = {};
  BuildPropertyWindow(kind, kPropertyWindow, 0, "Add");
  if (kind == presentation::KindText) toolkit::RedrawScreen();
}

void OpenChangeWindow(ObjectId id, int windowId) {
  if (id.kind < presentation::KindFont || id.kind > presentation::KindCircle || id.slot < 1 ||
      id.slot > presentation::kUsableSlots)
    return;
  DesignerState& d = Designer();
  const presentation::Kind kind = static_cast<presentation::Kind>(id.kind);
  d.editing = id;
  d.editingWindow = windowId;
  toolkit::RemoveWindowControls(windowId);
  BuildPropertyWindow(kind, windowId, id.slot, "Change");
  toolkit::RedrawScreen();
}

bool TakeChangeWindowValues() {
  DesignerState& d = Designer();
  const ObjectId id = d.editing;
  d.editing = {};
  if (id.kind < presentation::KindFont || id.kind > presentation::KindCircle) return false;
  if (!MayKeepFileName(static_cast<presentation::Kind>(id.kind))) {
    d.editing = id;
    return false;
  }
  FillRecord(d.pres, static_cast<presentation::Kind>(id.kind), id.slot);
  RecordChange();
  return true;
}

void ChangeObjectFromProperties() {
  if (!TakeChangeWindowValues()) return;
  toolkit::RedrawBatch batch;
  CloseEditedWindows(Designer().editingWindow);
  ShowPageAndRedraw();
}

void AddObjectFromProperties() {
  if (Designer().editing.kind != 0) {
    ChangeObjectFromProperties();
    return;
  }
  presentation::Presentation& p = Designer().pres;
  const int chosen = toolkit::ListSelection(kKindList);
  if (chosen < presentation::KindFont || chosen > presentation::KindCircle) return;
  const presentation::Kind kind = static_cast<presentation::Kind>(chosen);
  if (!MayKeepFileName(kind)) return;
  const int slot = presentation::CreateObject(p, kind);
  if (slot == 0) {
    ShowMessage(LimitMessage(p, kind));
  } else {
    FillRecord(p, kind, slot);
    RecordChange();
  }
  toolkit::RemoveWindowControls(kPropertyWindow);
  toolkit::CloseWindow(kPropertyWindow);
  toolkit::CloseWindow(kListWindow);
  // The new object shows at once.
  ShowPageAndRedraw();
}

}  // namespace designer
