#include "designer/file_selector.h"

#include <filesystem>
#include <string>

#include "designer/designer_state.h"
#include "designer/document_status.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "designer/unreadable_files.h"
#include "designer/unsaved_changes.h"
#include "designer/workspace_lock.h"
#include "files/exchange.h"
#include "files/files.h"
#include "files/items.h"
#include "machine/machine.h"
#include "presentation/script.h"
#include "toolkit/redraw.h"

namespace designer {

namespace {

constexpr const char* kRequestFile = "FSELECT.INI";
constexpr const char* kAnswerFile = "FSELECT.DAT";
constexpr const char* kSelectorCommand = "SHROOM -P -Q FSELECT.EXE";
// The room each exchange file keeps on the disk: a request, or an answer
// naming a file by a long path.
constexpr size_t kExchangeRoom = 16 * files::kKiB;
// One line holding a file name; more is not an answer.
constexpr size_t kAnswerFileLimit = 64 * files::kKiB;

// The request in the value-line form of the script: strings in double quotes,
// numbers bare, no blanks, CR LF. A Save request names the current file on a
// second line, so the selector can offer it.
std::string RequestText(std::string_view caption, std::string_view currentName,
                        std::string_view folder, std::string_view patterns) {
  std::string text = "\"" + std::string(caption) + "\",\"C:\",\"" + std::string(folder) + "\",\"" +
                     std::string(patterns) + "\",135,115\r\n";
  if (caption == "Save" && !currentName.empty() &&
      currentName.find('"') == std::string_view::npos) {
    text += "\"" + std::string(currentName) + "\"\r\n";
  }
  return text;
}

// The first field of the answer; empty for an empty or missing answer file.
// An answer that cannot be read is shown and counts as empty.
std::string ReadAnswer() {
  std::string answer;
  const std::string problem =
      files::ReadOwnFile(files::ExchangeFileName(kAnswerFile), kAnswerFileLimit, answer);
  if (!problem.empty() && problem != files::kMissing) {
    ShowMessage(std::string(kAnswerFile) + " cannot be read: " + problem);
  }
  return AnswerName(answer);
}

}  // namespace

void ReserveExchangeFiles() {
  for (const char* name : {kRequestFile, kAnswerFile}) {
    [[maybe_unused]] const std::string problem = files::ReserveScratchRoom(name, kExchangeRoom);
  }
}

std::string AnswerName(std::string_view answer) {
  files::ItemCursor cursor{answer};
  std::string name;
  if (files::ReadTextItem(cursor, name) != files::ItemStatus::Ok) return {};
  return name;
}

FileAnswer AskFileName(std::string_view caption, std::string& chosen, std::string_view folder,
                       std::string_view patterns) {
  const std::string request = RequestText(caption, Designer().FileName, folder, patterns);
  // Both exchange files are written over in place, in the room they have on
  // the disk: a full disk does not keep a Save to another one from asking.
  std::string problem = files::WriteScratchFile(files::ExchangeFileName(kRequestFile), request);
  if (!problem.empty()) {
    ShowMessage(std::string(kRequestFile) + " cannot be written: " + problem);
    return FileAnswer::Failed;
  }
  // An answer left from an earlier run must not pass for this one's: a
  // selector that cannot start leaves no answer, which counts as empty.
  const std::string answerFile = files::ExchangeFileName(kAnswerFile);
  if (!files::WriteScratchFile(answerFile, {}).empty()) {
    std::error_code ignored;
    std::filesystem::remove(files::HostPath(answerFile), ignored);
  }

  machine::RunProgramCommand(kSelectorCommand);

  chosen = ReadAnswer();
  return chosen.empty() ? FileAnswer::Empty : FileAnswer::Chosen;
}

bool OpenPresentationFile(const std::string& name) {
  DesignerState& state = Designer();
  // Only a complete read replaces the presentation.
  presentation::ScriptResult result = presentation::ReadPresentation(state.pres, name);
  if (!result.ok) {
    ShowMessage(name + " was not opened: " + result.Message());
    return false;
  }
  state.selection = {};
  state.FileName = name;
  StartHistory();
  // What was skipped is gone from the presentation, so it differs from the file.
  if (result.skippedLines > 0) MarkUnsaved();
  DocumentChanged();
  HideWholePreview();
  SetPageLabel();
  ShowPageAndRedraw();
  if (result.skippedLines > 0) ShowMessage(presentation::SkippedLinesMessage(result, name));
  // The presentation stays open whatever it names that cannot be read.
  if (const std::string unreadable = UnreadableFilesMessage(state.pres); !unreadable.empty()) {
    ShowMessage(unreadable);
  }
  return true;
}

void OpenCommand() {
  if (!MayLeavePresentation()) return;
  std::string name;
  if (AskFileName("Open", name) == FileAnswer::Chosen && OpenPresentationFile(name)) return;
  toolkit::RedrawScreen();
}

bool SavePresentationTo(const std::string& name) {
  DesignerState& state = Designer();
  if (const std::string refusal = SaveRefusal(name); !refusal.empty()) {
    ShowMessage(name + " was not saved: " + refusal);
    return false;
  }
  if (presentation::ScriptResult result = presentation::SavePresentation(state.pres, name);
      !result.ok) {
    ShowMessage(name + " was not saved: " + result.Message());
    return false;
  }
  state.FileName = name;
  MarkSaved();
  DocumentChanged();
  return true;
}

bool SaveWithSelector() {
  // Cancelled (an empty answer) or no exchange at all: nothing is written.
  std::string name;
  return AskFileName("Save", name) == FileAnswer::Chosen && SavePresentationTo(name);
}

void SaveCommand() {
  SaveWithSelector();
  toolkit::RedrawScreen();
}

}  // namespace designer
