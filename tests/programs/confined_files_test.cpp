// Fonts and pictures a presentation names are read only from its folder and
// the folders below it: absolute names, drive letters, ".." that leaves the
// folder and links that lead out of it are refused with one warning each, by
// the show (as it plays or exports) and by `prs check`.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status;
  std::string err;
};

ProgramRun Program(const testing_support::Workspace& ws, const std::string& program,
                   const std::string& arguments) {
  const std::string command =
      testing_support::ProgramPath(program) + " " + arguments + " >run.out 2>run.err";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ws.Read("run.err")};
}

TEST(ConfinedFiles, FontsAndPicturesOutsideThePresentationsFolderAreNotRead) {
  testing_support::Workspace ws;
  const std::string picture = ws.Read(fs::path(NORVANE_SHARE_DIR) / "samples" / "sample.bmp");
  ASSERT_FALSE(picture.empty());
  ws.Write("outside/secret.bmp", picture);
  ws.Write("talk/pics/ok.bmp", picture);
  fs::create_symlink("../outside/secret.bmp", ws.Dir() / "talk" / "link.bmp");
  const std::string absolute = (ws.Dir() / "outside" / "secret.bmp").string();
  // Every kind of name that leads out of talk/, as the script writes it: a
  // font's absolute name, then pictures.
  const std::string outside[] = {
      "/etc/passwd",    absolute,  "..\\outside\\secret.bmp", "pics/../../outside/secret.bmp",
      "C:\\secret.bmp", "link.bmp"};
  std::string script = "page\n1\nfopen\n\"" + outside[0] + "\",1\ntext\n10,10,\"Hi\",15,1\n";
  for (size_t i = 1; i < std::size(outside); ++i) script += "bitmap\n0,0,\"" + outside[i] + "\"\n";
  // Named twice, warned once.
  script += "bitmap\n0,0,\"link.bmp\"\n";
  ws.Write("talk/talk.prs", script);
  // The same page with none of the outside pictures, and with the inside one.
  ws.Write("talk/bare.prs", "page\n1\ntext\n10,10,\"Hi\",15,0\n");
  ws.Write("talk/inside.prs", "page\n1\nbitmap\n0,0,\"pics\\ok.bmp\"\n");

  ProgramRun run = Program(ws, "norvane-show", "talk/talk.prs --export out");
  EXPECT_EQ(run.status, 0) << run.err;
  for (const std::string& name : outside) {
    SCOPED_TRACE(name);
    const std::string line = name + ": outside the presentation's folder, not read\n";
    const size_t at = run.err.find(line);
    EXPECT_NE(at, std::string::npos) << run.err;
    if (at != std::string::npos) {
      EXPECT_EQ(run.err.find(line, at + 1), std::string::npos) << "warned once";
    }
  }
  EXPECT_EQ(run.err.find("is missing"), std::string::npos) << "one warning a file\n" << run.err;
  // Nothing of the outside picture is drawn; the text uses the desktop's font.
  ASSERT_EQ(Program(ws, "norvane-show", "talk/bare.prs --export bare").status, 0);
  EXPECT_EQ(ws.Read("out/page-01.png"), ws.Read("bare/page-01.png"));
  // A picture inside the folder is drawn.
  ASSERT_EQ(Program(ws, "norvane-show", "talk/inside.prs --export inside").status, 0);
  EXPECT_NE(ws.Read("inside/page-01.png"), ws.Read("bare/page-01.png"));

  // prs check: the same warnings, and the file still passes.
  run = Program(ws, "prs", "check talk/talk.prs");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("prs: /etc/passwd: outside the presentation's folder, not read\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("prs: link.bmp: outside the presentation's folder, not read\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Program(ws, "prs", "check talk/inside.prs").err, "");
}

}  // namespace
