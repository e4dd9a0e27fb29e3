// The launcher and the file selector as programs, run as the designer runs
// them: through /bin/sh in the workspace, headless, answering from the script.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

// The path is fixed when the tests are built, so the scripts run the programs of this build
// without their being installed.
const std::string kBin = NORVANE_BIN_DIR;
// A request is one line ending in CR LF: the window's caption, the drive, the folder, the name
// pattern, and the x and y of the window's upper left corner. The folder field is a single
// backslash once C++ has undone the escapes.
const std::string kOpenRequest = "\"Open\",\"C:\",\"\\\",\"*.prs\",135,115\r\n";

// The status starts at -1, so an outcome that was not filled in cannot pass for a success.
struct Outcome {
  int status = -1;
  std::string errors;
};

// Runs a command line in the workspace with the programs' directory on the
// search path, as the designer's shell does.
Outcome RunWithPrograms(const std::string& commandLine) {
  Outcome outcome;
  // The programs' directory goes last on the path, so a system command keeps its usual meaning.
  // The whole text is one shell line, and its status is that of commandLine, the last command in
  // it.
  outcome.status = testing_support::RunCommand(
      "PATH=\"$PATH:" + kBin + "\"; export PATH; " + commandLine, &outcome.errors);
  return outcome;
}

TEST(FileSelectorProgram, AnswersTheScriptedNameThroughTheLauncher) {
  struct Case {
    const char* environment;
    const char* answer;
  };
  const Case cases[] = {
      {"NORVANE_SELECT='\"my talk, part 2.prs\"'", "\"my talk, part 2.prs\"\r\n"},
      {"NORVANE_SELECT='plain.prs'", "plain.prs\r\n"},
      {"NORVANE_SELECT=''", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    testing_support::Workspace ws;
    ws.Write("FSELECT.INI", kOpenRequest);
    // The old answer is there so that the two empty cases mean something: the selector has to
    // overwrite the file, not merely leave it alone.
    ws.Write("FSELECT.DAT", "\"stale.prs\"\r\n");
    // The env -u drops a NORVANE_SELECT inherited from whoever runs the tests. The case's own
    // assignment follows it, so the last case really runs without the variable.
    Outcome outcome = RunWithPrograms(std::string("env -u NORVANE_SELECT NORVANE_HEADLESS=1 ") +
                                      c.environment + " SHROOM -P -Q FSELECT.EXE");
    EXPECT_EQ(outcome.status, 0) << c.environment << "\n" << outcome.errors;
    EXPECT_EQ(ws.Read("FSELECT.DAT"), c.answer) << c.environment;
  }
}

TEST(FileSelectorProgram, AnswersFromItsOwnScript) {
  struct Case {
    const char* script;
    const char* answer;
  };
  const Case cases[] = {
      {"# the answer\nselect \"a, b.prs\"\n", "\"a, b.prs\"\r\n"},
      {"select\n", ""},
      {"idle 5\n", ""},
  };
  for (const Case& c : cases) {
    testing_support::Workspace ws;
    ws.Write("FSELECT.INI", kOpenRequest);
    ws.Write("steps.txt", c.script);
    // Both variables are removed here, so headless mode can come just from the option and the name
    // just from steps.txt.
    Outcome outcome = RunWithPrograms(
        "env -u NORVANE_SELECT -u NORVANE_HEADLESS norvane-fselect "
        "--headless --events steps.txt");
    EXPECT_EQ(outcome.status, 0) << c.script << "\n" << outcome.errors;
    EXPECT_EQ(ws.Read("FSELECT.DAT"), c.answer) << c.script;
  }
}

TEST(FileSelectorProgram, LauncherFindsProgramsWithoutRegardToCase) {
  for (const char* name : {"FSELECT.EXE", "fselect.exe", "FSelect"}) {
    testing_support::Workspace ws;
    ws.Write("FSELECT.INI", kOpenRequest);
    Outcome outcome = RunWithPrograms(
        std::string("NORVANE_HEADLESS=1 NORVANE_SELECT=x.prs SHROOM -P -Q ") + name);
    EXPECT_EQ(outcome.status, 0) << name << "\n" << outcome.errors;
    EXPECT_EQ(ws.Read("FSELECT.DAT"), "x.prs\r\n") << name;
  }
}

TEST(FileSelectorProgram, LauncherErrors) {
  testing_support::Workspace ws;
  // The two statuses differ in meaning: 1 for a program name that leads nowhere, 2 for a command
  // line the launcher does not accept, a missing program name included.
  Outcome unknown = RunWithPrograms("SHROOM -P -Q WRITE.EXE");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.errors.find("WRITE.EXE"), std::string::npos) << unknown.errors;
  Outcome badOption = RunWithPrograms("SHROOM -X FSELECT.EXE");
  EXPECT_EQ(badOption.status, 2);
  EXPECT_NE(badOption.errors.find("-X"), std::string::npos) << badOption.errors;
  EXPECT_EQ(RunWithPrograms("SHROOM").status, 2);
}

TEST(FileSelectorProgram, MissingRequestLeavesAnEmptyAnswerAndFails) {
  testing_support::Workspace ws;
  ws.Write("FSELECT.DAT", "\"stale.prs\"\r\n");
  // The launcher hands back the selector's own exit status.
  Outcome outcome =
      RunWithPrograms("NORVANE_HEADLESS=1 NORVANE_SELECT=x.prs SHROOM -P -Q FSELECT.EXE");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("FSELECT.INI"), std::string::npos) << outcome.errors;
  // Existence and content are checked apart: the answer file has to be there and be empty, so a
  // failed run neither keeps the stale name nor removes the file.
  EXPECT_TRUE(std::filesystem::exists(ws.Dir() / "FSELECT.DAT"));
  EXPECT_EQ(ws.Read("FSELECT.DAT"), "");
}

}  // namespace
