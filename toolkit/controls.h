// The toolkit's tables of windows and controls, and the operations that create,
// query and change controls. Controls are records addressed by caller-chosen
// identifiers; every field is a 16-bit signed integer; texts live in parallel
// string tables. The tables live for the whole run in one ToolkitState.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/file_stamp.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"
#include "toolkit/screen_patch.h"

namespace toolkit {

constexpr int kSmallTable =
    50;  // windows, buttons, text/number fields, check boxes, options, lists
constexpr int kLargeTable = 110;  // labels, bitmaps, icons, lines, circles
// Rectangles have ids 1..110 as the other shapes, and 111..210 beyond them for
// the designer's filled boxes, so a box and a filled box of one slot both show.
constexpr int kRectangleTable = 210;
constexpr int kListEntries = 100;
// Pictures held as colour numbers (thumbnails): ids 1..16, each at most
// 128x96 pixels.
constexpr int kPixelPictureTable = 16;
constexpr int kPixelPictureBytes = 128 * 96;

struct WindowRecord {
  int16_t x1, y1, x2, y2, active;
};
struct ButtonRecord {
  int16_t x, y, focused, pressed, window;
};
struct TextFieldRecord {
  int16_t x, y, width, focused, window;
};
struct NumberFieldRecord {
  int16_t x, y, min, max, window;
};
// Labels and shapes may be clipped: `clip` names a rectangle of their window
// whose inside (its outline excluded) bounds what they draw; 0 for none.
// Within its table a control paints after those of lower `layer` (0 unless
// asked for), and among one layer after those of lower id.
struct LabelRecord {
  int16_t x, y, colour, window, clip, layer;
};
struct CheckBoxRecord {
  int16_t x, y, checked, window;
};
struct OptionButtonRecord {
  int16_t x, y, checked, group, window;
};
struct ListRecord {
  int16_t x, y, x2, rows, count, selected, top, window;
};
struct BitmapRecord {
  int16_t x, y, window;
};
struct IconRecord {
  int16_t x, y, spare, window;
};
// A picture of width x height colour numbers, row by row, held in the table.
struct PixelPictureRecord {
  int16_t x, y, width, height, window;
};
struct LineRecord {
  int16_t x1, y1, x2, y2, colour, window, clip, layer;
};
// filled: 0 an outline, 1 a filled box, kDottedOutline a dotted outline (every
// other pixel); any other value paints nothing.
constexpr int kDottedOutline = 3;
struct RectangleRecord {
  int16_t x1, y1, x2, y2, colour, filled, window, clip, layer;
};
struct CircleRecord {
  int16_t x, y, radius, colour, window, clip, layer;
};

// A press of the left button that no control of the active window took: the
// window (0: none), where in its control coordinates, and where on the screen.
struct FreePressRecord {
  int16_t window, x, y, screenX, screenY;
};

// The highest identifier ever added to each control table since the tables
// were made fresh: no record above it is in use, so scans stop there.
struct IdsInUse {
  int16_t buttons, textFields, numberFields, labels, checkBoxes, optionButtons, lists, bitmaps,
      icons, lines, rectangles, circles, pixelPictures;
};

struct ToolkitState {
  WindowRecord WindowTable[kSmallTable + 1];
  std::string WindowTitles[kSmallTable + 1];
  ButtonRecord ButtonTable[kSmallTable + 1];
  std::string ButtonCaptions[kSmallTable + 1];
  TextFieldRecord TextFieldTable[kSmallTable + 1];
  std::string TextFieldTexts[kSmallTable + 1];
  NumberFieldRecord NumberFieldTable[kSmallTable + 1];
  int16_t NumberFieldValues[kSmallTable + 1];
  LabelRecord LabelTable[kLargeTable + 1];
  std::string LabelTexts[kLargeTable + 1];
  CheckBoxRecord CheckBoxTable[kSmallTable + 1];
  OptionButtonRecord OptionButtonTable[kSmallTable + 1];
  ListRecord ListTable[kSmallTable + 1];
  std::string ListItems[kSmallTable + 1][kListEntries + 1];
  BitmapRecord BitmapTable[kLargeTable + 1];
  std::string BitmapFiles[kLargeTable + 1];
  IconRecord IconTable[kLargeTable + 1];
  std::string IconFiles[kLargeTable + 1];
  PixelPictureRecord PixelPictureTable[kPixelPictureTable + 1];
  uint8_t PixelPictureData[kPixelPictureTable + 1][kPixelPictureBytes];
  LineRecord LineTable[kLargeTable + 1];
  RectangleRecord RectangleTable[kRectangleTable + 1];
  CircleRecord CircleTable[kLargeTable + 1];
  IdsInUse idsInUse;
  int16_t FocusedButton;
  // Redraw batching (redraw.h): depth of open batches and whether a shape
  // operation asked for a redraw inside them.
  int redrawBatchDepth;
  bool redrawPending;
  // The theme and the desktop's font as last read from their files, and the
  // files' stamps taken just before: they are read again only when the stamp
  // no longer vouches for what is held (theme.cpp, font.cpp).
  ThemeSettings theme;
  files::FileStamp themeStamp;
  Font font;
  files::FileStamp fontStamp;
  // The window new controls are attached to instead of the active one; 0 when
  // none is named (AttachNewControlsTo).
  int16_t attachWindow;
  // The rectangle new labels and shapes are clipped to (ClipNewControlsTo).
  int16_t clipNewControls;
  // The layer new labels and shapes are painted in (LayerNewControls).
  int16_t layerNewControls;
  // Left for the program by the input pass; test-and-clear like a button's
  // click latch, and the button may still be down when it is taken.
  FreePressRecord freePress;
  // Whether the main window's close box only asks (HoldMainWindowClose), and
  // a close asked for and not yet taken.
  bool holdMainClose;
  bool mainCloseRequested;
  // Click latches: the entry of the row last clicked in each list, and text
  // entries ended with Enter, until asked (ListRowClicked, TextFieldEntered).
  int16_t listRowClicked[kSmallTable + 1];
  bool textFieldEntered[kSmallTable + 1];
  // What the entry of a text field draws over for a while: its focus mark's
  // four edges and the note under it (text_entry.cpp).
  ScreenPatch underFocusMark[4];
  ScreenPatch underQuoteNote;
  // An entry ended by a press outside the fields: the next input pass takes
  // that press as its own, though the button may be up by then.
  bool pressLeftByEntry;
  // Entries ended with Escape, until asked (TextFieldEscaped).
  bool textFieldEscaped[kSmallTable + 1];
  // When each text and number field was added, counted over both tables:
  // Tab goes from field to field of a window in this order.
  int32_t textFieldAdded[kSmallTable + 1];
  int32_t numberFieldAdded[kSmallTable + 1];
  int32_t fieldsAdded;
};

ToolkitState& Toolkit();
// Fresh tables: every field 0, every string empty (what program start gives).
void ResetToolkit();

// Lowest window id whose active flag is 1, or 0.
int ActiveWindow();

// New controls belong to the active window, unless a caller names another
// window here for a while (the designer's canvas belongs to its main window even
// while a dialog lies over it); 0 goes back to the active window.
void AttachNewControlsTo(int windowId);
// The window the next created control belongs to.
int CreationWindow();
// Labels, lines, rectangles and circles created from now on are clipped to the
// inside of the named rectangle of their window (see LabelRecord); 0: not clipped.
void ClipNewControlsTo(int rectangleId);
// Labels, lines, rectangles and circles created from now on paint in this
// layer of their table (see LabelRecord); 0 is every control's unless asked.
void LayerNewControls(int layer);

// The last press that no control took (TakeFreePress).
FreePressRecord TakeFreePress();

// Creation: each attaches the control to CreationWindow(). Shapes and pictures end
// with RedrawScreen (deferred inside a redraw batch); the others do not.
void AddButton(std::string_view caption, int x, int y, int buttonId);
void AddLabel(int x, int y, std::string_view text, int colour, int labelId);
void AddTextField(std::string_view text, int x, int y, int width, int fieldId);
void AddNumberField(int x, int y, int min, int max, int fieldId);
void AddCheckBox(int x, int y, int checked, int checkBoxId);
void AddOptionButton(int x, int y, int checked, int group, int optionId);
// items[1..count] are copied (items[0] is ignored); count above items.size()-1
// or above 100 is out of range.
void AddList(int x, int y, int x2, int rows, int count, std::span<const std::string> items,
             int listId);
void AddRectangle(int x1, int y1, int x2, int y2, int colour, int filled, int rectangleId);
void AddCircle(int x, int y, int radius, int colour, int circleId);
void AddLine(int x1, int y1, int x2, int y2, int colour, int lineId);
void AddBitmap(int x, int y, std::string_view file, int bitmapId);
void AddIcon(int x, int y, std::string_view file, int spare, int iconId);
// The first width x height colour numbers of pixels (row by row) are copied;
// a picture larger than kPixelPictureBytes, or more pixels than given, is out
// of range.
void AddPixelPicture(int x, int y, int width, int height, std::span<const uint8_t> pixels,
                     int pictureId);

// Queries (draw nothing). ButtonPressed is test-and-clear: 1 or 0.
int ButtonPressed(int buttonId);
int ListSelection(int listId);
// The entry of the row clicked last in the list, also when it was already the
// selected one; 0 when no row was clicked since the last call (test-and-clear).
int ListRowClicked(int listId);
// Whether an entry into the field ended with Enter since the last call.
bool TextFieldEntered(int fieldId);
// Whether an entry into the field ended with Escape (which leaves its text as
// it was before the entry) since the last call.
bool TextFieldEscaped(int fieldId);
std::string ListSelectedText(int listId);
std::string ListItemText(int listId, int index);
std::string TextFieldValue(int fieldId);
int NumberFieldValue(int fieldId);
int CheckBoxValue(int checkBoxId);
int OptionButtonValue(int optionId);

// Setters.
void SetTextFieldValue(int fieldId, std::string_view text);  // then RedrawScreen
void SetNumberFieldValue(int fieldId, int value);            // held to its range; draws nothing
void SetListItem(int listId, std::string_view text, int index);
void RemoveListItem(int listId, int index);
// Chooses entry index (0: none) as a click on its row would, the view moved
// only as far as needed to show it; draws nothing.
void SelectListEntry(int listId, int index);

}  // namespace toolkit
