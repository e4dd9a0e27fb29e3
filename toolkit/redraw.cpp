/*
 * Paints the active window and its controls from the toolkit's tables, adding the window's corner
 * to positions that are stored relative to it. Labels, lines, rectangles and circles are first put
 * in order by PaintOrder, and each is drawn while a ControlClip may narrow the drawing area.
 * RedrawScreen runs one such pass with the pointer hidden. RequestShapeRedraw does the same at
 * once or, inside a batch, only sets a pending flag in the toolkit state, which EndRedrawBatch
 * turns into a single pass when the depth is back at zero.
 */
#include "toolkit/redraw.h"

#include <algorithm>
#include <exception>

#include "machine/display.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/draw_steps.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"
#include "toolkit/pictures.h"

namespace toolkit {

namespace {

// While it lives, drawing stays inside rectangle `clip` of the window at
// (wx, wy), its outline excluded; clip 0 leaves drawing as it is.
class ControlClip {
 public:
  // `clip` is an id in RectangleTable, whose corners may be stored in either order. A rectangle
  // (50, 40)-(10, 20) in a window at (100, 100) gives the clip area (111, 121)-(149, 139), one
  // pixel inside its outline.
  ControlClip(int clip, int wx, int wy) : clipped_(clip != 0) {
    if (!clipped_) return;
    const RectangleRecord& r = Toolkit().RectangleTable[clip];
    machine::SetClipRectangle(wx + std::min(r.x1, r.x2) + 1, wy + std::min(r.y1, r.y2) + 1,
                              wx + std::max(r.x1, r.x2) - 1, wy + std::max(r.y1, r.y2) - 1);
  }
  // Clears the clip area instead of restoring an earlier one, so two of these must not be alive
  // with a clip at the same time.
  ~ControlClip() {
    if (clipped_) machine::ClearClipRectangle();
  }
  ControlClip(const ControlClip&) = delete;
  ControlClip& operator=(const ControlClip&) = delete;

