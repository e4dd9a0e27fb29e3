/*
 * Checks how DOS-style names are mapped to host paths, how files are read whole or up to a limit,
 * and how a file is replaced by the safe write. Each test first makes a workspace and then uses
 * names relative to it, so the workspace has to exist before the first file call. The bounded read
 * and the safe write return an empty string on success and otherwise the reason as text, which the
 * tests compare word for word. After writes, the tests also count folder entries, because a stray
 * temporary file would not show in the target's contents.
 */
#include "files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/workspace.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using testing_support::Workspace;

// Counts the direct entries of one folder, hidden ones included, without descending into
// subfolders.
size_t EntriesIn(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FilesTest, DosNamesFindFilesWhateverTheirCase) {
  Workspace ws(false);
  ws.Write("System/Theme.ini", "theme");
  ws.Write("fonts/verdana.FON", "font");
  ws.Write("Data/Sub/File.TXT", "data");
  // Two names that differ just in case must exist side by side here, so this test needs a
  // case-sensitive file system.
  ws.Write("a.txt", "lower");
  ws.Write("A.TXT", "upper");
  const struct {
    std::string name, expected;
  } cases[] = {
      {"SYSTEM\\THEME.INI", "System/Theme.ini"},
      {"system\\theme.ini", "System/Theme.ini"},
      {"System/Theme.ini", "System/Theme.ini"},
      {"fonts\\verdana.fon", "fonts/verdana.FON"},
      {"DATA\\SUB\\FILE.TXT", "Data/Sub/File.TXT"},
      {"data\\sub\\", "Data/Sub/"},
      {"a.txt", "a.txt"},  // an exact name wins over another case
      {"A.TXT", "A.TXT"},
      {"A.txt", "A.TXT"},                     // of several matches, the first in byte order
      {"SYSTEM\\NEW.INI", "System/NEW.INI"},  // new files under the name as given
      {"NEWDIR\\Sub\\X.TXT", "NEWDIR/Sub/X.TXT"},
      {".\\system\\..\\SYSTEM\\THEME.INI", "./System/../System/Theme.ini"},
      {"", ""},
  };
  // Each part of a path is looked up on its own. For SYSTEM\NEW.INI the folder is found as System
  // and the unmatched last part stays as given. For A.txt both a.txt and A.TXT match, and A.TXT
  // wins because 'A' (65) sorts before 'a' (97).
  for (const auto& c : cases) EXPECT_EQ(HostPath(c.name), c.expected) << c.name;

  const std::string dir = ws.Dir().string();
  EXPECT_EQ(HostPath(dir + "/System/Theme.ini"), dir + "/System/Theme.ini");
  EXPECT_EQ(HostPath(dir + "/SYSTEM/THEME.INI"), dir + "/System/Theme.ini");
}

TEST(FilesTest, ReadWholeFile) {
  Workspace ws(false);
  // The length is passed because the literal holds a zero byte, at which the string would
  // otherwise end: 6 characters, CR, LF, the zero, 0xFF and 5 more make 15.
  const std::string bytes("line 1\r\n\0\xFF tail", 15);
  ws.Write("Dir/Bytes.BIN", bytes);
  EXPECT_EQ(ReadWholeFile("DIR\\BYTES.BIN"), bytes);
  // A missing file and a folder give no value, while the empty file below gives a value that is an
  // empty string. Callers can tell the two apart.
  EXPECT_EQ(ReadWholeFile("Dir/Missing.BIN"), std::nullopt);
  EXPECT_EQ(ReadWholeFile("Dir"), std::nullopt);
  ws.Write("Empty", "");
  EXPECT_EQ(ReadWholeFile("empty"), "");
  EXPECT_TRUE(FileExists("dir\\bytes.bin"));
  EXPECT_FALSE(FileExists("dir"));
  EXPECT_FALSE(FileExists("dir\\nothing"));
}

TEST(FilesTest, OnlyARegularFileWithinTheLimitIsReadAndEveryOtherSaysWhy) {
  Workspace ws(false);
  // The limit is inclusive: with a limit of 1000, a file of 1000 bytes is read and one of 1001 is
  // refused.
  ws.Write("limit.bin", std::string(1000, 'x'));
  ws.Write("over.bin", std::string(1001, 'x'));
  ws.Write("sparse.bin", "");
  fs::resize_file(ws.Dir() / "sparse.bin", 100ull << 30);  // 100 GB of nothing on disk
  fs::create_directory(ws.Dir() / "folder");
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);  // with no writer: opening it would wait
  ws.Write("locked.bin", "x");
  fs::permissions(ws.Dir() / "locked.bin", fs::perms::none);
  const struct {
    std::string name, problem;
  } cases[] = {
      {"limit.bin", ""},
      {"over.bin", "it is too large (1001 bytes; the limit is 1000 bytes)"},
      {"sparse.bin", "it is too large (107374182400 bytes; the limit is 1000 bytes)"},
      {"missing.bin", std::string(kMissing)},
      {"folder", std::string(kFolder)},
      {"fifo", "it is a FIFO, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
      {"limit.bin/x", "a part of its path is not a folder"},
      // Permissions do not hold back the superuser.
      {"locked.bin", ::geteuid() == 0 ? "" : std::string(kDenied)},
  };
  for (const auto& c : cases) {
    // The buffer starts with old contents to show that a failed read clears it, so a caller cannot
    // mistake stale bytes for the file's.
    std::string bytes = "stale";
    EXPECT_EQ(ReadFile(c.name, 1000, bytes), c.problem) << c.name;
    if (!c.problem.empty()) {
      EXPECT_EQ(bytes, "") << c.name;
    }
  }
  std::string bytes;
  EXPECT_EQ(ReadFile("limit.bin", 1000, bytes), "");
  EXPECT_EQ(bytes, std::string(1000, 'x'));
  // The limit is worded in MiB here but in bytes for 1000 above, while the file's size is given in
  // bytes both times.
  EXPECT_EQ(ReadFile("sparse.bin", 4 * kMiB, bytes),
            "it is too large (107374182400 bytes; the limit is 4 MiB)");
}

