// Open and Save through the file selector, run as a user would: the headless
// event script clicks the toolbar and its `select` steps answer for the user
// in the real launcher and file selector, started through the shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "designer/designer_state.h"
#include "files/files.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;

// The result expected from saving a presentation nobody has added to: one page block with no
// object in it. It is compared byte for byte, so the CRLF line ends count.
const std::string kEmptyScript = "usemouse\r\npage\r\n1\r\npagesplit\r\n";
// A script as a user might write it by hand: upper-case keywords, LF alone.
const std::string kHandWritten = "PAGE\n1\nCIRCLE\n100,100,50,12\nTEXT\n5,5,\"Hello, world\",1,0\n";
// What the designer writes for it.
const std::string kHandWrittenSaved =
    "usemouse\r\npage\r\n1\r\ncircle\r\n100,100,50,12\r\ntext\r\n5,5,\"Hello, world\",1,0\r\n"
    "pagesplit\r\n";
// Each page holds one object, and the line sits on page 2. Opening another file while page 2 is
// shown must therefore remove something visible.
const std::string kTwoPages =
    "usemouse\r\npage\r\n1\r\ncircle\r\n50,50,20,4\r\npagesplit\r\n"
    "page\r\n2\r\nline\r\n10,10,200,10,1\r\npagesplit\r\n";
// The bad page number stands on the seventh line, counting each CRLF line from 1, and that is the
// line the refusal message must name. The text before it is valid, so a reader that gave up late
// could already have taken it in.
const std::string kPageTooHigh = "usemouse\r\npage\r\n1\r\ntext\r\n1,1,\"x\",0,0\r\npage\r\n51\r\n";

// An empty answer becomes a bare `select` with no trailing blank, which is how the tests play a
// user who chooses nothing.
std::string Select(const std::string& answer) {
  return answer.empty() ? "select\n" : "select " + answer + "\n";
}
// The answer step stands before the click that needs it. The same order holds in SaveWith, and
// several of these can be joined into one script.
std::string OpenWith(const std::string& answer) {
  return Select(answer) + Click(kOpen);
}
std::string SaveWith(const std::string& answer) {
  return Select(answer) + Click(kSave);
}

