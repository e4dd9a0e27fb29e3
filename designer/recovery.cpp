#include "designer/recovery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include "designer/designer_state.h"
#include "designer/document_status.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "designer/workspace_lock.h"
#include "files/files.h"
#include "files/items.h"
#include "presentation/script.h"
#include "toolkit/question.h"

namespace designer {

namespace {

RecoveryFlush g_flush;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string TimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

void LoadCopy(const RecoveryCopy& copy) {
  DesignerState& state = Designer();
  presentation::ScriptResult result = presentation::ReadPresentationText(state.pres, copy.script);
  if (!result.ok) {
    ShowMessage(std::string(kRecoveryFile) + " was not recovered: " + result.Message());
    return;
  }
  state.FileName = copy.fileName;
  StartHistory();
  MarkUnsaved();
  DocumentChanged();
  HideWholePreview();
  SetPageLabel();
  ShowPageAndRedraw();
}

}  // namespace

std::string RecoveryText(const std::string& fileName, const std::string& time,
                         const std::string& script) {
  // A quote inside the name would end the quoted item early and spoil the first line, so such a
  // name is stored as empty.
  const bool bare = fileName.find('"') != std::string::npos;  // never from the selector
  return "\"" + (bare ? std::string() : fileName) + "\",\"" + time + "\"\r\n" + script;
}

std::optional<RecoveryCopy> ParseRecoveryCopy(std::string_view text) {
  files::ItemCursor cursor{text};
  RecoveryCopy copy;
  if (files::ReadTextItem(cursor, copy.fileName) != files::ItemStatus::Ok ||
      files::ReadTextItem(cursor, copy.time) != files::ItemStatus::Ok) {
    return std::nullopt;
  }
  files::SkipRestOfLine(cursor);
  copy.script = text.substr(std::min(cursor.pos, text.size()));
  return copy;
}

void KeepRecoveryCopy() {
  if (ReadOnlyWorkspace()) return;  // the copy is the other designer's
  if (!HasUnsavedChanges()) {
    RemoveRecoveryCopy();
    return;
  }
  DesignerState& state = Designer();
  std::string script;
  if (!presentation::WritePresentation(state.pres, script).ok) return;  // Save will say why
  const std::string problem =
      files::WriteOwnFileAtOnce(kRecoveryFile, RecoveryText(state.FileName, TimeNow(), script));
  if (problem.empty()) {
    g_flush.pending = true;
    g_flush.changedAt = SteadySeconds();
  }
  if (!problem.empty() && !g_flush.warned) {
    g_flush.warned = true;
    std::fprintf(stderr, "The recovery copy %s cannot be written: %s\n", kRecoveryFile,
                 problem.c_str());
    // The one thing the user can do about it is save elsewhere, so it is
    // said where the user looks.
    if (problem.rfind(files::kDiskFull, 0) == 0) ShowMessage(kDiskFullMessage);
  }
}

void RemoveRecoveryCopy() {
  if (ReadOnlyWorkspace()) return;
  std::error_code ignored;
  std::filesystem::remove(files::HostPath(kRecoveryFile), ignored);
  g_flush.pending = false;
}

RecoveryFlush& RecoveryFlushState() {
  return g_flush;
}

void FlushRecoveryCopyWhenIdle() {
  FlushRecoveryCopyWhenIdleAt(SteadySeconds());
}

void FlushRecoveryCopyWhenIdleAt(double now) {
  if (g_flush.pending && now - g_flush.changedAt >= kRecoveryFlushIdleSeconds) {
    FlushRecoveryCopy();
  }
}

void FlushRecoveryCopy() {
  if (!g_flush.pending) return;
  g_flush.pending = false;
  ++g_flush.flushes;
  files::FlushFile(kRecoveryFile);  // a copy that cannot be flushed stays as the kernel has it
}

void OfferRecovery() {
  // Only a copy this user's designer left is offered: a link at its name, or
  // another owner's file, is nobody's unsaved work (the next change replaces it).
  std::string text;
  if (!files::ReadOwnFile(kRecoveryFile, files::kDefaultReadLimit, text).empty()) return;
  const std::optional<RecoveryCopy> copy = ParseRecoveryCopy(text);
  if (!copy) {
    ShowMessage(std::string(kRecoveryFile) + " is no recovery copy and was left as it is");
    return;
  }
  std::string name = copy->fileName;
  Designer().FileName.swap(name);
  const std::string question =
      "Recover unsaved work of " + DocumentName() + " from " + copy->time + "?";
  Designer().FileName.swap(name);

  static constexpr toolkit::QuestionButton kButtons[] = {{"Recover", 15, kRecoverButton},
                                                         {"Discard", 120, kDiscardRecoveryButton}};
  // As wide as the screen allows: the line holds a file name and a time.
  const int answer = toolkit::AskQuestion({20, 180, 620, 300, "Unsaved work", question, kButtons});
  if (answer == kDiscardRecoveryButton) {
    RemoveRecoveryCopy();
  } else {
    LoadCopy(*copy);
  }
}

}  // namespace designer
