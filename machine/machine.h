// The machine around the display: the run's options, the two backends (a real
// window, or headless with an input script), the keyboard buffer, the speaker,
// the command interpreter and the text cursor. Every program's main hands its
// body to RunProgram, which reads the machine's options and ends the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

struct MachineOptions {
  bool headless = false;
  std::string eventsFile;  // --events FILE (headless only)
  std::string screenshot;  // --screenshot FILE.png, written at the end of the run
  int scale = 0;           // --scale N for the window; 0: the largest that fits
};

// A tone as the headless backend records it.
struct ToneRecord {
  double frequency = 0;
  double ticks = 0;
};

// Tests: a fresh headless machine (fresh display, mouse, keyboard, tone log)
// whose input is the given event script text; an empty script makes the first
// read of the mouse or keyboard end the run. A bad script is reported like
// --events does (RunEnded with status 2).
void ResetMachineHeadless(std::string_view eventScript = {});

// Keyboard: empty when no key waits; else one character, or two (code 0 then
// the scan code) for keys without a character. One tick of the input script.
std::string ReadKey();
// Whether a key waits, without reading it: no tick of the input script.
bool KeyWaiting();
void PlayTone(double frequency, double ticks);  // never blocks longer than the tone
const std::vector<ToneRecord>& RecordedTones();

// Runs the command line through /bin/sh and waits; the directory of the
// project's programs is appended to the command's search path, and a first
// word that names one of them is run by its absolute path, never searched
// for. The command and all it starts are ended together when any of them
// ends, and none outlives this program. A headless run runs the command
// headless too and hands it the pending `select` answer.
void RunShellCommand(std::string_view commandLine);
// The same for a command whose first word must name one of the project's
// programs: when it names none, nothing runs (and standard error says so).
void RunProgramCommand(std::string_view commandLine);

// The folder of the project's programs: the running program's own, unless
// SetProgramFolder named another (empty: the own again). ProgramPath is the
// absolute path of the executable `name` there, empty when there is none.
std::string ProgramFolder();
void SetProgramFolder(std::string_view folder);
std::string ProgramPath(std::string_view name);

// Headless programs asked for a file name (the file selector): the answer the
// input script holds for them, nullopt when there is none.
std::optional<std::string> TakeSelectAnswer();

// The text and a line end on standard output.
void PrintLine(std::string_view text);

// Writes the surface as a 640x480 PNG of the 16 colours the registers 0..15
// hold (an indexed image of bit depth 4).
// Returns false (and says why on standard error) when the file cannot be written.
bool WriteScreenshot(std::string_view file);

// The host window's title: set by the program (a headless run only keeps it).
void SetHostWindowTitle(std::string_view title);
const std::string& HostWindowTitle();
// Closing the host window ends the run at once, unless the program holds the
// close: then the first close is only noted, for the program to take with
// HostWindowCloseRequested (true once per close) and ask what to do; a
// second close before it was taken, or while it is being answered (until the
// program calls HostWindowCloseRequested again), ends the run all the same.
void HoldHostWindowClose();
bool HostWindowCloseRequested();
// Gives a close taken with HostWindowCloseRequested back, to be taken again
// by the program's own loop (a show inside the program ends on it).
void ReturnHostWindowClose();
// The backend's report of a close: ends the run unless it is held.
void CloseHostWindow();

// The options of the current run.
const MachineOptions& Options();
// The program's own arguments: what remains after the machine's options (the "platform options" of --help).
const std::vector<std::string>& ProgramArguments();

}  // namespace machine