// Workspace files for a run, written after the designer's start-up.
std::function<void()> Files(std::initializer_list<std::pair<const char*, std::string>> files) {
  // An initializer_list does not own its elements, and the returned function may run after the
  // list is gone, as when a test keeps it in a variable first. The closure therefore holds its own
  // strings.
  std::vector<std::pair<std::string, std::string>> copy(files.begin(), files.end());
  return [copy] {
    for (const auto& [name, bytes] : copy) {
      std::filesystem::path path(name);
      // Names are relative, so the function must run with the workspace as the current directory.
      // The parent is created for names such as "ro/old.prs"; a plain "A.prs" has none.
      if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
      FILE* f = std::fopen(name.c_str(), "wb");
      // The assertion returns from this closure only. The remaining files are then not written,
      // but the run that called it carries on.
      ASSERT_NE(f, nullptr) << name;
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  };
}

bool HasHandWrittenObjects() {
  const presentation::Presentation& p = Designer().pres;
  return p.PresCircleTable[1].radius == 50 && p.PresCircleTable[1].page == 1 &&
         p.PresTextStrings[1] == "Hello, world";
}

// A.prs is opened first so that the two empty answers have a loaded file and a known name to leave
// alone.
TEST(FileSelector, EmptyAnswersKeepTheFileAndACancelledSaveWritesNothing) {
  ProgramsOnPath programs;
  DesignerRun run(
      OpenWith("A.prs") + "shot before.png\n" + OpenWith("") + "shot after.png\n" + SaveWith(""),
      Files({{"A.prs", kHandWritten}}));
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
  EXPECT_EQ(Designer().FileName, "A.prs");
  EXPECT_TRUE(HasHandWrittenObjects());
  // The empty Open only repainted: the screen is what it was.
  EXPECT_EQ(run.Space().Read("before.png"), run.Space().Read("after.png"));
  // Two empty reads would compare equal as well, so the comparison above proves something only if
  // a picture was really written.
  EXPECT_FALSE(run.Space().Read("before.png").empty());
  // The Save was cancelled: A.prs is as it was written by hand, and the
  // request offered A.prs on its second line.
  EXPECT_EQ(run.Space().Read("A.prs"), kHandWritten);
  // The file holds the request of the last command alone: the two earlier Open requests have been
  // replaced by the one for Save.
  EXPECT_EQ(run.Space().Read("FSELECT.INI"),
            "\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n\"A.prs\"\r\n");
}

// The name has blanks and a comma, so it is quoted in the script. The Save goes to the same name,
// and a name cut at the comma would show up as a wrong FileName or as an unchanged file.
TEST(FileSelector, AQuotedAnswerWithACommaIsTakenWhole) {
  ProgramsOnPath programs;
  DesignerRun run(OpenWith("\"my talk, part 2.prs\"") + SaveWith("\"my talk, part 2.prs\""),
                  Files({{"my talk, part 2.prs", kHandWritten}}));
  EXPECT_EQ(Designer().FileName, "my talk, part 2.prs");
  EXPECT_TRUE(HasHandWrittenObjects());
  // The saved bytes differ from those opened: keywords are in lower case, lines end in CRLF, and
  // `usemouse` and `pagesplit` have been added. Equality here shows that the Save really wrote
  // this file.
  EXPECT_EQ(run.Space().Read("my talk, part 2.prs"), kHandWrittenSaved);
}

TEST(FileSelector, TheRequestLineNamesTheCommand) {
  struct Case {
    std::string script;
    std::string request;
  };
  const Case cases[] = {
      {OpenWith(""), "\"Open\",\"C:\",\"\\\",\"*.prs\",135,115\r\n"},
      {SaveWith(""), "\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n"},
  };
  // Each case gets a run of its own, so that the request of one command cannot pass for that of
  // the other.
  for (const Case& c : cases) {
    ProgramsOnPath programs;
    DesignerRun run(c.script, {}, true);
    // With no file name known, the request is one line long. The second line with a name appears
    // only once a presentation has one.
    EXPECT_EQ(run.Space().Read("FSELECT.INI"), c.request);
    EXPECT_EQ(run.Space().Read("FSELECT.DAT"), "");
    // Nothing chosen, nothing known: no file is written and nothing is said.
    EXPECT_EQ(Designer().FileName, "");
    EXPECT_EQ(run.Stderr(), "");
    for (const auto& entry : std::filesystem::directory_iterator(run.Space().Dir())) {
      EXPECT_NE(entry.path().extension(), ".prs") << entry.path();
    }
  }
}

// The first file is left on page 2, so the second Open has to bring the page number back to 1 as
// well as replace the objects.
TEST(FileSelector, OpenShowsPageOneAndNothingOfTheOldPresentation) {
  ProgramsOnPath programs;
  DesignerRun run(OpenWith("two.prs") + Click(kNext) + "shot page2.png\n" + OpenWith("A.prs"),
                  Files({{"two.prs", kTwoPages}, {"A.prs", kHandWritten}}));
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  EXPECT_EQ(Designer().pres.CurrentPage, 1);
  EXPECT_EQ(tk.LabelTexts[103], " 1");
  EXPECT_EQ(tk.LabelTable[103].window, 1);
  // The line of the old page 2 is gone from the canvas; A's objects are shown.
  EXPECT_EQ(tk.LineTable[1].window, 0);
  EXPECT_EQ(tk.LineTable[1].x2, 0);
  EXPECT_EQ(tk.CircleTable[1].radius, 50);
  EXPECT_EQ(tk.CircleTable[1].window, 1);
  EXPECT_EQ(tk.LabelTexts[1], "Hello, world");
}

TEST(FileSelector, SavingANewPresentationWritesTheFourLines) {
  ProgramsOnPath programs;
  DesignerRun run(SaveWith("new.prs"));
  EXPECT_EQ(run.Space().Read("new.prs"), kEmptyScript);
  EXPECT_EQ(Designer().FileName, "new.prs");
}

TEST(FileSelector, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  struct Case {
    const char* what;
    std::string answer;
    // Null when the case needs no change of permissions.
    const char* readOnly;  // made read-only before the save
    std::string reason;
  };
  // The answers separate folders with a backslash, while the files are prepared with a slash. In
  // the second case old.prs exists as a file but is used as a folder.
  const Case cases[] = {
      {"a directory that does not exist", "missing\\x.prs", nullptr, "the folder does not exist"},
      {"a directory that is a file", "old.prs\\x.prs", nullptr,
       "a part of its path is not a folder"},
      {"a read-only file", "old.prs", "old.prs", "the file is read-only"},
      {"a read-only directory", "ro\\old.prs", "ro", "the folder is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramsOnPath programs;
    auto prepare = Files({{"old.prs", kHandWritten}, {"ro/old.prs", kHandWritten}});
    const char* readOnly = c.readOnly;
    DesignerRun run(
        SaveWith(c.answer),
        [prepare, readOnly] {
          // The files must exist before the permissions change, since nothing new can be created
          // in a folder that is already read-only. Mode 0555 leaves the folder open to entering,
          // so ro/old.prs can still be read afterwards.
          prepare();
          if (readOnly) chmod(readOnly, std::filesystem::is_directory(readOnly) ? 0555 : 0444);
        },
        true);
    EXPECT_EQ(run.Space().Read("old.prs"), kHandWritten);
    EXPECT_EQ(run.Space().Read("ro/old.prs"), kHandWritten);
    // The message repeats the answer as the user gave it, backslash included.
    EXPECT_NE(run.Stderr().find(c.answer + " was not saved: " + c.reason), std::string::npos)
        << run.Stderr();
    EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Message");
    EXPECT_EQ(toolkit::ActiveWindow(), 2);
    // Removing a file needs write permission on its folder, so the permission is given back once
    // the checks are done. The folder exists in all four cases.
    chmod((run.Space().Dir() / "ro").c_str(), 0755);
  }
}

TEST(FileSelector, AFailingStepOfASaveIsNamedAndTheOldFileStaysWhole) {
  for (int s = 0; s < files::kSaveSteps; ++s) {
    const auto step = static_cast<files::SaveStep>(s);
    SCOPED_TRACE(std::string(files::SaveStepName(step)));
    ProgramsOnPath programs;
    DesignerRun run(
        SaveWith("old.prs"),
        [step] {
          Files({{"old.prs", kHandWritten}})();
          files::InjectedFileFaults() = {"old.prs", step, 1, EIO};
        },
        true);
    files::InjectedFileFaults() = {};
    EXPECT_NE(run.Stderr().find("old.prs was not saved: an input/output error (while " +
                                std::string(files::SaveStepName(step)) + ")"),
              std::string::npos)
        << run.Stderr();
    EXPECT_EQ(run.Space().Read("old.prs"), kHandWritten);
    for (const auto& entry : std::filesystem::directory_iterator(run.Space().Dir())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".old.prs.")) << entry.path();
    }
    EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Message");
  }
}

