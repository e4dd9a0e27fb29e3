// The toolkit's showcase for people who build desktop programs on it: a
// window with one control of each kind, a status line that follows what the
// controls hold, and a second window that opens over the first.
#include "programs/gallery/gallery.h"

#include <array>
#include <string>

#include "host/program.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "machine/screen_save.h"
#include "programs/gallery/workspace.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace {

constexpr int kMainWindow = 1;
constexpr int kSecondWindow = 2;

// Push buttons.
constexpr int kPressMe = 1;
// Button ids are shared by both windows: the main loop asks for each by number, so the second
// window's Close needs one of its own.
constexpr int kOpenSecond = 2;
constexpr int kExit = 3;
constexpr int kCloseSecond = 4;

// Controls of the main window whose values the status line shows.
constexpr int kTextField = 1;
// Each kind of control is numbered separately, which is why a text field, a number field, a check
// box and a list can all be 1.
constexpr int kNumberField = 1;
constexpr int kCheckBox = 1;
constexpr int kList = 1;
constexpr int kOptionGroup = 1;
// Option i of this array is the button with id 1 + i; StatusLine relies on the same step to turn a
// checked button back into its name.
constexpr std::array<const char*, 3> kOptions = {"Red", "Green", "Blue"};

// Labels that change.
constexpr int kClicksLabel = 1;
constexpr int kStatusLabel = 2;
constexpr int kStatusLabel2 = 3;

constexpr int kBlack = 0;
constexpr int kBlue = 1;

void AddMainControls() {
  // Stays alive until the function returns, so it spans all the controls added below.
  toolkit::RedrawBatch batch;
  toolkit::AddButton("Press me", 20, 10, kPressMe);
  toolkit::AddButton("Open a second window", 150, 10, kOpenSecond);
  toolkit::AddButton("Exit", 390, 10, kExit);

  // Fixed labels take ids from 10 up, clear of 1 to 3, which ShowStatus adds again with new text.
  toolkit::AddLabel(20, 82, "Text field", kBlue, 10);
  toolkit::AddTextField("Click and type", 20, 102, 20, kTextField);
  toolkit::AddLabel(230, 82, "Number field", kBlue, 11);
  toolkit::AddNumberField(230, 100, -50, 500, kNumberField);
  toolkit::AddLabel(360, 82, "Check box", kBlue, 12);
  toolkit::AddCheckBox(360, 104, 1, kCheckBox);
  toolkit::AddLabel(380, 104, "Checked", kBlack, 13);

  toolkit::AddLabel(20, 140, "Option buttons", kBlue, 14);
  for (int i = 0; i < static_cast<int>(kOptions.size()); ++i) {
    // Green, i = 1, lands at y 186 with id 2. The call after the loop repeats that place and id,
    // so a change to the spacing or order here must be made there too.
    toolkit::AddOptionButton(20, 162 + 24 * i, 0, kOptionGroup, 1 + i);
    toolkit::AddLabel(42, 164 + 24 * i, kOptions[i], kBlack, 15 + i);
  }
  // Adding a member unchecks its group, so the checked one is made again last.
  toolkit::AddOptionButton(20, 162 + 24, 1, kOptionGroup, 2);

  toolkit::AddLabel(230, 140, "List box", kBlue, 20);
  // Lists are read from entry 1, so entry 0 is a blank filler and the count passed below is 12,
  // not 13.
  const std::array<std::string, 13> months = {
      "",     "January", "February",  "March",   "April",    "May",     "June",
      "July", "August",  "September", "October", "November", "December"};
  toolkit::AddList(230, 162, 450, 6, 12, months, kList);

  toolkit::AddLabel(20, 282, "Line, rectangles and circle", kBlue, 21);
  toolkit::AddLine(20, 305, 150, 375, 4, 1);
  toolkit::AddRectangle(170, 305, 270, 375, 1, 0, 1);
  toolkit::AddRectangle(290, 305, 390, 375, 2, 1, 2);
  toolkit::AddCircle(470, 340, 36, 5, 1);
}

