/*
 * Checks the machine as a whole: starting and ending a program, its screenshots, tones and shell
 * commands. The RunProgram tests go through RunMachine with a command line and a body function,
 * and judge the exit status, the captured output and the files left behind. The other tests set
 * the machine up with ResetMachineHeadless and call it directly. Options, environment variables
 * and the current directory belong to the whole process, so tests that change them have to put
 * them back or work inside a Workspace.
 */
#include "machine/machine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "machine/backend.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "machine/tone.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace machine {
namespace {

namespace fs = std::filesystem;

// Runs a program body through the machine's entry as if started with `args`
// (headless: this test program has no window backend).
int RunAs(std::initializer_list<std::string> args, void (*body)(), std::string* errors = nullptr) {
  std::vector<std::string> words{"prog"};
  words.insert(words.end(), args);
  std::vector<char*> argv;
  // The pointers are taken only after `words` is complete, since a growing vector moves its
  // strings and would leave them dangling.
  for (std::string& w : words) argv.push_back(w.data());
  // Standard error is captured around the run alone, and the capture is closed even when the
  // caller does not ask for the text. Standard output is left to the test.
  testing::internal::CaptureStderr();
  int status = RunMachine(static_cast<int>(argv.size()), argv.data(), "prog [options] FILE", body,
                          Backends{});
  std::string stderrText = testing::internal::GetCapturedStderr();
  if (errors) *errors = stderrText;
  return status;
}

// A global because RunMachine is given a plain function pointer, which cannot carry captured
// state. A test sets it to false before a run whose body it wants to observe.
bool bodyRan = false;
void NoteRun() {
  bodyRan = true;
}
void ReadForever() {
  bodyRan = true;
  // Left only through the exception that ends the run; RunMachine turns that into the exit status.
  for (;;) ReadKey();
}

TEST(RunProgram, BadOptionsAreUsageErrorsBeforeAnythingRuns) {
  testing_support::Workspace workspace(false);
  workspace.Write("bad.txt", "move 1 2\n\nclick 1\n");
  std::filesystem::create_directory("steps");
  ASSERT_EQ(mkfifo("fifo.txt", 0644), 0);  // with no writer: opening it would wait
  struct Case {
    std::initializer_list<std::string> args;
    std::string message;
  };
  // The same bad.txt gives two errors: without --headless the option itself is refused, with it
  // the script's third line is. The folder and the FIFO must be recognised before they are read,
  // or the FIFO would block the test. The last case has no arguments and an empty Backends, so
  // there is no window to open.
  const Case cases[] = {
      {{"--bogus"}, "prog: unknown option --bogus\nTry 'prog --help'.\n"},
      {{"--scale", "0"}, "prog: --scale needs a whole number from 1 to 16, not \"0\""},
      {{"--scale=2x"}, "prog: --scale needs a whole number from 1 to 16, not \"2x\""},
      {{"--headless", "--events"}, "prog: --events needs a file"},
      {{"--headless", "--screenshot", ""}, "prog: --screenshot needs a file name"},
      {{"--events", "bad.txt"}, "prog: --events needs --headless"},
      {{"--headless", "--events", "missing.txt"},
       "prog: cannot read missing.txt: the file does not exist"},
      {{"--headless", "--events", "bad.txt"}, "prog: bad.txt: line 3: \"click\" needs X Y"},
      {{"--headless", "--events", "steps"}, "prog: cannot read steps: it is a folder"},
      {{"--headless", "--events", "fifo.txt"},
       "prog: cannot read fifo.txt: it is a FIFO, not a regular file"},
      {{}, "prog: this build has no window support; run it with --headless"},
  };
  for (const Case& c : cases) {
    bodyRan = false;
    std::string errors;
    EXPECT_EQ(RunAs(c.args, NoteRun, &errors), 2) << c.message;
    // Position 0 means the message must open the output; further lines, such as a usage hint, may
    // follow it.
    EXPECT_EQ(errors.find(c.message), 0u) << errors;
    EXPECT_FALSE(bodyRan) << c.message;
  }
}

TEST(RunProgram, HelpPrintsTheUsageAndRunsNothing) {
  bodyRan = false;
  testing::internal::CaptureStdout();
  // The unknown option after --help does not turn the run into a usage error: the status is 0.
  EXPECT_EQ(RunAs({"--help", "--bogus"}, NoteRun), 0);
  std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(help.find("Usage: prog [options] FILE\n"), 0u) << help;
  EXPECT_NE(help.find("--screenshot FILE"), std::string::npos) << help;
  EXPECT_FALSE(bodyRan);
}

TEST(RunProgram, TheProgramKeepsItsOwnArguments) {
  // Machine options are also recognised after a program argument, so --headless is taken out of
  // the list. A single "-" is an ordinary argument. "--" is dropped and ends the options, which
  // lets "--scale" through without a value.
  EXPECT_EQ(RunAs({"one", "--headless", "-", "--", "--scale"}, NoteRun), 0);
  std::string args;
  for (const std::string& a : ProgramArguments()) args += "[" + a + "]";
  EXPECT_EQ(args, "[one][-][--scale]");
  EXPECT_TRUE(Options().headless);
}

void DrawThenFail() {
  SetPixel(3, 4, 12);
  FatalError("Subscript out of range", "ButtonTable(51)");
}
void DrawThenEnd() {
  SetPixel(5, 6, 9);
  EndProgram();
}

// Covers a fatal error, a deliberate end and a script that runs out. The picture is written in
// each case, and a picture that cannot be written turns a status of 0 into 1.
TEST(RunProgram, EveryEndWritesTheEndScreenshot) {
  testing_support::Workspace workspace(false);
  std::string errors;
  EXPECT_EQ(RunAs({"--headless", "--screenshot", "fatal.png"}, DrawThenFail, &errors), 1);
  EXPECT_EQ(errors, "Subscript out of range: ButtonTable(51)\n");
  EXPECT_EQ(RunAs({"--headless", "--screenshot=end.png"}, DrawThenEnd), 0);
  EXPECT_EQ(RunAs({"--headless", "--screenshot", "script.png"}, ReadForever), 0);
  EXPECT_EQ(RunAs({"--headless", "--screenshot", "no/such/dir/x.png"}, DrawThenEnd, &errors), 1);
  EXPECT_NE(errors.find("no/such/dir/x.png"), std::string::npos) << errors;

  struct Case {
    std::string file;
    int x, y;
    std::string rgb;
  };
  // Each body draws one pixel in a place and colour of its own, so a match shows that the file
  // holds that run's final picture: colour 12 is 255,85,85 and colour 9 is 85,85,255. The third
  // run draws nothing and stays black.
  for (const Case& c : {Case{"fatal.png", 3, 4, "255,85,85"}, Case{"end.png", 5, 6, "85,85,255"},
                        Case{"script.png", 0, 0, "0,0,0"}}) {
    testing_support::RgbImage image;
    std::string error;
    ASSERT_TRUE(testing_support::ReadPng(c.file, image, error)) << c.file << ": " << error;
    EXPECT_EQ(image.At(c.x, c.y), c.rgb) << c.file;
  }
}

// Changes directory before the first read, so the script's shot takes effect while the program is
// already elsewhere. Relative picture names must still lead to the starting directory.
void ReadInAnotherDirectory() {
  fs::create_directory("elsewhere");
  fs::current_path("elsewhere");
  for (;;) ReadKey();
}

TEST(RunProgram, ScreenshotsGoWhereTheRunStarted) {
  testing_support::Workspace workspace(false);
  workspace.Write("shots.txt", "shot during.png\n");
  EXPECT_EQ(RunAs({"--headless", "--events", "shots.txt", "--screenshot", "end.png"},
                  ReadInAnotherDirectory),
            0);
  // The body left the whole process in "elsewhere", so the relative checks below need the move
  // back.
  fs::current_path(workspace.Dir());
  for (const char* file : {"during.png", "end.png"}) {
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_FALSE(fs::exists(fs::path("elsewhere") / file)) << file;
  }
}

// Makes no reads and simply returns, which ends the run with status 0.
void TakeTwice() {
  PrintLine(TakeSelectAnswer().value_or("none"));
  PrintLine(TakeSelectAnswer().value_or("none"));
}

TEST(RunProgram, AHeadlessParentsRequestComesThroughTheEnvironment) {
  // Stands in for --headless: without it, a run with no arguments is refused for lack of a window.
  // Both variables are removed at the end, since later tests in this process would inherit them.
  setenv("NORVANE_HEADLESS", "1", 1);
  setenv("NORVANE_SELECT", "deck.prs", 1);
  bodyRan = false;
  testing::internal::CaptureStdout();
  int status = RunAs({}, TakeTwice);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "deck.prs\nnone\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunAs({}, ReadForever), 0);  // no events: the first read ends the run
  EXPECT_TRUE(bodyRan);
  unsetenv("NORVANE_HEADLESS");
  unsetenv("NORVANE_SELECT");
}

TEST(Screenshot, ShowsEachPixelThroughItsColourRegister) {
  testing_support::Workspace workspace(false);
  ResetMachineHeadless();
  for (int c = 0; c < 16; c++) SetPixel(c, 0, c);
  // Colour 14 was already drawn at 14,0, and that pixel must change as well: the screen holds
  // colour numbers, which are looked up when the picture is written. Register values run from 0 to
  // 63 and are scaled by 255/63, so 1, 32 and 62 become 4, 130 and 251.
  SetColourRegister(14, 1, 32, 62);
  SetPixel(639, 479, 14);
  ShowMouse();  // the pointer is never part of the picture
  ASSERT_TRUE(WriteScreenshot("shot.png"));
  testing_support::RgbImage image;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng("shot.png", image, error)) << error;
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  const char* expected[] = {"0,0,0",     "0,0,170",    "0,170,0",   "0,170,170",
                            "170,0,0",   "170,0,170",  "170,85,0",  "170,170,170",
                            "85,85,85",  "85,85,255",  "85,255,85", "85,255,255",
                            "255,85,85", "255,85,255", "4,130,251", "255,255,255"};
  for (int c = 0; c < 16; c++) EXPECT_EQ(image.At(c, 0), expected[c]) << "colour " << c;
  EXPECT_EQ(image.At(639, 479), "4,130,251");
  // The pointer starts at 320,240, so a pointer drawn into the picture would show up here.
  EXPECT_EQ(image.At(320, 240), "0,0,0");
}