TEST(FileSelector, ASaveWhoseRequestCannotBeWrittenWritesNothing) {
  // The selector never ran, so the last file is not overwritten unasked. (A
  // read-only request file is replaced like any other; a folder is not.)
  ProgramsOnPath programs;
  DesignerRun run(
      Click(kSave) + Click(kMessageOk),
      [] {
        Files({{"A.prs", kHandWritten}, {"FSELECT.INI/old", "old request"}})();
        Designer().FileName = "A.prs";
      },
      true);
  EXPECT_NE(run.Stderr().find("FSELECT.INI cannot be written: it is a folder"), std::string::npos)
      << run.Stderr();
  EXPECT_EQ(run.Space().Read("A.prs"), kHandWritten);
  EXPECT_EQ(run.Space().Read("FSELECT.INI/old"), "old request");
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
}

TEST(FileSelector, ARefusedOpenKeepsThePresentationAndItsFileName) {
  struct Case {
    const char* answer;
    const char* message;
  };
  // Whatever the file is, the designer does not wait on it or read it without
  // end: it says why and goes on.
  const Case cases[] = {
      {"bad.prs", "bad.prs was not opened: line 7: page number 51 is outside 1..50"},
      {"nothere.prs", "nothere.prs was not opened: the file does not exist"},
      {"folder.prs", "folder.prs was not opened: it is a folder"},
      {"fifo.prs", "fifo.prs was not opened: it is a FIFO, not a regular file"},
      {"/dev/null", "/dev/null was not opened: it is a device, not a regular file"},
      {"huge.prs",
       "huge.prs was not opened: it is too large (107374182400 bytes; the limit is 64 MiB)"},
  };
  const auto prepare = [] {
    Files({{"A.prs", kHandWritten}, {"bad.prs", kPageTooHigh}, {"huge.prs", ""}})();
    std::filesystem::create_directory("folder.prs");
    ASSERT_EQ(mkfifo("fifo.prs", 0644), 0);
    // 100 << 30 is 107374182400, the byte count in the expected message. The ull suffix is needed
    // because the value does not fit in 32 bits, and huge.prs must already exist to be resized.
    std::filesystem::resize_file("huge.prs", 100ull << 30);  // sparse: nothing is written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ProgramsOnPath programs;
    // After the message, the Save request still offers A.prs, never the file
    // that was refused.
    DesignerRun run(OpenWith("A.prs") + OpenWith(c.answer) + Click(kMessageOk) + SaveWith("A.prs"),
                    prepare, true);
    EXPECT_NE(run.Stderr().find(c.message), std::string::npos) << run.Stderr();
    EXPECT_TRUE(HasHandWrittenObjects());
    EXPECT_EQ(Designer().FileName, "A.prs");
    EXPECT_EQ(toolkit::Toolkit().CircleTable[1].radius, 50);
    EXPECT_EQ(run.Space().Read("bad.prs"), kPageTooHigh);
    // The final Save did write A.prs, in the designer's own form, so the objects in memory
    // survived the refused Open.
    EXPECT_EQ(run.Space().Read("A.prs"), kHandWrittenSaved);
    EXPECT_EQ(run.Space().Read("FSELECT.INI"),
              "\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n\"A.prs\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(run.Space().Dir() / "nothere.prs"));
  }
}

TEST(FileSelector, AHalfUnderstoodFileSaysWhatIsLostAndCountsAsChanged) {
  ProgramsOnPath programs;
  const std::string half = "page\r\n1\r\nanimate\r\ncircle\r\n1,2,3,4,9\r\nwait\r\n";
  DesignerRun run(OpenWith("half.prs") + "shot message.png\n" + Click(kMessageOk),
                  Files({{"half.prs", half}}), true);
  EXPECT_NE(run.Stderr().find("2 lines of half.prs were not understood (the first is line 3) and "
                              "will not be saved"),
            std::string::npos)
      << run.Stderr();
  EXPECT_EQ(Designer().FileName, "half.prs");
  EXPECT_EQ(Designer().pres.PresCircleTable[1].radius, 3);
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
  EXPECT_EQ(machine::HostWindowTitle(), "half.prs * - Norvane OS Presentations");
  EXPECT_EQ(run.Space().Read("half.prs"), half);
}

TEST(FileSelector, AForeignFileIsRefusedAndNothingChanges) {
  ProgramsOnPath programs;
  const std::string letter = "Dear Anna,\nthe talk is on Friday.\n";
  DesignerRun run(OpenWith("A.prs") + OpenWith("letter.prs") + Click(kMessageOk) + Click(kSave),
                  Files({{"A.prs", kHandWritten}, {"letter.prs", letter}}), true);
  EXPECT_NE(run.Stderr().find("letter.prs was not opened: not a presentation script"),
            std::string::npos)
      << run.Stderr();
  EXPECT_EQ(Designer().FileName, "A.prs");
  EXPECT_TRUE(HasHandWrittenObjects());
  EXPECT_EQ(machine::HostWindowTitle(), "A.prs - Norvane OS Presentations");
  EXPECT_EQ(run.Space().Read("letter.prs"), letter);
}

TEST(FileSelector, AMissingSelectorIsAnEmptyAnswerNotAStaleOne) {
  // The shell finds no launcher: the answer file is empty (emptied in place
  // before the selector was to run), whatever an earlier run left in it.
  ProgramsOnPath programs("/usr/bin:/bin");
  DesignerRun run(Click(kOpen), Files({{"A.prs", kHandWritten}, {"FSELECT.DAT", "A.prs\r\n"}}),
                  true);
  EXPECT_EQ(Designer().FileName, "");
  EXPECT_EQ(Designer().pres.PresCircleTable[1].radius, 0);
  EXPECT_EQ(run.Space().Read("FSELECT.DAT"), "");
}

TEST(FileSelector, ALauncherPlantedInTheWorkspaceIsNeverRun) {
  // An empty entry of PATH stands for the working directory, which holds an
  // executable SHROOM; the real one in the programs' folder answers.
  ProgramsOnPath programs(":/usr/bin:/bin");
  machine::SetProgramFolder(NORVANE_BIN_DIR);
  DesignerRun run(OpenWith("A.prs"), [] {
    Files({{"A.prs", kHandWritten},
           {"SHROOM", "#!/bin/sh\necho planted >PLANTED\necho B.prs >FSELECT.DAT\n"}})();
    ::chmod("SHROOM", 0755);
  });
  EXPECT_FALSE(std::filesystem::exists(run.Space().Dir() / "PLANTED"));
  EXPECT_EQ(Designer().FileName, "A.prs");
  EXPECT_TRUE(HasHandWrittenObjects());
}

}  // namespace
}  // namespace designer_test

