#include "tools/fselect/selector_window.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"
#include "tools/fselect/selector.h"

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

// The text a row shows: the name, cut short with "..." when it would run past
// the scroll bar (the answer always carries the whole name).
std::string RowText(const std::string& name) {
  return toolkit::TextCutToWidth(name, kListX2 - kListX - 26);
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
  int x1 = std::clamp<int>(state.request.x, 0, platform::kScreenWidth - 1 - kWidth);
  int y1 = std::clamp<int>(state.request.y, 0, platform::kScreenHeight - 1 - kHeight);
  toolkit::OpenWindow(x1, y1, x1 + kWidth, y1 + kHeight, state.request.caption, kWindow);
  toolkit::AddLabel(kListX, 30, FilesCaption(state), 0, kFilesLabel);
  std::string rows[kMaxFiles + 1];
  for (int i = 1; i <= state.fileCount; ++i) rows[i] = RowText(state.files[i]);
  toolkit::AddList(kListX, kListY, kListX2, kListRows, state.fileCount, rows, kList);
  toolkit::AddLabel(kListX, 214, "Name:", 0, kNameLabel);
  toolkit::AddTextField("", 60, 212, kNameFieldWidth, kNameField);
  toolkit::AddButton("OK", 288, 22, kOkButton);
  toolkit::AddButton("Cancel", 288, 62, kCancelButton);
  toolkit::RedrawScreen();
}

}  // namespace

std::string RunSelectorWindow() {
  const SelectorState& state = Selector();
  toolkit::ResetToolkit();
  platform::ResetMouse();
  platform::SetGraphicsMode();
  platform::SaveScreen("TEMP");
  platform::ShowMouse();
  toolkit::LoadFont();
  BuildWindow(state);

  int shownSelection = 0;
  for (;;) {
    toolkit::ProcessInput();
    // Picking a row puts its name into the field; the field is the answer,
    // so whatever the user did last (picked or typed) wins.
    int selected = toolkit::ListSelection(kList);
    if (selected != shownSelection) {
      shownSelection = selected;
      if (selected >= 1 && selected <= state.fileCount) {
        toolkit::SetTextFieldValue(kNameField, state.files[selected]);
      }
    }
    if (toolkit::ButtonPressed(kOkButton)) {
      std::string name = ChosenName(toolkit::TextFieldValue(kNameField), state.request);
      if (!name.empty()) return name;
      platform::PlayTone(440, 3);
    }
    if (toolkit::ButtonPressed(kCancelButton)) return {};
  }
}

}  // namespace fselect
