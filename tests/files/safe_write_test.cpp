// Saves through the file layer's one safe write: what it refuses, what it
// keeps of the file it replaces, and that no failure or kill leaves a
// temporary file or a half-written target.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "files/files.h"
#include "tests/support/workspace.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using testing_support::Workspace;

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

struct stat Stat(const fs::path& path) {
  struct stat st = {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Clears the faults whatever the test does.
class SafeWriteTest : public testing::Test {
 protected:
  void TearDown() override { InjectedFileFaults() = FileFaults{}; }
  Workspace ws_{false};
};

TEST_F(SafeWriteTest, OnlyARegularFileOrNothingIsReplacedAndEveryOtherIsLeftAsItWas) {
  fs::create_directory(ws_.Dir() / "folder");
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod("full", S_IFCHR | 0666, ::makedev(1, 7)), 0);
  }
  ws_.Write("ro/old.prs", "old");
  fs::permissions(ws_.Dir() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  ws_.Write("old.prs", "old");
  fs::permissions(ws_.Dir() / "old.prs", fs::perms::owner_read);
  const struct {
    const char* name;
    std::string_view problem;
  } cases[] = {
      {"folder", kFolder},
      {"fifo", "it is a FIFO, not a regular file"},
      {"full", "it is a device, not a regular file"},  // a device node made as root
      {"ro\\old.prs", kReadOnlyFolder},                // the superuser too
      {"ro\\new.prs", kReadOnlyFolder},
      {"old.prs", kReadOnlyFile},
  };
  const std::set<std::string> before = Entries(ws_.Dir());
  for (const auto& c : cases) {
    if (std::string_view(c.name) == "full" && !root) continue;  // mknod needs the superuser
    SCOPED_TRACE(c.name);
    const fs::path path = HostPath(c.name);
    const bool existed = fs::exists(fs::symlink_status(path));
    struct stat old = {};
    if (existed) old = Stat(path);
    EXPECT_EQ(WriteFileSafely(c.name, "new"), c.problem);
    if (existed) {
      const struct stat now = Stat(path);
      EXPECT_EQ(now.st_ino, old.st_ino);
      EXPECT_EQ(now.st_mode, old.st_mode);
    }
    EXPECT_EQ(Entries(ws_.Dir()), before);
  }
  EXPECT_EQ(ws_.Read("ro/old.prs"), "old");
  EXPECT_EQ(Entries(ws_.Dir() / "ro"), std::set<std::string>{"old.prs"});
  fs::permissions(ws_.Dir() / "ro", fs::perms::owner_all);
}

TEST_F(SafeWriteTest, TheNewFileKeepsTheOwnerGroupAndPermissionBitsOfTheOld) {
  ws_.Write("shared.prs", "old");
  ASSERT_EQ(::chmod("shared.prs", 0640), 0);
  // As the superuser the file belongs to another user and group (ids no
  // account uses, made for the test); its owner must still be able to read
  // the new file.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown("shared.prs", 4242, 4343), 0);
  }
  const struct stat old = Stat("shared.prs");
  EXPECT_EQ(WriteFileSafely("shared.prs", "new"), "");
  EXPECT_EQ(ws_.Read("shared.prs"), "new");
  const struct stat now = Stat("shared.prs");
  EXPECT_NE(now.st_ino, old.st_ino) << "the file is replaced, not written over";
  EXPECT_EQ(now.st_mode, old.st_mode);
  EXPECT_EQ(now.st_uid, old.st_uid);
  EXPECT_EQ(now.st_gid, old.st_gid);
  if (!root) GTEST_SKIP() << "giving a file to another user needs the superuser";
}