namespace designer_test {
namespace {

TEST(FileSelector, AnOpenSaysWhichNamedFilesCannotBeRead) {
  const std::string names =
      "usemouse\r\nfopen\r\n\"fonts\\big.fon\",1\r\nfopen\r\n\"fonts\\verdana.fon\",2\r\n"
      "page\r\n1\r\nbitmap\r\n40,60,\"LOGO.BMP\"\r\nicon\r\n10,10,\"ok.ico\",0\r\n"
      "bitmap\r\n90,60,\"LOGO.BMP\"\r\npagesplit\r\n";
  ProgramsOnPath programs;
  DesignerRun run(OpenWith("a.prs"),
                  Files({{"a.prs", names}, {"fonts/big.fon", ""}, {"ok.ico", "xx"}}), true);
  // Each name once, with what is wrong with it; the font that can be read is
  // not named, and the presentation is open all the same.
  const std::string message =
      "3 files this presentation names cannot be read: LOGO.BMP (missing), ok.ico (not a "
      "picture), fonts\\big.fon (not a font)";
  EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Message");
  // Two lines on the screen: the label holds the first.
  EXPECT_EQ(message.rfind(toolkit::Toolkit().LabelTexts[108], 0), 0u);
  EXPECT_NE(run.Stderr().find(message), std::string::npos);
  EXPECT_EQ(Designer().FileName, "a.prs");
  EXPECT_EQ(Designer().pres.PresBitmapTable[2].x, 90);

  // With every file there, nothing is said.
  DesignerRun whole(OpenWith("a.prs"), Files({{"a.prs", kHandWritten}}), true);
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
}

}  // namespace
}  // namespace designer_test
