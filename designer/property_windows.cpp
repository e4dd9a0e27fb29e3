#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "toolkit/controls.h"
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
};

constexpr int kNarrow = 220, kWide = 520;

// Indexed by kind 1..9.
const PropertyWindow kPropertyWindows[] = {
    {"", 0, {}},
    {"Font", kNarrow, kFontFields},
    {"Text", kWide, kTextFields},
    {"Line", kNarrow, kShapeFields},
    {"Box", kNarrow, kShapeFields},
    {"Filled Box", kNarrow, kShapeFields},
    {"Backdrop", kNarrow, kBackdropFields},
    {"Bitmap", kWide, kPictureFields},
    {"Icon", kWide, kPictureFields},
    {"Circle", kNarrow, kCircleFields},
};

int16_t Field(int id) {
  return static_cast<int16_t>(toolkit::NumberFieldValue(id));
}

void SetShape(ShapeRecord& s) {
  s.x1 = Field(1);
  s.y1 = Field(2);
  s.x2 = Field(3);
  s.y2 = Field(4);
  s.colour = Field(5);
}

// The record fields from the window's fields; order number and page are the
// creation's.
void FillRecord(Presentation& p, Kind kind, int slot) {
  switch (kind) {
    case KindFont:
      p.PresFontFiles[slot] = toolkit::TextFieldValue(1);
      p.PresFontTable[slot].port = Field(1);
      break;
    case KindText: {
      TextRecord& t = p.PresTextTable[slot];
      p.PresTextStrings[slot] = toolkit::TextFieldValue(1);
      t.x = Field(1);
      t.y = Field(2);
      t.font = Field(3);
      t.colour = Field(4);
      break;
    }
    case KindLine:
      SetShape(p.PresLineTable[slot]);
      break;
    case KindBox:
      SetShape(p.PresBoxTable[slot]);
      break;
    case KindFilledBox:
      SetShape(p.PresFilledBoxTable[slot]);
      break;
    case KindBackdrop:
      p.PresBackdropTable[slot].colour = Field(1);
      break;
    case KindBitmap:
      p.PresBitmapTable[slot].x = Field(1);
      p.PresBitmapTable[slot].y = Field(2);
      p.PresBitmapFiles[slot] = toolkit::TextFieldValue(1);
      break;
    case KindIcon:
      p.PresIconTable[slot].x = Field(1);
      p.PresIconTable[slot].y = Field(2);
      p.PresIconFiles[slot] = toolkit::TextFieldValue(1);
      break;
    case KindCircle: {
      CircleRecord& c = p.PresCircleTable[slot];
      c.x = Field(1);
      c.y = Field(2);
      c.radius = Field(3);
      c.colour = Field(6);
      break;
    }
    default:
      break;
  }
}

// The field values of the object a "Change" window edits, in the order of the
// window's fields: the text field's, then each number field's by id.
struct FieldValues {
  std::string text;
  int numbers[7] = {};  // by number field id
};

FieldValues ValuesOf(const Presentation& p, Kind kind, int slot) {
  FieldValues v;
  auto shape = [&](const ShapeRecord& s) {
    v.numbers[1] = s.x1;
    v.numbers[2] = s.y1;
    v.numbers[3] = s.x2;
    v.numbers[4] = s.y2;
    v.numbers[5] = s.colour;
  };
  if (const std::string* text = ObjectString(p, kind, slot)) v.text = *text;
  switch (kind) {
    case KindFont:
      v.numbers[1] = p.PresFontTable[slot].port;
      break;
    case KindText: {
      const TextRecord& t = p.PresTextTable[slot];
      v.numbers[1] = t.x;
      v.numbers[2] = t.y;
      v.numbers[3] = t.font;
      v.numbers[4] = t.colour;
      break;
    }
    case KindLine:
    case KindBox:
    case KindFilledBox:
      shape(ShapeTable(p, kind)[slot]);
      break;
    case KindBackdrop:
      v.numbers[1] = p.PresBackdropTable[slot].colour;
      break;
    case KindBitmap:
      v.numbers[1] = p.PresBitmapTable[slot].x;
      v.numbers[2] = p.PresBitmapTable[slot].y;
      break;
    case KindIcon:
      v.numbers[1] = p.PresIconTable[slot].x;
      v.numbers[2] = p.PresIconTable[slot].y;
      break;
    case KindCircle: {
      const CircleRecord& c = p.PresCircleTable[slot];
      v.numbers[1] = c.x;
      v.numbers[2] = c.y;
      v.numbers[3] = c.radius;
      v.numbers[6] = c.colour;
      break;
    }
    default:
      break;
  }
  return v;
}