TEST(FilesTest, WriteFileSafelyReplacesTheFileItMaps) {
  Workspace ws(false);
  ws.Write("System/Theme.ini", "old");
  // The name differs in case from the file on disk. Had the write created a second file instead of
  // replacing Theme.ini, the entry count below would be 2.
  EXPECT_EQ(WriteFileSafely("SYSTEM\\THEME.INI", "new contents"), "");
  EXPECT_EQ(ws.Read("System/Theme.ini"), "new contents");
  EXPECT_EQ(EntriesIn(ws.Dir() / "System"), 1u) << "no temporary file left";

  // A link stays a link: the file it leads to gets the new contents.
  ws.Write("Shared/talk.prs", "old");
  // The new file must be renamed over the link's target. A rename over the link itself would put a
  // regular file in its place and leave Shared/talk.prs old.
  fs::create_symlink(ws.Dir() / "Shared/talk.prs", ws.Dir() / "System/Talk.prs");
  EXPECT_EQ(WriteFileSafely("SYSTEM\\TALK.PRS", "new"), "");
  EXPECT_TRUE(fs::is_symlink(ws.Dir() / "System/Talk.prs"));
  EXPECT_EQ(ws.Read("Shared/talk.prs"), "new");
  EXPECT_EQ(EntriesIn(ws.Dir() / "Shared"), 1u) << "no temporary file left";
  fs::remove(ws.Dir() / "System/Talk.prs");

  EXPECT_EQ(WriteFileSafely("SYSTEM\\Added.PRS", std::string(100000, 'x')), "");
  EXPECT_EQ(ws.Read("System/Added.PRS"), std::string(100000, 'x'));
  struct stat st;
  ASSERT_EQ(::stat((ws.Dir() / "System/Added.PRS").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 0400, 0u) << "a new file is readable by its owner";
}

TEST(FilesTest, AFailedWriteSaysWhyAndLeavesTheTargetAlone) {
  Workspace ws(false);
  // The write does not create missing folders on the way to its target.
  EXPECT_EQ(WriteFileSafely("NoDir\\x.txt", "x"), "the folder does not exist");
  // A directory where the file should go cannot be replaced.
  fs::create_directories(ws.Dir() / "Taken" / "inside");
  EXPECT_EQ(WriteFileSafely("taken", "x"), kFolder);
  EXPECT_TRUE(fs::is_directory(ws.Dir() / "Taken" / "inside"));
  // The one entry is Taken itself. Further down the count is 2, for Taken and Kept.prs.
  EXPECT_EQ(EntriesIn(ws.Dir()), 1u) << "no temporary file left";

  // A file that nobody may write is kept, by the superuser too, although the
  // rename of a new file over it would succeed.
  ws.Write("Kept.prs", "kept");
  fs::permissions(ws.Dir() / "Kept.prs", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(WriteFileSafely("kept.prs", "lost"), kReadOnlyFile);
  EXPECT_EQ(ws.Read("Kept.prs"), "kept");
  EXPECT_EQ(EntriesIn(ws.Dir()), 2u) << "no temporary file left";
  // The same call succeeds once the owner's write bit is back, so it was the file's mode that
  // caused the refusal.
  fs::permissions(ws.Dir() / "Kept.prs", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(WriteFileSafely("kept.prs", "new"), "");
  EXPECT_EQ(ws.Read("Kept.prs"), "new");

  if (::geteuid() != 0) {  // permissions do not hold back the superuser
    ws.Write("Locked/file.txt", "kept");
    // Without write permission on the folder no new file can be made in it or renamed into it. The
    // execute bit stays so that the file inside can still be read for the check.
    fs::permissions(ws.Dir() / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(WriteFileSafely("locked\\file.txt", "lost"), kReadOnlyFolder);
    EXPECT_EQ(ws.Read("Locked/file.txt"), "kept");
    // Gives the folder its write permission back, without which an ordinary user could not remove
    // the file in it.
    fs::permissions(ws.Dir() / "Locked", fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace files