TEST_F(SafeWriteTest, EachFailingOperationOfASaveLeavesTheOldFileAndNoTemporaryFile) {
  // Three writes: two whole pieces and the rest.
  const std::string bytes(2 * kSaveWriteBytes + 10, 'n');
  ws_.Write("talk.prs", "old");
  FileFaults& faults = InjectedFileFaults();
  faults.target = "talk.prs";
  ASSERT_EQ(WriteFileSafely("talk.prs", "old"), "");
  ASSERT_EQ(WriteFileSafely("other.prs", bytes), "") << "the saves of other files count not";
  ASSERT_EQ(WriteFileSafely("talk.prs", bytes), "");
  ASSERT_EQ(faults.runs[static_cast<int>(SaveStep::Write)], 1 + 3);
  ASSERT_EQ(WriteFileSafely("talk.prs", "old"), "");
  const std::set<std::string> entries = Entries(ws_.Dir());
  const FileFaults clean = faults;

  for (int s = 0; s < kSaveSteps; ++s) {
    const auto step = static_cast<SaveStep>(s);
    // Every run of the step in the save of `bytes` fails in turn.
    const int runs = step == SaveStep::Write ? 3 : clean.runs[s] / 3;
    ASSERT_GE(runs, 1) << SaveStepName(step);
    for (int occurrence = 1; occurrence <= runs; ++occurrence) {
      SCOPED_TRACE(std::string(SaveStepName(step)) + ", run " + std::to_string(occurrence));
      faults = FileFaults{"talk.prs", step, occurrence, step == SaveStep::Write ? ENOSPC : EIO};
      const std::string reason =
          step == SaveStep::Write ? "the disk is full" : "an input/output error";
      EXPECT_EQ(WriteFileSafely("talk.prs", bytes),
                reason + " (while " + std::string(SaveStepName(step)) + ")");
      EXPECT_EQ(ws_.Read("talk.prs"), "old");
      EXPECT_EQ(Entries(ws_.Dir()), entries);
    }
  }
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(SafeWriteTest, WithoutFilesWithoutANameATemporaryNameOfItsOwnIsUsed) {
  // A file system without O_TMPFILE answers EOPNOTSUPP; the save then goes
  // through a name of its own, ".talk.prs.<process>-<n>.new". It clears what
  // a killed save left, and keeps what a running one is writing.
  const std::string killed = ".talk.prs." + std::to_string(EndedProcess()) + "-7.new";
  const std::string running = ".talk.prs." + std::to_string(::getppid()) + "-7.new";
  ws_.Write("talk.prs", "old");
  ws_.Write(killed, "left by a killed save");
  ws_.Write(running, "being written");
  FileFaults& faults = InjectedFileFaults();
  faults = FileFaults{"", SaveStep::Create, 1, EOPNOTSUPP};
  EXPECT_EQ(WriteFileSafely("talk.prs", "new"), "");
  EXPECT_EQ(ws_.Read("talk.prs"), "new");
  EXPECT_EQ(Entries(ws_.Dir()), (std::set<std::string>{"talk.prs", running}));
  // With files without a name the same.
  ws_.Write(killed, "left by a killed save");
  faults = FileFaults{};
  EXPECT_EQ(WriteFileSafely("talk.prs", "newer"), "");
  EXPECT_EQ(ws_.Read("talk.prs"), "newer");
  EXPECT_EQ(Entries(ws_.Dir()), (std::set<std::string>{"talk.prs", running}));
  EXPECT_EQ(ws_.Read(running), "being written");
}

TEST_F(SafeWriteTest, AKilledSaveLeavesTheWholeOldOrTheWholeNewFileAndNoTemporaryFile) {
  constexpr size_t kBytes = 4 * kMiB;
  ws_.Write("big.prs", std::string(kBytes, 'a'));
  for (int kill = 0; kill < 12; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string versions[] = {std::string(kBytes, 'a'), std::string(kBytes, 'b')};
      for (int n = 0;; ++n) WriteFileSafely("big.prs", versions[n % 2]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * kill));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = ws_.Read("big.prs");
    ASSERT_EQ(now.size(), kBytes);
    EXPECT_TRUE(now == std::string(kBytes, now[0]) && (now[0] == 'a' || now[0] == 'b'));
    // At most the killed save's own name, between naming the new file and
    // the rename.
    std::set<std::string> entries = Entries(ws_.Dir());
    std::erase_if(entries, [&](const std::string& name) {
      return name.starts_with(".big.prs." + std::to_string(child) + "-") && name.ends_with(".new");
    });
    EXPECT_EQ(entries, std::set<std::string>{"big.prs"});
    // And the next save of the file clears it.
    ASSERT_EQ(WriteFileSafely("big.prs", std::string(kBytes, 'a')), "");
    EXPECT_EQ(Entries(ws_.Dir()), std::set<std::string>{"big.prs"});
  }
}