void OpenSecondWindow() {
  toolkit::OpenWindow(120, 110, 520, 340, "Second window", kSecondWindow);
  toolkit::AddLabel(20, 36, "This window lies over the first one: only", kBlack, 40);
  toolkit::AddLabel(20, 54, "the window on top reacts. Drag it by its", kBlack, 41);
  toolkit::AddLabel(20, 72, "title; close it with its close box or below.", kBlack, 42);
  // Text field 2 and check box 2 keep clear of the main window's number 1, whose values StatusLine
  // and ShowStatus read by id.
  toolkit::AddTextField("", 20, 104, 25, 2);
  toolkit::AddCheckBox(20, 142, 0, 2);
  toolkit::AddLabel(40, 142, "A check box of this window", kBlack, 43);
  toolkit::AddButton("Close", 20, 150, kCloseSecond);
  toolkit::RedrawScreen();
}

// OpenSecondWindow adds the same ids anew each time it runs, so the old controls have to go along
// with the window.
void CloseSecondWindow() {
  toolkit::RemoveWindowControls(kSecondWindow);
  toolkit::CloseWindow(kSecondWindow);
}

std::string StatusLine() {
  std::string option = "none";
  for (int i = 0; i < static_cast<int>(kOptions.size()); ++i) {
    if (toolkit::OptionButtonValue(1 + i) == 1) option = kOptions[i];
  }
  // Empty while no row is selected, which the line shows as "none".
  const std::string item = toolkit::ListSelectedText(kList);
  return "Number: " + std::to_string(toolkit::NumberFieldValue(kNumberField)) +
         "   Check box: " + (toolkit::CheckBoxValue(kCheckBox) == 1 ? "on" : "off") +
         "   Option: " + option + "   List: " + (item.empty() ? "none" : item);
}

// Relabels and repaints the main window when what its controls hold has
// changed; the labels belong to the active window, so only while it is on top.
void ShowStatus(int clicks, std::string& shown) {
  if (toolkit::ActiveWindow() != kMainWindow) return;
  // Changes made while the second window is on top are not lost: the values are read afresh here
  // on the first pass after the main window is active again.
  const std::string status = StatusLine();
  const std::string text = "Text: " + toolkit::TextFieldValue(kTextField);
  const std::string clicked = "Clicks: " + std::to_string(clicks);
  // The loop calls this on every pass; without this check each pass would rebuild the labels and
  // redraw the screen.
  if (clicked + status + text == shown) return;
  shown = clicked + status + text;
  toolkit::AddLabel(480, 45, clicked, kBlack, kClicksLabel);
  toolkit::AddLabel(20, 396, status, kBlue, kStatusLabel);
  toolkit::AddLabel(20, 414, text, kBlue, kStatusLabel2);
  toolkit::RedrawScreen();
}

void Gallery() {
  // Declared first so that it is set up before the screen and toolkit calls below and outlasts
  // them.
  gallery::Workspace workspace;
  machine::SetGraphicsMode();
  machine::SaveScreen("TEMP");
  machine::ShowMouse();
  toolkit::OpenWindow(10, 10, 629, 469, "Norvane Toolkit Gallery", kMainWindow);
  AddMainControls();

  int clicks = 0;
  std::string shown;
  // An empty shown never equals the composed text, so this call is sure to add the three labels
  // and draw them before any input is handled.
  ShowStatus(clicks, shown);
  // Nothing in the loop breaks or returns; the Exit button leaves through EndProgram.
  for (;;) {
    // Runs ahead of the button checks, which act on the input it has just taken in.
    toolkit::ProcessInput();
    if (toolkit::ButtonPressed(kPressMe)) ++clicks;
    if (toolkit::ButtonPressed(kOpenSecond)) OpenSecondWindow();
    if (toolkit::ButtonPressed(kExit)) machine::EndProgram();
    if (toolkit::ButtonPressed(kCloseSecond)) CloseSecondWindow();
    // Comes last so that a click counted above, or a window just closed, shows in the same pass.
    ShowStatus(clicks, shown);
  }
}

}  // namespace

namespace gallery {

int GalleryProgram(int argc, char** argv) {
  return host::RunProgram(
      argc, argv,
      "norvane-gallery [platform options]\n"
      "Shows one control of each kind of the desktop's toolkit, and a second window\n"
      "that opens over them. Runs in the current directory when it holds\n"
      "SYSTEM/THEME.INI and fonts/verdana.fon, else in a temporary copy of them that\n"
      "is removed at the end, together with what the \"shot\" steps of an input script\n"
      "wrote there (--screenshot still goes to the current directory).",
      Gallery);
}

}  // namespace gallery
