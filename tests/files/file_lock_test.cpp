// The lock that keeps a second process out: held until it is let go or the
// holder ends, naming the holder, and never taken through something that
// stands at the lock file's name (a link, a folder, a read-only file or one
// of another user).
#include "files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/files.h"
#include "tests/support/workspace.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using testing_support::Workspace;

TEST(FileLock, HeldUntilLetGoOrTheHolderEnds) {
  Workspace ws(false);
  FileLock first, second;
  ASSERT_EQ(LockFile("A.LCK", first), "");
  EXPECT_EQ(std::stol(ws.Read("A.LCK")), static_cast<long>(::getpid()));
  // Every open of the file is a holder of its own, in this process too.
  EXPECT_EQ(LockFile("A.LCK", second), kLockHeld);
  EXPECT_EQ(second.holder, static_cast<long>(::getpid()));
  EXPECT_EQ(second.fd, -1);
  UnlockFile(first);
  ASSERT_EQ(LockFile("A.LCK", second), "");
  UnlockFile(second);

  // A child that takes it and is killed: the kernel lets it go.
  const pid_t child = ::fork();
  if (child == 0) {
    FileLock mine;
    if (LockFile("A.LCK", mine).empty()) ::pause();
    ::_exit(1);
  }
  for (int i = 0; i < 500 && LockFile("A.LCK", second) != kLockHeld; ++i) {
    UnlockFile(second);
    ::usleep(10000);
  }
  EXPECT_EQ(second.holder, static_cast<long>(child));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(LockFile("A.LCK", second), "");
  UnlockFile(second);
}

TEST(FileLock, WhatStandsAtTheNameIsReplacedNeverUsed) {
  Workspace ws(false);
  ws.Write("victim.txt", "keep");
  ws.Write("readonly.lck", "old");
  fs::permissions(ws.Dir() / "readonly.lck", fs::perms::owner_read | fs::perms::group_read);
  fs::create_symlink("victim.txt", ws.Dir() / "link.lck");
  fs::create_symlink("nowhere.txt", ws.Dir() / "dangling.lck");
  fs::create_directory(ws.Dir() / "folder.lck");
  const bool root = ::geteuid() == 0;
  if (root) {
    ws.Write("other.lck", "theirs");
    ASSERT_EQ(::chown((ws.Dir() / "other.lck").c_str(), 65534, 65534), 0);
  }
  for (const char* name : {"readonly.lck", "link.lck", "dangling.lck", "other.lck"}) {
    if (std::string(name) == "other.lck" && !root) continue;
    SCOPED_TRACE(name);
    FileLock lock;
    ASSERT_EQ(LockFile(name, lock), "");
    struct stat st;
    ASSERT_EQ(::lstat(name, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(std::stol(ws.Read(name)), static_cast<long>(::getpid()));
    UnlockFile(lock);
  }
  EXPECT_EQ(ws.Read("victim.txt"), "keep");
  EXPECT_FALSE(fs::exists(ws.Dir() / "nowhere.txt"));
  FileLock lock;
  EXPECT_EQ(LockFile("folder.lck", lock), kFolder);
  EXPECT_EQ(lock.fd, -1);
  // Nothing is left of the replacements.
  for (const auto& entry : fs::directory_iterator(ws.Dir())) {
    EXPECT_NE(entry.path().filename().string().rfind(".lock.", 0), 0u) << entry.path();
  }
}

}  // namespace
}  // namespace files