TEST_F(SafeWriteTest, ConcurrentSavesOfOneNameEachLandWholeOrFail) {
  // Three processes save one name 1,500 times each, every version a whole
  // block of one letter; meanwhile the target is read again and again.
  constexpr int kWriters = 3, kSaves = 1500;
  constexpr size_t kBytes = 8 * kKiB;
  ws_.Write("shared.prs", std::string(kBytes, 'a'));
  pid_t writers[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      int failures = 0;
      for (int n = 0; n < kSaves; ++n) {
        const char letter = static_cast<char>('b' + (w * kSaves + n) % 24);
        if (!WriteFileSafely("shared.prs", std::string(kBytes, letter)).empty()) ++failures;
      }
      ::_exit(std::min(failures, 255));
    }
  }
  int reads = 0, broken = 0;
  for (int running = kWriters; running > 0;) {
    const std::string now = ws_.Read("shared.prs");
    ++reads;
    if (now.size() != kBytes || now != std::string(kBytes, now[0])) ++broken;
    running = 0;
    for (pid_t writer : writers) running += ::kill(writer, 0) == 0 ? 1 : 0;
    int status = 0;
    while (::waitpid(-1, &status, WNOHANG) > 0) {
      EXPECT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
  }
  EXPECT_EQ(broken, 0) << "of " << reads << " reads";
  const std::string last = ws_.Read("shared.prs");
  EXPECT_EQ(last, std::string(kBytes, last[0]));
  EXPECT_EQ(Entries(ws_.Dir()), std::set<std::string>{"shared.prs"});
}

TEST_F(SafeWriteTest, AProgramsOwnFilesReplaceWhatStandsAtTheirNameAndWriteNothingThrough) {
  // A link to another's file, a read-only file, another owner's file: the
  // screen saves, the selector's exchange and the recovery copy put a new file of their own in
  // its place, and what the link points to stays as it was (also as root).
  struct Case {
    const char* what;
    std::string (*write)(std::string_view, std::string_view);
    const char* name;
  };
  const Case writers[] = {{"a screen save", WriteScratchFile, "TEMP0.BSV"},
                          {"the selector's exchange", WriteOwnFile, "FSELECT.INI"},
                          {"the recovery copy", WriteOwnFileAtOnce, "RECOVER.DAT"}};
  const bool root = ::geteuid() == 0;
  for (const Case& w : writers) {
    for (const char* standing : {"link", "read-only", "another owner's"}) {
      SCOPED_TRACE(std::string(w.what) + " over " + standing);
      if (std::string_view(standing) == "another owner's" && !root) continue;
      ws_.Write("victim/notes.txt", "the victim's notes");
      const fs::path at = ws_.Dir() / w.name;
      fs::remove(at);
      if (std::string_view(standing) == "link") {
        fs::create_symlink("victim/notes.txt", at);
      } else {
        ws_.Write(w.name, "someone else's");
        if (std::string_view(standing) == "read-only") {
          ::chmod(at.c_str(), 0444);
        }
        if (std::string_view(standing) == "another owner's") {
          ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
        }
      }
      EXPECT_EQ(w.write(w.name, "new bytes"), "");
      EXPECT_EQ(ws_.Read("victim/notes.txt"), "the victim's notes");
      const struct stat st = Stat(at);
      EXPECT_TRUE(S_ISREG(st.st_mode)) << "not a link any more";
      EXPECT_EQ(st.st_uid, ::geteuid());
      EXPECT_EQ(ws_.Read(w.name), "new bytes");
      EXPECT_EQ(Entries(ws_.Dir()), (std::set<std::string>{w.name, "victim"}))
          << "no temporary file left";
      fs::remove(at);
    }
  }
}

}  // namespace
}  // namespace files
