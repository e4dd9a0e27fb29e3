// Autorecovery: while the presentation has unsaved changes, a copy of it is
// kept in the workspace (written after every change) with the file
// name it belongs to and the time; the copy goes once nothing is unsaved. A
// start-up that finds one (the last run ended without saving: a crash, a
// kill, a power cut) offers to recover it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace designer {

constexpr const char* kRecoveryFile = "RECOVER.DAT";
constexpr const char* kDiskFullMessage = "Unsaved work is not protected: the disk is full";
constexpr int kRecoverButton = 31;
constexpr int kDiscardRecoveryButton = 32;

// After every change of the document: the copy is written when there are
// unsaved changes and removed when there are none. A copy that cannot be
// written is said once on standard error, and when the disk is full also
// once in a message (kDiskFullMessage); the designer carries on.
void KeepRecoveryCopy();
void RemoveRecoveryCopy();

// The copy is written and renamed over the old one at once, without waiting
// for the disk (a killed designer loses nothing: the kernel keeps what was
// written); the copy and its folder go to the disk at the first moment a
// second passes without a change, and at exit, so a power cut loses at most
// the last second of changes.
constexpr double kRecoveryFlushIdleSeconds = 1.0;
struct RecoveryFlush {
  bool pending = false;  // written since it last went to the disk
  double changedAt = 0;  // when, in seconds of the steady clock
  int flushes = 0;       // how many times it went to the disk this run
  bool warned = false;   // a copy that could not be written has been said
};
RecoveryFlush& RecoveryFlushState();
// Every cycle of the command loop: the flush when it is due (now: seconds of
// the steady clock, as changedAt).
void FlushRecoveryCopyWhenIdle();
void FlushRecoveryCopyWhenIdleAt(double now);
// At exit: the flush when one is pending.
void FlushRecoveryCopy();

// At start-up, with the main window shown: when a copy lies in the workspace,
// "Recover unsaved work of NAME from TIME?" with Recover and Discard. Recover
// (and closing the question, so nothing is lost unasked) loads it as unsaved
// changes of NAME; Discard removes it.
void OfferRecovery();

// The copy's contents: a first line "NAME","TIME" in the script's value-line
// form, then the presentation script.
std::string RecoveryText(const std::string& fileName, const std::string& time,
                         const std::string& script);

struct RecoveryCopy {
  std::string fileName, time;
  std::string_view script;  // the rest of the text after the first line
};
// The first line read off a copy's text; nullopt when it is no copy.
std::optional<RecoveryCopy> ParseRecoveryCopy(std::string_view text);

}  // namespace designer