 private:
  bool clipped_;
};

// The ids of window w's controls of one table in paint order: by layer, then
// by id. Answers how many there are.
template <typename Record>
int PaintOrder(const Record* table, int last, int w, int16_t* ids) {
  // `ids` needs room for every match among 1..last; the caller shares one array of kRectangleTable
  // entries among four kinds.
  int count = 0;
  bool layered = false;
  for (int id = 1; id <= last; ++id) {
    if (table[id].window != w) continue;
    ids[count++] = static_cast<int16_t>(id);
    layered = layered || table[id].layer != 0;
  }
  // The scan already left the ids ascending, so a sort is needed only when some layer is not 0.
  // std::sort does not keep the order of equals, hence the comparison by id: ids 2, 5, 7 on layers
  // 1, 0, 1 become 5, 2, 7.
  if (layered) {
    std::sort(ids, ids + count, [table](int16_t a, int16_t b) {
      return table[a].layer != table[b].layer ? table[a].layer < table[b].layer : a < b;
    });
  }
  return count;
}

// The active window and its controls, in stacking order: later kinds paint
// over earlier ones and, within a kind, higher identifiers over lower ones.
void PaintActiveWindow() {
  const ToolkitState& t = Toolkit();
  const int w = ActiveWindow();
  // A window with an empty title paints nothing, its controls included.
  if (t.WindowTitles[w].empty()) return;
  const Font& font = t.font;
  const WindowRecord& window = t.WindowTable[w];
  const IdsInUse& ids = t.idsInUse;
  const int wx = window.x1;
  const int wy = window.y1;
  // The frame looks at the theme file's stamp; then the redraw's one look at
  // the font file's, before its first text.
  DrawWindowFrameSteps(window.x1, window.y1, window.x2, window.y2);
  RefreshDesktopFont();
  DrawWindowTitle(window.x1, window.y1, window.x2, t.WindowTitles[w]);

  for (int id = 1; id <= ids.buttons; ++id) {
    const ButtonRecord& b = t.ButtonTable[id];
    if (b.window == w && !t.ButtonCaptions[id].empty()) {
      // Buttons alone get a further offset of (3, 26): one stored at (20, 60) in a window at (100,
      // 50) is drawn at (123, 136).
      DrawButton(wx + b.x + 3, wy + b.y + 26, t.ButtonCaptions[id], 0, b.focused);
    }
  }
  for (int id = 1; id <= ids.textFields; ++id) {
    const TextFieldRecord& f = t.TextFieldTable[id];
    if (f.window == w && f.width != 0) {
      DrawTextField(t.TextFieldTexts[id], wx + f.x, wy + f.y, f.width, f.focused);
    }
  }
  for (int id = 1; id <= ids.numberFields; ++id) {
    const NumberFieldRecord& f = t.NumberFieldTable[id];
    if (f.window == w && f.x != 0 && f.y != 0) {
      DrawNumberField(wx + f.x, wy + f.y, f.max, t.NumberFieldValues[id]);
    }
  }
  int16_t order[kRectangleTable];
  int count = PaintOrder(t.LabelTable, ids.labels, w, order);
  for (int i = 0; i < count; ++i) {
    const int id = order[i];
    const LabelRecord& l = t.LabelTable[id];
    if (!t.LabelTexts[id].empty()) {
      // Lives for this one label, so the next control starts without a clip area.
      ControlClip clip(l.clip, wx, wy);
      DrawFontText(font, t.LabelTexts[id], wx + l.x, wy + l.y, l.colour);
    }
  }
  for (int id = 1; id <= ids.checkBoxes; ++id) {
    const CheckBoxRecord& c = t.CheckBoxTable[id];
    if (c.window == w && c.x != 0 && c.y != 0) DrawCheckBox(wx + c.x, wy + c.y, c.checked);
  }
  for (int id = 1; id <= ids.optionButtons; ++id) {
    const OptionButtonRecord& o = t.OptionButtonTable[id];
    // A grouped option button is drawn even at x or y 0; one without a group needs both to be
    // other than 0.
    if (o.window == w && (o.group != 0 || (o.x != 0 && o.y != 0))) {
      DrawOptionButton(wx + o.x, wy + o.y, o.checked);
    }
  }
  for (int id = 1; id <= ids.bitmaps; ++id) {
    const BitmapRecord& p = t.BitmapTable[id];
    if (p.window == w && !t.BitmapFiles[id].empty()) {
      DrawBitmapFile(t.BitmapFiles[id], wx + p.x, wy + p.y);
    }
  }
  for (int id = 1; id <= ids.icons; ++id) {
    const IconRecord& p = t.IconTable[id];
    if (p.window == w && !t.IconFiles[id].empty()) {
      DrawIconFile(wx + p.x, wy + p.y, t.IconFiles[id], p.spare);
    }
  }
  for (int id = 1; id <= ids.pixelPictures; ++id) {
    const PixelPictureRecord& p = t.PixelPictureTable[id];
    if (p.window != w) continue;
    // Rows lie one after another in the data, `width` values each, so row 2 of a picture 10 wide
    // starts at value 20.
    for (int row = 0; row < p.height; ++row) {
      machine::SetPixelSpan(wx + p.x, wy + p.y + row, t.PixelPictureData[id] + row * p.width,
                            p.width);
    }
  }
  for (int id = 1; id <= ids.lists; ++id) {
    const ListRecord& l = t.ListTable[id];
    // Entries count from 1, and an empty first entry leaves the whole list undrawn.
    if (l.window != w || t.ListItems[id][1].empty()) continue;
    machine::HideMouse();
    DrawList(wx + l.x, wy + l.y, wx + l.x2, l.rows, id, l.top - 1);
    // 0 means no selection. The bar's row counts from the first entry shown: with top 5 and entry
    // 7 selected it is row 2. The subscript is checked before it reads ListItems.
    if (l.selected != 0) {
      machine::CheckSubscript(l.selected, kListEntries, "ListItems");
      DrawSelectionBar(wx + l.x, wy + l.y, wx + l.x2, l.selected - l.top,
                       t.ListItems[id][l.selected]);
    }
    machine::ShowMouse();
  }
  count = PaintOrder(t.LineTable, ids.lines, w, order);
  for (int i = 0; i < count; ++i) {
    const LineRecord& l = t.LineTable[order[i]];
    ControlClip clip(l.clip, wx, wy);
    steps::Line(wx + l.x1, wy + l.y1, wx + l.x2, wy + l.y2, l.colour);
  }
  count = PaintOrder(t.RectangleTable, ids.rectangles, w, order);
  for (int i = 0; i < count; ++i) {
    const RectangleRecord& r = t.RectangleTable[order[i]];
    ControlClip clip(r.clip, wx, wy);
    if (r.filled == 0) steps::Outline(wx + r.x1, wy + r.y1, wx + r.x2, wy + r.y2, r.colour);
    if (r.filled == 1) steps::FilledBox(wx + r.x1, wy + r.y1, wx + r.x2, wy + r.y2, r.colour);
    // The dotted form gets its corners sorted, while the other two get them as stored. A `filled`
    // value that matches none of the three draws nothing.
    if (r.filled == kDottedOutline) {
      DrawDottedRect(wx + std::min(r.x1, r.x2), wy + std::min(r.y1, r.y2),
                     wx + std::max(r.x1, r.x2), wy + std::max(r.y1, r.y2), r.colour, 2);
    }
  }
  count = PaintOrder(t.CircleTable, ids.circles, w, order);
  for (int i = 0; i < count; ++i) {
    const CircleRecord& c = t.CircleTable[order[i]];
    ControlClip clip(c.clip, wx, wy);
    machine::DrawCircle(wx + c.x, wy + c.y, c.radius, c.colour);
  }
}

}  // namespace

void RedrawScreen() {
  machine::HideMouse();
  PaintActiveWindow();
  machine::ShowMouse();
}

void BeginRedrawBatch() {
  ++Toolkit().redrawBatchDepth;
}

// With two nested batches and three requests, the inner end lowers the depth from 2 to 1 and
// returns; the outer one reaches 0 and paints once. An end without a begin leaves the depth at 0.
void EndRedrawBatch() {
  ToolkitState& t = Toolkit();
  if (t.redrawBatchDepth > 0) --t.redrawBatchDepth;
  if (t.redrawBatchDepth > 0 || !t.redrawPending) return;
  // Cleared before the exception check, so a request dropped while an exception unwinds cannot
  // cause a redraw at the end of a later batch.
  t.redrawPending = false;
  // A batch left because the run is ending paints nothing more.
  if (std::uncaught_exceptions() == 0) RedrawScreen();
}

void RequestShapeRedraw() {
  ToolkitState& t = Toolkit();
  if (t.redrawBatchDepth > 0) {
    t.redrawPending = true;
  } else {
    RedrawScreen();
  }
}

}  // namespace toolkit
