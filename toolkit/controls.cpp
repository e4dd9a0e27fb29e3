#include "toolkit/controls.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "machine/run.h"
#include "toolkit/redraw.h"

namespace toolkit {

namespace {

// Every table field is a 16-bit word; wider arguments keep their low 16 bits.
int16_t Word(int value) {
  // For example, 40000 is stored as -25536 and 65536 as 0.
  return static_cast<int16_t>(value);
}

void CheckSmall(int id, std::string_view table) {
  machine::CheckSubscript(id, kSmallTable, table);
}
void CheckLarge(int id, std::string_view table) {
  machine::CheckSubscript(id, kLargeTable, table);
}
void CheckEntry(int index) {
  machine::CheckSubscript(index, kListEntries, "ListItems");
}

// The mark only rises: with 12 held, adding id 5 leaves 12 and adding id 20 makes it 20. Callers
// check the id first, so it is at most 210 and the cast loses nothing.
void RaiseIdInUse(int16_t& highest, int id) {
  highest = static_cast<int16_t>(std::max<int>(highest, id));
}

}  // namespace

ToolkitState& Toolkit() {
  // Allocated once for the whole run; ResetToolkit renews it in place.
  static ToolkitState* state = new ToolkitState();
  return *state;
}

void ResetToolkit() {
  ToolkitState& state = Toolkit();
  // Rebuilding at the same address keeps the pointer held by Toolkit() valid and needs no second
  // object of this large type. Views into the old strings do not survive it.
  std::destroy_at(&state);
  std::construct_at(&state);  // value-initialised: every field 0, every string empty
}

int ActiveWindow() {
  const ToolkitState& t = Toolkit();
  for (int id = 1; id <= kSmallTable; ++id) {
    // Slot 0 is not scanned, because 0 is the answer for no active window. A flag other than 1
    // does not count as active.
    if (t.WindowTable[id].active == 1) return id;
  }
  return 0;
}

void AttachNewControlsTo(int windowId) {
  machine::CheckSubscript(windowId, kSmallTable, "WindowTable");
  Toolkit().attachWindow = static_cast<int16_t>(windowId);
}

int CreationWindow() {
  // With no window named and none active the result is 0, and the control is recorded under window
  // 0.
  const int named = Toolkit().attachWindow;
  return named != 0 ? named : ActiveWindow();
}

void ClipNewControlsTo(int rectangleId) {
  machine::CheckSubscript(rectangleId, kRectangleTable, "RectangleTable");
  Toolkit().clipNewControls = static_cast<int16_t>(rectangleId);
}

void LayerNewControls(int layer) {
  Toolkit().layerNewControls = static_cast<int16_t>(layer);
}

FreePressRecord TakeFreePress() {
  ToolkitState& t = Toolkit();
  const FreePressRecord press = t.freePress;
  // The cleared record has window 0, so a second call reports no press until a new one is
  // recorded.
  t.freePress = {};
  return press;
}

void AddButton(std::string_view caption, int x, int y, int buttonId) {
  CheckSmall(buttonId, "ButtonTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.buttons, buttonId);
  // The values follow the field order in controls.h; all fields are int16_t, so a reordered struct
  // would still compile with values in the wrong places. The two zeros are focused and pressed:
  // adding an id again drops its focus and any click not yet taken.
  t.ButtonTable[buttonId] = {Word(x), Word(y), 0, 0, Word(CreationWindow())};
  t.ButtonCaptions[buttonId] = caption;
}

void AddLabel(int x, int y, std::string_view text, int colour, int labelId) {
  CheckLarge(labelId, "LabelTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.labels, labelId);
  t.LabelTable[labelId] = {Word(x),           Word(y),
                           Word(colour),      Word(CreationWindow()),
                           t.clipNewControls, t.layerNewControls};
  t.LabelTexts[labelId] = text;
}

void AddTextField(std::string_view text, int x, int y, int width, int fieldId) {
  CheckSmall(fieldId, "TextFieldTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.textFields, fieldId);
  t.TextFieldTable[fieldId] = {Word(x), Word(y), Word(width), 0, Word(CreationWindow())};
  t.TextFieldTexts[fieldId] = text;
  t.textFieldAdded[fieldId] = ++t.fieldsAdded;
}

void AddNumberField(int x, int y, int min, int max, int fieldId) {
  CheckSmall(fieldId, "NumberFieldTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.numberFields, fieldId);
  t.NumberFieldTable[fieldId] = {Word(x), Word(y), Word(min), Word(max), Word(CreationWindow())};
  t.NumberFieldValues[fieldId] = Word(min);
  t.numberFieldAdded[fieldId] = ++t.fieldsAdded;
}

void AddCheckBox(int x, int y, int checked, int checkBoxId) {
  CheckSmall(checkBoxId, "CheckBoxTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.checkBoxes, checkBoxId);
  t.CheckBoxTable[checkBoxId] = {Word(x), Word(y), Word(checked), Word(CreationWindow())};
}

void AddOptionButton(int x, int y, int checked, int group, int optionId) {
  CheckSmall(optionId, "OptionButtonTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.optionButtons, optionId);
  OptionButtonRecord& option = t.OptionButtonTable[optionId];
  option.x = Word(x);
  option.y = Word(y);
  // Stored before the scan, which compares 16-bit groups with each other: a group given as 65537
  // is held as 1 and matches the others held as 1.
  option.group = Word(group);
  // The whole group, of every window and the new button included, is unchecked
  // before the new button's own state is written.
  for (int id = 1; id <= kSmallTable; ++id) {
    if (t.OptionButtonTable[id].group == option.group) t.OptionButtonTable[id].checked = 0;
  }
  // Adding a button with checked 0 therefore leaves its group with nothing checked, even if
  // another button was checked before.
  option.checked = Word(checked);
  option.window = Word(CreationWindow());
}

void AddList(int x, int y, int x2, int rows, int count, std::span<const std::string> items,
             int listId) {
  CheckSmall(listId, "ListTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.lists, listId);
  // The count is walked as given, so a count past the last entry is reported
  // there rather than wrapped to 16 bits first.
  for (int k = 1; k <= count; ++k) {
    CheckEntry(k);
    machine::CheckSubscript(k, static_cast<int>(items.size()) - 1, "list items");
    t.ListItems[listId][k] = items[k];
  }
  t.ListTable[listId] = {Word(x),     Word(y), Word(x2), Word(rows),
                         Word(count), 0,       1,        Word(CreationWindow())};
}

void AddRectangle(int x1, int y1, int x2, int y2, int colour, int filled, int rectangleId) {
  machine::CheckSubscript(rectangleId, kRectangleTable, "RectangleTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.rectangles, rectangleId);
  t.RectangleTable[rectangleId] = {Word(x1),
                                   Word(y1),
                                   Word(x2),
                                   Word(y2),
                                   Word(colour),
                                   Word(filled),
                                   Word(CreationWindow()),
                                   t.clipNewControls,
                                   t.layerNewControls};
  RequestShapeRedraw();
}

void AddCircle(int x, int y, int radius, int colour, int circleId) {
  CheckLarge(circleId, "CircleTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.circles, circleId);
  t.CircleTable[circleId] = {
      Word(x),           Word(y),           Word(radius), Word(colour), Word(CreationWindow()),
      t.clipNewControls, t.layerNewControls};
  RequestShapeRedraw();
}

void AddLine(int x1, int y1, int x2, int y2, int colour, int lineId) {
  CheckLarge(lineId, "LineTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.lines, lineId);
  t.LineTable[lineId] = {Word(x1),          Word(y1),          Word(x2),
                         Word(y2),          Word(colour),      Word(CreationWindow()),
                         t.clipNewControls, t.layerNewControls};
  RequestShapeRedraw();
}

void AddBitmap(int x, int y, std::string_view file, int bitmapId) {
  CheckLarge(bitmapId, "BitmapTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.bitmaps, bitmapId);
  t.BitmapTable[bitmapId] = {Word(x), Word(y), Word(CreationWindow())};
  t.BitmapFiles[bitmapId] = file;
  // The file name is held apart from the record, and both must be in place before a redraw can
  // run.
  RequestShapeRedraw();
}

void AddIcon(int x, int y, std::string_view file, int spare, int iconId) {
  CheckLarge(iconId, "IconTable");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.icons, iconId);
  t.IconTable[iconId] = {Word(x), Word(y), Word(spare), Word(CreationWindow())};
  t.IconFiles[iconId] = file;
  RequestShapeRedraw();
}

void AddPixelPicture(int x, int y, int width, int height, std::span<const uint8_t> pixels,
                     int pictureId) {
  machine::CheckSubscript(pictureId, kPixelPictureTable, "PixelPictureTable");
  const int area = std::max(width, 0) * std::max(height, 0);
  machine::CheckSubscript(area, std::min<int>(kPixelPictureBytes, static_cast<int>(pixels.size())),
                          "PixelPictureData");
  ToolkitState& t = Toolkit();
  RaiseIdInUse(t.idsInUse.pixelPictures, pictureId);
  t.PixelPictureTable[pictureId] = {Word(x), Word(y), Word(width), Word(height),
                                    Word(CreationWindow())};
  std::copy(pixels.begin(), pixels.begin() + area, t.PixelPictureData[pictureId]);
  RequestShapeRedraw();
}

int ButtonPressed(int buttonId) {
  CheckSmall(buttonId, "ButtonTable");
  ButtonRecord& button = Toolkit().ButtonTable[buttonId];
  // Only the value 1 counts as a click, but whatever is held is cleared below.
  const int pressed = button.pressed == 1 ? 1 : 0;
  button.pressed = 0;
  return pressed;
}

int ListSelection(int listId) {
  CheckSmall(listId, "ListTable");
  return Toolkit().ListTable[listId].selected;
}

int ListRowClicked(int listId) {
  CheckSmall(listId, "ListTable");
  // The selection itself stays, so ListSelection still answers after the click has been taken. A
  // caller that needs the click twice must keep the result.
  return std::exchange(Toolkit().listRowClicked[listId], int16_t{0});
}

bool TextFieldEntered(int fieldId) {
  CheckSmall(fieldId, "TextFieldTable");
  return std::exchange(Toolkit().textFieldEntered[fieldId], false);
}

bool TextFieldEscaped(int fieldId) {
  CheckSmall(fieldId, "TextFieldTable");
  return std::exchange(Toolkit().textFieldEscaped[fieldId], false);
}

std::string ListSelectedText(int listId) {
  CheckSmall(listId, "ListTable");
  const int selected = Toolkit().ListTable[listId].selected;
  CheckEntry(selected);
  // Nothing selected reads entry 0, which only RemoveListItem with index 0 fills.
  return Toolkit().ListItems[listId][selected];
}

std::string ListItemText(int listId, int index) {
  CheckSmall(listId, "ListTable");
  CheckEntry(index);
  // Returned as a copy, so the caller's text outlasts later changes to the list.
  return Toolkit().ListItems[listId][index];
}

std::string TextFieldValue(int fieldId) {
  CheckSmall(fieldId, "TextFieldTable");
  return Toolkit().TextFieldTexts[fieldId];
}

int NumberFieldValue(int fieldId) {
  CheckSmall(fieldId, "NumberFieldTable");
  return Toolkit().NumberFieldValues[fieldId];
}

int CheckBoxValue(int checkBoxId) {
  CheckSmall(checkBoxId, "CheckBoxTable");
  return Toolkit().CheckBoxTable[checkBoxId].checked;
}

int OptionButtonValue(int optionId) {
  CheckSmall(optionId, "OptionButtonTable");
  return Toolkit().OptionButtonTable[optionId].checked;
}

void SetTextFieldValue(int fieldId, std::string_view text) {
  CheckSmall(fieldId, "TextFieldTable");
  Toolkit().TextFieldTexts[fieldId] = text;
  RedrawScreen();
}

void SetNumberFieldValue(int fieldId, int value) {
  CheckSmall(fieldId, "NumberFieldTable");
  ToolkitState& t = Toolkit();
  const NumberFieldRecord& field = t.NumberFieldTable[fieldId];
  int held = value;
  // The bounds are applied to the full int before it is narrowed: in a field of 0..100, 70000
  // becomes 100, whereas narrowing first would give 4464. The lower bound comes second and so wins
  // if the two are crossed: with min 10 and max 5, a value of 7 ends as 10.
  if (held > field.max) held = field.max;
  if (held < field.min) held = field.min;
  t.NumberFieldValues[fieldId] = Word(held);
}

void SetListItem(int listId, std::string_view text, int index) {
  CheckSmall(listId, "ListTable");
  CheckEntry(index);
  Toolkit().ListItems[listId][index] = text;
}

void SelectListEntry(int listId, int index) {
  CheckSmall(listId, "ListTable");
  CheckEntry(index);
  ListRecord& list = Toolkit().ListTable[listId];
  list.selected = Word(index);
  // Clearing the selection leaves the view where it is. The click latch is not set on any path, so
  // a choice made here does not show in ListRowClicked.
  if (index == 0) return;
  if (index < list.top) list.top = Word(index);
  // The chosen entry becomes the lowest visible row: with 5 rows from top 1, entry 8 gives top 4,
  // showing 4..8. Without the test on rows, a list of 0 rows would get a top one past the chosen
  // entry.
  if (list.rows > 0 && index > list.top + list.rows - 1) list.top = Word(index - list.rows + 1);
}

void RemoveListItem(int listId, int index) {
  CheckSmall(listId, "ListTable");
  ToolkitState& t = Toolkit();
  ListRecord& list = t.ListTable[listId];
  std::string* entries = t.ListItems[listId];
  CheckEntry(index);
  entries[index].clear();
  // Copies run upwards so each entry is read before it is overwritten. Removing entry 2 of 4 moves
  // 3 into 2 and 4 into 3.
  for (int k = index; k <= list.count - 1; ++k) {
    CheckEntry(k + 1);
    entries[k] = entries[k + 1];
  }
  CheckEntry(list.count);
  // The last entry has been copied down by now, and without this its text would remain a second
  // time past the new count.
  entries[list.count].clear();
  list.count = Word(list.count - 1);
}

}  // namespace toolkit