TEST(Tone, HeadlessRunsRecordTonesAndTheWaveIsSquare) {
  ResetMachineHeadless();
  PlayTone(440, 2);
  PlayTone(1000, 0.5);
  ASSERT_EQ(RecordedTones().size(), 2u);
  EXPECT_EQ(RecordedTones()[1].frequency, 1000);
  EXPECT_EQ(RecordedTones()[1].ticks, 0.5);

  std::vector<int16_t> wave;
  // A hundredth of a second at 1000 samples a second is 10 samples, exactly one period of 100 Hz:
  // five high, then five low.
  AppendSquareWave(100, kTicksPerSecond / 100, 1000, 7, wave);  // 10 ms at 1000 a second
  EXPECT_EQ(wave, (std::vector<int16_t>{7, 7, 7, 7, 7, -7, -7, -7, -7, -7}));
  wave.clear();
  // 600 Hz lies above half the sample rate, 500, so the wave is silent. It still fills its time:
  // 1000 / 250 = 4 zero samples.
  AppendSquareWave(600, kTicksPerSecond / 250, 1000, 7, wave);  // above what the rate carries
  EXPECT_EQ(wave, (std::vector<int16_t>(4, 0)));
  wave.clear();
  // A negative length appends nothing.
  AppendSquareWave(440, -3, 1000, 7, wave);
  EXPECT_TRUE(wave.empty());
}

