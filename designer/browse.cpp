// "Browse" in the Font, Bitmap and Icon windows: a file from the selector
// into the window's file field (text field 1).
#include <string>
#include <string_view>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/file_selector.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/picture_import.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"

namespace designer {

namespace {

constexpr int kFileField = 1;

// Answers the ending with its dot, or an empty string if there is none. A dot followed by a path
// separator belongs to a folder: "A.B\PIC" has no ending. Only A to Z are lowered, whatever the
// locale.
std::string LowerEnding(std::string_view file) {
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || file.find_first_of("\\/", dot) != std::string_view::npos) {
    return "";
  }
  std::string ending(file.substr(dot));
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending;
}

bool IsPictureToBringIn(std::string_view file) {
  const std::string ending = LowerEnding(file);
  return ending == ".png" || ending == ".jpg" || ending == ".jpeg" || ending == ".gif";
}

// The kind whose property window is open: the object changed, else the
// kind chosen in the Add window.
int OpenKind() {
  const DesignerState& d = Designer();
  return d.editing.kind != 0 ? d.editing.kind : toolkit::ListSelection(kKindList);
}

}  // namespace

// True means that chosen can go into the field: either it needed no conversion and is unchanged,
// or it now holds the name BringPictureIn gave. On false the message has been shown and chosen is
// as it was.
bool TakeChosenPicture(std::string& chosen, bool icon) {
  if (!IsPictureToBringIn(chosen)) return true;
  std::string name;
  const std::string problem = BringPictureIn(chosen, icon, name);
  if (!problem.empty()) {
    ShowMessage(problem);
    return false;
  }
  chosen = name;
  return true;
}

void BrowseForFile() {
  const int kind = OpenKind();
  // The other kinds have no file to browse for, and neither has kind 0, when nothing is being
  // changed or chosen.
  if (kind != presentation::KindFont && kind != presentation::KindBitmap &&
      kind != presentation::KindIcon) {
    return;
  }
  const bool font = kind == presentation::KindFont;
  std::string chosen;
  const FileAnswer answer =
      AskFileName("Browse", chosen, font ? kFontFolder : std::string_view("\\"),
                  font                               ? kFontPatterns
                  : kind == presentation::KindBitmap ? kBitmapPatterns
                                                     : kIconPatterns);
  // Fonts skip the import, since the test stops at font. A selector left without a choice keeps
  // the field's old text.
  if (answer == FileAnswer::Chosen &&
      (font || TakeChosenPicture(chosen, kind == presentation::KindIcon))) {
    toolkit::SetTextFieldValue(kFileField, chosen);
  }
  // Runs after a cancelled or refused choice too.
  toolkit::RedrawScreen();
}

}  // namespace designer
