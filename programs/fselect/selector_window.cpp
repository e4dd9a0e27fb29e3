#include "programs/fselect/selector_window.h"

#include <algorithm>
#include <filesystem>

#include "files/files.h"
#include "machine/display.h"
#include "machine/event_script.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/screen_link.h"
#include "machine/screen_save.h"
#include "programs/fselect/selector.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input.h"
#include "toolkit/question.h"
#include "toolkit/redraw.h"
#include "toolkit/text_entry.h"
#include "toolkit/windows.h"

namespace fselect {

namespace {

constexpr int kWindow = 1;
constexpr int kWidth = 400;
constexpr int kHeight = 252;

constexpr int kFilesLabel = 1;
constexpr int kNameLabel = 2;
constexpr int kList = 1;
constexpr int kListX = 12, kListY = 50, kListX2 = 280, kListRows = 8;
constexpr int kNameField = 1;
constexpr int kNameFieldWidth = 26;
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
constexpr int kYesButton = 3;  // "Replace NAME?"
constexpr int kNoButton = 4;

// The text a row shows: the name, cut short with "..." when it would run past
// the scroll bar (the answer always carries the whole name).
std::string RowText(const std::string& name) {
  return toolkit::TextCutToWidth(toolkit::DesktopFont(), name, kListX2 - kListX - 26);
}

std::string FilesCaption(const SelectorState& state) {
  std::string caption = "Files: " + state.request.pattern;
  if (state.matchingFiles > state.fileCount) {
    caption += "  (first " + std::to_string(state.fileCount) + " of " +
               std::to_string(state.matchingFiles) + ")";
  }
  return caption;
}

void BuildWindow(const SelectorState& state) {
  // The corner asked for, moved only as far as needed to keep the window whole.
  int x1 = std::clamp<int>(state.request.x, 0, machine::kScreenWidth - 1 - kWidth);
  int y1 = std::clamp<int>(state.request.y, 0, machine::kScreenHeight - 1 - kHeight);
  toolkit::OpenWindow(x1, y1, x1 + kWidth, y1 + kHeight, state.request.caption, kWindow);
  toolkit::AddLabel(kListX, 30, FilesCaption(state), 0, kFilesLabel);
  std::string rows[kMaxFiles + 1];
  for (int i = 1; i <= state.fileCount; ++i) rows[i] = RowText(state.files[i]);
  toolkit::AddList(kListX, kListY, kListX2, kListRows, state.fileCount, rows, kList);
  toolkit::AddLabel(kListX, 214, "Name:", 0, kNameLabel);
  toolkit::AddTextField(state.request.currentName, 60, 212, kNameFieldWidth, kNameField);
  toolkit::AddButton("OK", 288, 22, kOkButton);
  toolkit::AddButton("Cancel", 288, 62, kCancelButton);
  toolkit::RedrawScreen();
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return a == b || std::filesystem::equivalent(files::HostPath(a), files::HostPath(b), ec);
}

// A Save that would replace a file other than the current one asks first.
bool MayAnswer(const std::string& name, const SelectorState& state) {
  if (state.request.caption != "Save" || !files::FileExists(name) ||
      SameFile(name, state.request.currentName)) {
    return true;
  }
  static constexpr toolkit::QuestionButton kButtons[] = {{"Yes", 15, kYesButton},
                                                         {"No", 120, kNoButton}};
  const toolkit::WindowRecord& w = toolkit::Toolkit().WindowTable[kWindow];
  const std::string text = "Replace " + name + "?";
  return toolkit::AskQuestion({w.x1, w.y1 + 66, w.x1 + kWidth, w.y1 + 186, state.request.caption,
                               text, kButtons}) == kYesButton;
}

// Keys outside the name field: Enter answers as OK does, Escape cancels, Tab
// and Shift+Tab go into the field; the others go nowhere. No tick when no key
// waits.
enum class KeyAnswer { None, Ok, Cancel };
KeyAnswer TakeKeys() {
  KeyAnswer answer = KeyAnswer::None;
  while (machine::KeyWaiting()) {
    const std::string key = machine::ReadKey();
    if (answer != KeyAnswer::None || toolkit::EditFieldOnTab(key) || key.size() != 1) continue;
    if (key[0] == machine::kEscape) answer = KeyAnswer::Cancel;
    if (key[0] == machine::kEnter) answer = KeyAnswer::Ok;
  }
  return answer;
}

}  // namespace

std::string RunSelectorWindow() {
  const SelectorState& state = Selector();
  toolkit::ResetToolkit();
  machine::ResetMouse();
  // Started by a program, the selector draws over that program's screen;
  // alone it starts on a clear one.
  if (!machine::StartedOnParentScreen()) machine::SetGraphicsMode();
  machine::SaveScreen("TEMP");
  machine::ShowMouse();
  toolkit::RefreshDesktopFont();
  BuildWindow(state);
  // The name field takes what is typed from the start.
  toolkit::EditTextField(kNameField, kWindow, -1);

  int lastRow = 0;
  long long lastClick = 0;
  for (;;) {
    toolkit::ProcessInput();
    const KeyAnswer key = TakeKeys();
    if (key == KeyAnswer::Cancel || toolkit::TextFieldEscaped(kNameField) ||
        toolkit::ButtonPressed(kCancelButton)) {
      return {};
    }
    // A click on a row puts its name into the field, also on the row already
    // chosen; the field is the answer, so whatever the user did last (picked
    // or typed) wins. The second of two quick presses on a row answers.
    bool answer = toolkit::ButtonPressed(kOkButton) || toolkit::TextFieldEntered(kNameField) ||
                  key == KeyAnswer::Ok;
    if (const int row = toolkit::ListRowClicked(kList); row >= 1 && row <= state.fileCount) {
      toolkit::SetTextFieldValue(kNameField, state.files[row]);
      const long long now = toolkit::ClickTime();
      if (row == lastRow && toolkit::IsDoubleClick(lastClick, now)) {
        answer = true;
        lastRow = 0;
      } else {
        lastRow = row;
        lastClick = now;
      }
    }
    if (!answer) continue;
    const std::string name = ChosenName(toolkit::TextFieldValue(kNameField), state.request);
    if (name.empty()) {
      machine::PlayTone(440, 3);
    } else if (MayAnswer(name, state)) {
      return name;
    }
  }
}

}  // namespace fselect