TEST(Shell, RunsThroughShWaitsAndFindsTheProgramsDirectory) {
  testing_support::Workspace workspace(false);
  ResetMachineHeadless("select chosen file.prs");
  // The file is written after a pause, so finding it complete below shows that the call waited.
  // The exit status of 3 does not end the run.
  RunShellCommand("sleep 0.2; echo \"$PATH\" > path.txt; exit 3");
  std::string dir = fs::read_symlink("/proc/self/exe").parent_path().string();
  std::string path = workspace.Read("path.txt");
  // Guards the unsigned subtraction below, which would wrap on a short path. The 2 counts the
  // colon before the directory and the newline from echo; the directory has to be the last entry
  // of PATH.
  ASSERT_GE(path.size(), dir.size() + 2);
  EXPECT_EQ(path.substr(path.size() - dir.size() - 2), ":" + dir + "\n") << path;

  // The shell prints "unset" only if the variable is absent. A command uses up the pending select
  // answer even when it ignores it, so a fresh reset is needed before the answer can be passed on
  // again.
  RunShellCommand("echo \"$NORVANE_HEADLESS|${NORVANE_SELECT-unset}\" > env.txt");
  EXPECT_EQ(workspace.Read("env.txt"), "1|unset\n");  // the first command took the answer
  ResetMachineHeadless("select chosen file.prs");
  RunShellCommand("echo \"$NORVANE_HEADLESS|${NORVANE_SELECT-unset}\" > env.txt");
  EXPECT_EQ(workspace.Read("env.txt"), "1|chosen file.prs\n");
}

}  // namespace
}  // namespace machine
