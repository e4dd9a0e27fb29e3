#include "designer/file_selector.h"

#include <filesystem>
#include <optional>
#include <string>

#include "designer/designer_state.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "platform/files.h"
#include "platform/items.h"
#include "platform/machine.h"
#include "presentation/script.h"
#include "toolkit/redraw.h"

namespace designer {

namespace {

constexpr const char* kRequestFile = "FSELECT.INI";
constexpr const char* kAnswerFile = "FSELECT.DAT";
constexpr const char* kSelectorCommand = "SHROOM -P -Q FSELECT.EXE";

// The request in the value-line form of the script: strings in double quotes,
// numbers bare, no blanks, CR LF.
std::string RequestLine(std::string_view caption) {
  return "\"" + std::string(caption) + "\",\"C:\",\"\\\",\"*.prs\",135,115\r\n";
}

// The first field of the answer; empty for an empty or missing answer file.
std::string ReadAnswer() {
  std::optional<std::string> answer = platform::ReadWholeFile(kAnswerFile);
  if (!answer || answer->empty()) return {};
  platform::ItemCursor cursor{*answer};
  std::string name;
  if (platform::ReadTextItem(cursor, name) != platform::ItemStatus::Ok) return {};
  return name;
}

}  // namespace

FileAnswer AskFileName(std::string_view caption) {
  std::string problem = platform::WriteFileSafely(kRequestFile, RequestLine(caption));
  if (!problem.empty()) {
    ShowMessage(std::string(kRequestFile) + " cannot be written: " + problem);
    return FileAnswer::Failed;
  }
  // An answer left from an earlier run must not pass for this one's: a
  // selector that cannot start leaves no answer, which counts as empty.
  std::error_code ignored;
  std::filesystem::remove(platform::HostPath(kAnswerFile), ignored);

  platform::RunShellCommand(kSelectorCommand);

  std::string name = ReadAnswer();
  if (name.empty()) return FileAnswer::Empty;
  Designer().FileName = name;
  return FileAnswer::Chosen;
}

void OpenCommand() {
  DesignerState& state = Designer();
  const std::string previousName = state.FileName;
  if (AskFileName("Open") == FileAnswer::Chosen) {
    // Only a complete read replaces the presentation.
    ScriptResult result = ReadPresentation(state.pres, state.FileName);
    if (result.ok) {
      state.selection = {};
      HideWholePreview();
      SetPageLabel();
      ShowPageAndRedraw();
      return;
    }
    // The refused name is not remembered: a later Save without a new name
    // would otherwise overwrite the file that could not be opened.
    const std::string refused = state.FileName;
    state.FileName = previousName;
    ShowMessage(refused + " was not opened: " + result.Message());
  }
  toolkit::RedrawScreen();
}

void SaveCommand() {
  DesignerState& state = Designer();
  // No exchange, or nothing chosen now or before: a cancelled Save. A Save
  // whose selector never ran must not go to the last file unasked.
  if (AskFileName("Save") != FileAnswer::Failed && !state.FileName.empty()) {
    if (ScriptResult result = SavePresentation(state.pres, state.FileName); !result.ok) {
      ShowMessage(state.FileName + " was not saved: " + result.Message());
    }
  }
  toolkit::RedrawScreen();
}

}  // namespace designer
