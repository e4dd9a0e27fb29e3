// The workspace's own files (screen saves, the selector's exchange) when a
// workspace came from someone else: links and read-only files at their names
// are replaced by the designer's own files, and nothing is written through a
// link or read from one. A real designer, run headless.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

namespace fs = std::filesystem;

TEST(WorkspaceFiles, LinksAndReadOnlyFilesAtTheirNamesAreReplacedNotWrittenThrough) {
  testing_support::Workspace ws;
  ws.Write("victim/notes.txt", "the victim's notes");
  ws.Write("victim/answer.txt", "victim.prs\r\n");
  ws.Write("victim.prs", "usemouse\r\npage\r\n1\r\ncircle\r\n10,10,5,1\r\npagesplit\r\n");
  for (const char* name : {"TEMP0.BSV", "TEMP2.BSV", "FSELECT.INI"}) {
    fs::create_symlink("victim/notes.txt", ws.Dir() / name);
  }
  // An answer through a link is not taken: the Open gets no answer.
  fs::create_symlink("victim/answer.txt", ws.Dir() / "FSELECT.DAT");
  ws.Write("TEMP1.BSV", "read-only");
  ASSERT_EQ(::chmod((ws.Dir() / "TEMP1.BSV").c_str(), 0444), 0);
  // The Open's own answer comes from the input script.
  ws.Write("steps.txt", "select\nclick 130 56\n");
  std::string output;
  ASSERT_EQ(testing_support::RunCommand("PATH=\"" + std::string(NORVANE_BIN_DIR) + ":$PATH\" " +
                                            testing_support::ProgramPath("norvane-designer") +
                                            " --headless --events steps.txt",
                                        &output),
            0)
      << output;
  EXPECT_EQ(ws.Read("victim/notes.txt"), "the victim's notes");
  EXPECT_EQ(ws.Read("victim/answer.txt"), "victim.prs\r\n");
  for (const char* name : {"TEMP0.BSV", "TEMP1.BSV", "TEMP2.BSV", "FSELECT.INI"}) {
    SCOPED_TRACE(name);
    struct stat st;
    ASSERT_EQ(::lstat((ws.Dir() / name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "a file of the designer's own";
    EXPECT_EQ(st.st_uid, ::geteuid());
  }
  EXPECT_EQ(ws.Read("TEMP1.BSV").size(), 38407u) << "a whole plane file";
  EXPECT_EQ(output.find("victim"), std::string::npos) << output;
}

}  // namespace
