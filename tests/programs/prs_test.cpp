// The prs tool run from build/bin as a person would run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

// The tests write small scripts into a workspace, run the built prs tool on them through the
// shell, and compare the exit status, the output and the files left behind. Prs makes that round
// trip: it sends the tool's two streams to prs.out and prs.err and reads them back with the
// status. Those names are relative, so the workspace has to be the current folder while a test
// runs. Status 0 goes with success or a mere warning, 1 with a refused file and 2 with wrong
// arguments. Messages are compared whole, except for the help and usage text.
struct PrsRun {
  int status;
  std::string out, err;
};

// `limits`: shell commands run first, such as "ulimit -v 40000; ".
PrsRun Prs(const testing_support::Workspace& ws, const std::string& arguments,
           const std::string& limits = "") {
  // The limits run in the same shell as the tool, so the tool inherits them. The redirections
  // truncate both files on every run, so no output of an earlier run is read again.
  const std::string command =
      limits + testing_support::ProgramPath("prs") + " " + arguments + " >prs.out 2>prs.err";
  const int raw = std::system(command.c_str());
  // The raw value is a wait status, not an exit code. A shell ended by a signal gives -1, and a
  // tool ended by one usually comes back as 128 plus the signal number, so neither passes for the
  // 0, 1 or 2 that the tests expect.
  PrsRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ws.Read("prs.out"), ws.Read("prs.err")};
  return run;
}

// Already in the form that rewrite produces, so rewriting it onto itself must give the same bytes.
// The listing test uses it as well.
const std::string kExample =
    "usemouse\r\npage\r\n1\r\nfopen\r\n\"FONTS\\BIG.FON\",10\r\ntext\r\n100,50,\"Welcome\",14,"
    "10\r\n"
    "wait\r\npagesplit\r\npage\r\n2\r\nscreen\r\n1\r\ncircle\r\n320,240,50,12\r\npagesplit\r\n";

TEST(Prs, ChecksAndRewrites) {
  testing_support::Workspace ws(false);
  // Everything here differs from the written form: page 2 comes before page 1, FOPEN is in
  // capitals, Welcome has no quotes, a number is followed by a space, and the last line has no
  // line end.
  ws.Write("good.prs",
           "page\n2\ncircle\n320, 240 ,50,12\npage\n1\nFOPEN\n\"FONTS\\BIG.FON\",10\n"
           "text\n100,50,Welcome,14,10\nwait");
  ws.Write("bad.prs", "page\r\n1\r\nline\r\n1,2,3,x,5\r\n");
  ws.Write("kept.prs", "old bytes");

  EXPECT_EQ(Prs(ws, "check good.prs").status, 0);
  PrsRun run = Prs(ws, "check bad.prs");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: bad.prs: line 4: \"x\" is not a whole number\n");
  // Half understood: a warning, and the designer would open it.
  ws.Write("half.prs", "page\r\n1\r\nanimate\r\nwait\r\ncircle\r\n1,2,3,4,5\r\n");
  run = Prs(ws, "check half.prs");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "prs: 2 lines of half.prs were not understood (the first is line 3) and will not be "
            "saved\n");
  ws.Write("letter.prs", "Dear Anna,\nthe talk is on Friday.\n");
  run = Prs(ws, "check letter.prs");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: letter.prs: not a presentation script\n");
  run = Prs(ws, "check missing.prs");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: missing.prs: the file does not exist\n");

  run = Prs(ws, "rewrite good.prs out.prs");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string pages21 =
      "usemouse\r\npage\r\n1\r\nfopen\r\n\"FONTS\\BIG.FON\",10\r\ntext\r\n"
      "100,50,\"Welcome\",14,10\r\nwait\r\npagesplit\r\npage\r\n2\r\ncircle\r\n320,240,50,12\r\n"
      "pagesplit\r\n";
  // The rewrite sorts the pages by number, adds usemouse at the top and a pagesplit after each
  // page, quotes the text and ends every line with CR LF.
  EXPECT_EQ(ws.Read("out.prs"), pages21);

  ws.Write("example.prs", kExample);
  // IN and OUT are the same file here, so the input must be read completely before the output
  // replaces it.
  EXPECT_EQ(Prs(ws, "rewrite example.prs example.prs").status, 0);
  EXPECT_EQ(ws.Read("example.prs"), kExample);

  run = Prs(ws, "rewrite bad.prs kept.prs");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: bad.prs: line 4: \"x\" is not a whole number\n");
  // The script is refused before OUT is touched: an existing file keeps its bytes, and a new one
  // is not even created.
  EXPECT_EQ(ws.Read("kept.prs"), "old bytes");
  EXPECT_EQ(Prs(ws, "rewrite bad.prs new.prs").status, 1);
  EXPECT_FALSE(std::filesystem::exists(ws.Dir() / "new.prs"));

  // A read-only OUT is refused and kept, whoever runs the tool.
  ws.Write("locked.prs", "old bytes");
  // The superuser can write in spite of the mode, so a failing open cannot be relied on for this
  // refusal; the tool has to look at the mode itself.
  std::filesystem::permissions(ws.Dir() / "locked.prs", std::filesystem::perms::owner_read);
  run = Prs(ws, "rewrite good.prs locked.prs");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: locked.prs: the file is read-only\n");
  EXPECT_EQ(ws.Read("locked.prs"), "old bytes");

  run = Prs(ws, "rewrite good.prs nodir/out.prs");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: nodir/out.prs: the folder does not exist\n");
}