// The window of a kind as window windowId, its fields holding the values
// given (or starting empty and at their lowest), its button captioned as given.
void BuildPropertyWindow(Kind kind, int windowId, const FieldValues* values,
                         std::string_view caption) {
  const PropertyWindow& w = kPropertyWindows[kind];
  toolkit::OpenWindow(55, 30, w.x2, 215, w.title, windowId);
  for (const FieldControl& f : w.fields) {
    switch (f.type) {
      case FieldControl::Label:
        toolkit::AddLabel(f.x, f.y, f.text, 0, f.id);
        break;
      case FieldControl::TextField:
        toolkit::AddTextField(values ? values->text : "", f.x, f.y, f.width, f.id);
        break;
      case FieldControl::NumberField:
        if (values) {
          // A value from a file may lie outside what Add offers (a text in
          // font 1, say): the field's range takes it in, so that a Change
          // keeps what the user did not touch.
          const int value = values->numbers[f.id];
          toolkit::AddNumberField(f.x, f.y, std::min(f.min, value), std::max(f.max, value), f.id);
          toolkit::SetNumberFieldValue(f.id, value);
        } else {
          toolkit::AddNumberField(f.x, f.y, f.min, f.max, f.id);
        }
        break;
    }
  }
  toolkit::AddButton(caption, 15, 123, kAddObjectButton);
}

void CloseEditedWindows(int windowId) {
  toolkit::RemoveWindowControls(windowId);
  toolkit::CloseWindow(windowId);
  // Opened over the Delete window: that closes too, as after an Add.
  if (windowId > kListWindow) toolkit::CloseWindow(kListWindow);
}

}  // namespace

void OpenPropertyWindow(Kind kind) {
  if (kind < KindFont || kind > KindCircle) return;
  Designer().editing = {};
  BuildPropertyWindow(kind, kPropertyWindow, nullptr, "Add");
  if (kind == KindText) toolkit::RedrawScreen();
}

void OpenChangeWindow(ObjectId id, int windowId) {
  if (id.kind < KindFont || id.kind > KindCircle || id.slot < 1 || id.slot > kUsableSlots) return;
  DesignerState& d = Designer();
  const Kind kind = static_cast<Kind>(id.kind);
  d.editing = id;
  d.editingWindow = windowId;
  const FieldValues values = ValuesOf(d.pres, kind, id.slot);
  toolkit::RemoveWindowControls(windowId);
  BuildPropertyWindow(kind, windowId, &values, "Change");
  toolkit::RedrawScreen();
}

void ChangeObjectFromProperties() {
  DesignerState& d = Designer();
  const ObjectId id = d.editing;
  d.editing = {};
  if (id.kind < KindFont || id.kind > KindCircle) return;
  toolkit::RedrawBatch batch;
  FillRecord(d.pres, static_cast<Kind>(id.kind), id.slot);
  RecordChange();
  CloseEditedWindows(d.editingWindow);
  ShowPageAndRedraw();
}

void AddObjectFromProperties() {
  if (Designer().editing.kind != 0) {
    ChangeObjectFromProperties();
    return;
  }
  Presentation& p = Designer().pres;
  const int chosen = toolkit::ListSelection(kKindList);
  if (chosen < KindFont || chosen > KindCircle) return;
  const Kind kind = static_cast<Kind>(chosen);
  const int slot = CreateObject(p, kind);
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
