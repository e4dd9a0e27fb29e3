// Scratch files keep the room they have on the disk: one made with room kept
// for it, then written over with less (or nothing) and more again, still
// holds that room, so its writes need no free space.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "files/files.h"
#include "tests/support/workspace.h"

namespace files {
namespace {

namespace fs = std::filesystem;

off_t Room(const char* name) {
  struct stat st;
  return ::lstat(name, &st) == 0 ? static_cast<off_t>(st.st_blocks) * 512 : -1;
}

TEST(ScratchRoom, KeptThroughEveryRewrite) {
  testing_support::Workspace ws(false);
  constexpr size_t kRoom = 16 * kKiB;
  ASSERT_EQ(ReserveScratchRoom("FSELECT.DAT", kRoom), "");
  EXPECT_EQ(ws.Read("FSELECT.DAT"), "");
  if (Room("FSELECT.DAT") < static_cast<off_t>(kRoom)) {
    GTEST_SKIP() << "the file system of " << ws.Dir() << " keeps no room beyond a file's end";
  }
  for (const std::string& bytes :
       {std::string("\"talk.prs\"\r\n"), std::string(), std::string(3000, 'x'), std::string("a")}) {
    SCOPED_TRACE(bytes.size());
    ASSERT_EQ(WriteScratchFile("FSELECT.DAT", bytes), "");
    EXPECT_EQ(ws.Read("FSELECT.DAT"), bytes);
    EXPECT_GE(Room("FSELECT.DAT"), static_cast<off_t>(kRoom));
  }
  // An existing file keeps what it holds; a link at the name is replaced.
  ASSERT_EQ(ReserveScratchRoom("FSELECT.DAT", kRoom), "");
  EXPECT_EQ(ws.Read("FSELECT.DAT"), "a");
  ws.Write("victim.txt", "keep");
  fs::create_symlink("victim.txt", ws.Dir() / "FSELECT.INI");
  ASSERT_EQ(ReserveScratchRoom("FSELECT.INI", kRoom), "");
  EXPECT_FALSE(fs::is_symlink(ws.Dir() / "FSELECT.INI"));
  EXPECT_EQ(ws.Read("victim.txt"), "keep");
  EXPECT_EQ(ReserveScratchRoom("sub/none/FSELECT.INI", kRoom), std::string(kMissing));
}

}  // namespace
}  // namespace files