// Neither reading nor writing waits on a FIFO or changes what is not a
// regular file; each says what the file is.
TEST(Prs, OnlyRegularFilesAreReadOrReplaced) {
  namespace fs = std::filesystem;
  testing_support::Workspace ws(false);
  ws.Write("good.prs", "page\n1\n");
  ws.Write("huge.prs", "");
  // 100 << 30 is 107374182400, the size the message must give. Extending a file this way normally
  // leaves a hole, so it takes hardly any disk space.
  fs::resize_file(ws.Dir() / "huge.prs", 100ull << 30);
  fs::create_directory(ws.Dir() / "folder.prs");
  ASSERT_EQ(mkfifo("fifo.prs", 0644), 0);
  const bool root = geteuid() == 0;
  // A device node of its own in the scratch folder: the system's /dev/full.
  if (root) {
    ASSERT_EQ(mknod("full", S_IFCHR | 0666, makedev(1, 7)), 0);
  }
  const struct {
    std::string arguments, err;
  } cases[] = {
      {"check huge.prs",
       "prs: huge.prs: it is too large (107374182400 bytes; the limit is 64 MiB)\n"},
      {"check folder.prs", "prs: folder.prs: it is a folder\n"},
      {"check fifo.prs", "prs: fifo.prs: it is a FIFO, not a regular file\n"},
      {"check /dev/zero", "prs: /dev/zero: it is a device, not a regular file\n"},
      {"rewrite good.prs folder.prs", "prs: folder.prs: it is a folder\n"},
      {"rewrite good.prs fifo.prs", "prs: fifo.prs: it is a FIFO, not a regular file\n"},
      {"rewrite good.prs full", "prs: full: it is a device, not a regular file\n"},
  };
  // A tool that opened the FIFO and waited for the other end would hang the test here rather than
  // fail it, since std::system returns only when the command ends.
  for (const auto& c : cases) {
    if (c.arguments.ends_with(" full") && !root) continue;  // mknod needs the superuser
    SCOPED_TRACE(c.arguments);
    const PrsRun run = Prs(ws, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
  // The status and the message alone would not show a replacement by a regular file, so the types
  // are checked again after the refused rewrites.
  EXPECT_TRUE(fs::is_directory(ws.Dir() / "folder.prs"));
  EXPECT_TRUE(fs::is_fifo(ws.Dir() / "fifo.prs"));
  if (root) {
    EXPECT_TRUE(fs::is_character_file(ws.Dir() / "full"));
  }
}

// A file that fits the limit but not the memory left is refused like any
// other, not ended by the allocation failure.
TEST(Prs, AFileLargerThanTheMemoryLeftIsRefusedWithAMessage) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer reserves more address space than the limit leaves";
#endif
  testing_support::Workspace ws(false);
  // 48 MiB is below the tool's own 64 MiB limit but above the 40000 KiB of address space, so the
  // size check passes and the allocation is what fails.
  ws.Write("big.prs", "page\n1\n" + std::string(48 << 20, '\n'));
  const PrsRun run = Prs(ws, "check big.prs", "ulimit -v 40000; ");  // 40 MB of address space
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "prs: big.prs: there is not enough memory to read it\n");
}

