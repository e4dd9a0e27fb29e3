// The recovery copy is written at every change without waiting for the disk,
// and goes to the disk once a second passes without a change, or at exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>

#include "designer/designer_state.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "machine/machine.h"
#include "presentation/presentation.h"
#include "presentation/script.h"
#include "tests/support/workspace.h"

namespace designer_test {
namespace {

// A fresh designer with nothing unsaved and no flush pending.
void FreshDesigner() {
  machine::ResetMachineHeadless();
  designer::ResetDesigner();
  designer::RecoveryFlushState() = {};
}

// One change as the designer makes it: a wait added, then recorded.
void AddWait() {
  presentation::CreateObject(designer::Designer().pres, presentation::KindWait);
  designer::RecordChange();
}

TEST(RecoveryFlush, GoesToTheDiskOnceASecondPassesWithoutAChangeAndAtExit) {
  testing_support::Workspace ws(false);
  FreshDesigner();
  designer::RecoveryFlush& flush = designer::RecoveryFlushState();
  AddWait();
  ASSERT_NE(ws.Read(designer::kRecoveryFile), "") << "written at once";
  ASSERT_TRUE(flush.pending);
  const double first = flush.changedAt;
  designer::FlushRecoveryCopyWhenIdleAt(first + 0.5);
  EXPECT_EQ(flush.flushes, 0) << "half a second after the change";

  AddWait();  // the burst goes on: the second counts from this change
  const double second = flush.changedAt;
  ASSERT_GE(second, first);
  designer::FlushRecoveryCopyWhenIdleAt(second + 0.99);
  EXPECT_EQ(flush.flushes, 0) << "just under a second after the last change";
  designer::FlushRecoveryCopyWhenIdleAt(second + 1.0);
  EXPECT_EQ(flush.flushes, 1) << "a second after the last change";
  designer::FlushRecoveryCopyWhenIdleAt(second + 60);
  designer::FlushRecoveryCopy();
  EXPECT_EQ(flush.flushes, 1) << "nothing written since the flush";

  AddWait();
  designer::FlushRecoveryCopy();  // the exit, before the second has passed
  EXPECT_EQ(flush.flushes, 2);
  EXPECT_FALSE(flush.pending);
}

// A designer killed (SIGKILL) in the middle of a burst of changes, right
// after the sixth of ten: the copy holds the presentation of that sixth
// change, though no second passed and nothing was flushed.
TEST(RecoveryFlush, AKillInTheMiddleOfABurstKeepsTheLastChange) {
  testing_support::Workspace ws(false);
  constexpr int kChangesBeforeTheKill = 6;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FreshDesigner();
    for (int i = 1; i <= 10; ++i) {
      AddWait();
      if (i == kChangesBeforeTheKill) ::kill(::getpid(), SIGKILL);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  FreshDesigner();
  for (int i = 1; i <= kChangesBeforeTheKill; ++i) {
    presentation::CreateObject(designer::Designer().pres, presentation::KindWait);
  }
  std::string want;
  ASSERT_TRUE(presentation::WritePresentation(designer::Designer().pres, want).ok);
  const std::string text = ws.Read(designer::kRecoveryFile);
  const std::optional<designer::RecoveryCopy> copy = designer::ParseRecoveryCopy(text);
  ASSERT_TRUE(copy.has_value()) << text;
  EXPECT_EQ(copy->script, want);
}

}  // namespace
}  // namespace designer_test