// The order counts within a page and includes the fonts: the fopen on page 1 takes order 1
// although it is listed under Fonts, so the text has order 2 and the wait order 3. Page 2 starts
// again at 1. Page 3 is not declared and is left out, while page 4 is declared without objects and
// shows as empty.
TEST(Prs, ListsPagesAndObjectsInOrder) {
  testing_support::Workspace ws(false);
  ws.Write("example.prs", kExample + "page\r\n4\r\n");
  const PrsRun run = Prs(ws, "list example.prs");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Fonts\n"
            "  Font 1, order 1: file \"FONTS\\BIG.FON\", port 10\n"
            "Page 1\n"
            "  Text 1, order 2: x 100, y 50, text \"Welcome\", colour 14, font 10\n"
            "  Action Wait 1, order 3\n"
            "Page 2\n"
            "  Backdrop 1, order 1: colour 1\n"
            "  Circle 1, order 2: x 320, y 240, radius 50, colour 12\n"
            "Page 4\n"
            "  empty\n");
}

TEST(Prs, ListsControlCharactersEscaped) {
  // A text and a picture name holding an escape sequence and a tab: the
  // listing shows them as \x1B and \t, never sends them to the terminal.
  testing_support::Workspace ws(false);
  // A hex escape in a C++ literal takes in all the hex digits that follow it. The bracket after 1B
  // and the dot after 07 end these two; a letter from a to f there would change the character.
  ws.Write("odd.prs",
           "page\r\n1\r\ntext\r\n1,2,\"\x1B[2Jgone\tx\",3,0\r\nbitmap\r\n4,5,\"a\x07.bmp\"\r\n");
  const PrsRun run = Prs(ws, "list odd.prs");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Fonts\n"
            "  none\n"
            "Page 1\n"
            "  Text 1, order 1: x 1, y 2, text \"\\x1B[2Jgone\\tx\", colour 3, font 0\n"
            "  Bitmap 1, order 2: x 4, y 5, file \"a\\x07.bmp\"\n");
}

TEST(Prs, ColoursOutsideTheSixteenAreKeptAndCheckWarnsAboutThem) {
  testing_support::Workspace ws(false);
  // Line 5 holds a box of colour 16, line 7 a backdrop of colour -1.
  const std::string odd =
      "usemouse\r\npage\r\n1\r\nbox\r\n1,2,3,4,16\r\nscreen\r\n-1\r\npagesplit\r\n";
  ws.Write("odd.prs", odd);
  ws.Write("one.prs", "page\n1\ncircle\n1,1,1,99\n");
  struct Case {
    const char* file;
    const char* warning;
  } cases[] = {
      {"odd.prs",
       "prs: 2 colours of odd.prs are outside 0..15 (the first is on line 5); they are "
       "kept as they are\n"},
      {"one.prs", "prs: 1 colour of one.prs is outside 0..15 (on line 4); it is kept as it is\n"},
  };
  // Two colours and one colour are worded differently, so both forms are compared. Neither makes
  // the check fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PrsRun run = Prs(ws, std::string("check ") + c.file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.warning);
  }
  // Kept as read: a rewrite writes them back unchanged.
  ASSERT_EQ(Prs(ws, "rewrite odd.prs again.prs").status, 0);
  const std::string again = ws.Read("again.prs");
  EXPECT_NE(again.find("1,2,3,4,16\r\n"), std::string::npos) << again;
  EXPECT_NE(again.find("screen\r\n-1\r\n"), std::string::npos) << again;
}

TEST(Prs, HelpAndUsageErrors) {
  testing_support::Workspace ws(false);
  PrsRun run = Prs(ws, "--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("prs rewrite IN OUT"), std::string::npos);
  // In turn: no command, no file, no OUT, one file too many, an unknown command. None of the named
  // files exists, so status 2 instead of 1 also shows that the arguments are judged before a file
  // is opened.
  for (const char* arguments : {"", "check", "rewrite a.prs", "list a b", "frobnicate x"}) {
    run = Prs(ws, arguments);
    EXPECT_EQ(run.status, 2) << "arguments: " << arguments;
    EXPECT_NE(run.err.find("Usage: prs check FILE"), std::string::npos) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

}  // namespace
