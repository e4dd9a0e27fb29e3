// The machine's options every program takes (--help calls them the platform options), and the run from start to exit status.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include "files/files.h"
#include "machine/backend.h"
#include "machine/event_script.h"
#include "machine/keyboard.h"
#include "machine/machine_state.h"
#include "machine/mouse_driver.h"
#include "machine/run.h"
#include "machine/screen_link.h"
#include "machine/screen_save.h"
#include "norvane_version.h"

namespace machine {

namespace {

constexpr int kLargestScale = 16;

// How many runs are under way in this process: more than one only where the
// programs a run starts run inside it.
int runDepth = 0;

// What a program run inside its parent must not change of the parent's run:
// its own state, its script, its keys, and its mouse driver's counters.
struct ParentRun {
  MachineState machine;
  ScriptState script;
  KeyboardState keyboard;
  MouseDriverState mouse;
};

struct CommandLine {
  MachineOptions options;
  std::vector<std::string> arguments;
  bool help = false;
  bool version = false;
  std::string error;  // what is wrong with it, for the usage message
};

bool ParseScale(std::string_view text, int& scale) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  return error == std::errc() && end == text.data() + text.size() && scale >= 1 &&
         scale <= kLargestScale;
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  // Asking for help or the version wins over whatever else is wrong with the line.
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; i++) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
      line.help = true;
    if (std::string_view(argv[i]) == "--version") line.version = true;
  }
  if (line.help || line.version) return line;
  bool optionsEnded = false;
  for (int i = 1; i < argc && line.error.empty(); i++) {
    std::string arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.arguments.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string value;
    bool inlineValue = false;
    if (size_t eq = arg.find('='); eq != std::string::npos && arg.starts_with("--")) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    auto takeValue = [&](std::string_view what) {
      if (!inlineValue && i + 1 < argc) value = argv[++i];
      if (value.empty()) line.error = arg + " needs " + std::string(what);
      return !value.empty();
    };
    if (arg == "--headless") {
      if (inlineValue) line.error = "--headless takes no value";
      line.options.headless = true;
    } else if (arg == "--events") {
      if (takeValue("a file")) line.options.eventsFile = value;
    } else if (arg == "--screenshot") {
      if (takeValue("a file name")) line.options.screenshot = value;
    } else if (arg == "--scale") {
      if (takeValue("a number") && !ParseScale(value, line.options.scale)) {
        line.error = "--scale needs a whole number from 1 to " + std::to_string(kLargestScale) +
                     ", not \"" + value + "\"";
      }
    } else {
      line.error = "unknown option " + arg;
    }
  }
  // A headless parent starts its commands headless through the environment.
  if (const char* headless = std::getenv("NORVANE_HEADLESS");
      headless && std::string_view(headless) == "1") {
    line.options.headless = true;
  }
  if (line.error.empty() && !line.options.eventsFile.empty() && !line.options.headless) {
    line.error = "--events needs --headless";
  }
  return line;
}

void PrintHelp(std::string_view program, std::string_view usage) {
  std::printf(
      "Usage: %.*s\n"
      "\n"
      "Options of the machine:\n"
      "  --headless           no window; the input comes from --events\n"
      "  --events FILE        the input script of a headless run; without it the first\n"
      "                       read of the mouse or the keyboard ends the run\n"
      "  --screenshot FILE    writes the screen as a 640x480 PNG at the end of the run\n"
      "  --scale N            shows the window at N times 640x480 (1..%d; default: the\n"
      "                       largest that fits the desktop)\n"
      "  --help               this text\n"
      "  --version            the version of the programs\n",
      static_cast<int>(usage.empty() ? program.size() : usage.size()),
      usage.empty() ? program.data() : usage.data(), kLargestScale);
}

int UsageError(std::string_view program, std::string_view error) {
  std::fprintf(stderr, "%.*s: %.*s\nTry '%.*s --help'.\n", static_cast<int>(program.size()),
               program.data(), static_cast<int>(error.size()), error.data(),
               static_cast<int>(program.size()), program.data());
  return 2;
}

// The largest input script read.
constexpr size_t kEventsFileLimit = 16 * files::kMiB;

int RunBody(void (*body)()) {
  try {
    body();
    return 0;
  } catch (const RunEnded& end) {
    return end.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Internal error: %s\n", e.what());
    return 1;
  }
}

// A run as its command line asks for it, before anything of the machine is
// touched.
struct RunRequest {
  std::string program;
  CommandLine line;
  std::vector<ScriptStep> steps;
};

// Reads the command line and the input script. Returns the exit status when
// the run ends here (help, the version, a usage error), else nothing.
std::optional<int> ReadRequest(int argc, char** argv, std::string_view usage, RunRequest& run) {
  run.program =
      argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("program");
  run.line = ParseCommandLine(argc, argv);
  if (!run.line.error.empty()) return UsageError(run.program, run.line.error);
  if (run.line.help) {
    PrintHelp(run.program, usage);
    return 0;
  }
  if (run.line.version) {
    std::printf("%s %.*s\n", run.program.c_str(), static_cast<int>(norvane::kVersion.size()),
                norvane::kVersion.data());
    return 0;
  }
  MachineOptions& options = run.line.options;
  if (!options.eventsFile.empty()) {
    std::string text;
    if (std::string error = files::ReadFile(options.eventsFile, kEventsFileLimit, text);
        !error.empty()) {
      return UsageError(run.program, "cannot read " + options.eventsFile + ": " + error);
    }
    if (std::string error = ParseEventScript(text, run.steps); !error.empty()) {
      return UsageError(run.program, options.eventsFile + ": " + error);
    }
  }
  // The screenshots go where the option and the script meant when the run
  // started, whatever directory the program works in later.
  if (!options.screenshot.empty()) {
    options.screenshot = std::filesystem::absolute(options.screenshot).string();
  }
  for (ScriptStep& step : run.steps) {
    if (step.kind == StepKind::Shot) step.text = std::filesystem::absolute(step.text).string();
  }
  return std::nullopt;
}

// Gives the fresh machine state the run's options, arguments and script.
void TakeRequest(RunRequest& run, const Backends& backends) {
  MachineState& machine = Machine();
  machine.options = run.line.options;
  machine.arguments = std::move(run.line.arguments);
  if (const char* answer = std::getenv("NORVANE_SELECT"); answer && machine.options.headless) {
    machine.inheritedSelect = answer;
  }
  if (machine.options.headless && backends.window != nullptr &&
      backends.window->watchHeadless != nullptr) {
    machine.watcher = backends.window;
  }
  StartEventScript(std::move(run.steps));
}

// The body, counted as a run under way, and the screenshot the run asked for.
int RunCounted(void (*body)()) {
  runDepth++;
  int status = RunBody(body);
  runDepth--;
  return status;
}

int FinishScreenshot(int status) {
  const MachineOptions& options = Machine().options;
  if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot) && status == 0) {
    return 1;
  }
  return status;
}

// A program in a process of its own: on its own window, headless, or on the
// screen of the parent that started it (through the screen link).
int RunOwnProcess(RunRequest& run, void (*body)(), const Backends& backends) {
  ResetMachineState();
  TakeRequest(run, backends);
  MachineState& machine = Machine();
  JoinParentScreen();
  const WindowBackend* window = backends.window;
  if (!machine.options.headless && StartedOnParentScreen()) window = backends.linked;
  if (!machine.options.headless) {
    if (window == nullptr) {
      LeaveScreenLink();
      return UsageError(run.program, "this build has no window support; run it with --headless");
    }
    if (std::string error = window->open(machine.options, run.program); !error.empty()) {
      std::fprintf(stderr, "%s: cannot open a window: %s; --headless runs without one\n",
                   run.program.c_str(), error.c_str());
      LeaveScreenLink();
      return 1;
    }
    machine.window = window;
  }
  int status = RunCounted(body);
  // The screenshot first: taking down the host's window may end the process
  // (a display that reports an error on the way), and the screen is there to
  // be written before.
  status = FinishScreenshot(status);
  if (machine.window != nullptr) machine.window->close();
  machine.window = nullptr;
  LeaveScreenLink();
  std::fflush(stdout);
  return status;
}

// A program started inside the running one (where there are no processes):
// it shares the machine's devices and its window, and the parent's run state
// comes back when it ends.
int RunInsideParent(RunRequest& run, void (*body)(), const Backends& backends) {
  ParentRun parent{Machine(), EventScript(), Keyboard(), MouseDriver()};
  Machine() = MachineState{};
  ResetKeyboard();
  TakeRequest(run, backends);
  MachineState& machine = Machine();
  machine.insideParent = true;
  // Its screen saves go to a folder of its own (nowhere when none can be
  // made), never over its parent's.
  machine.screenSaveFolder = MakeScreenSaveFolder();
  if (machine.screenSaveFolder.empty()) machine.screenSaveFolder = "/nonexistent";
  if (!machine.options.headless) machine.window = parent.machine.window;
  int status = RunCounted(body);
  machine.window = nullptr;
  status = FinishScreenshot(status);
  std::fflush(stdout);
  std::error_code ignored;
  std::filesystem::remove_all(machine.screenSaveFolder, ignored);
  Machine() = std::move(parent.machine);
  EventScript() = std::move(parent.script);
  Keyboard() = parent.keyboard;
  RestoreMouseCounters(parent.mouse);
  return status;
}

}  // namespace

int RunMachine(int argc, char** argv, std::string_view usage, void (*body)(),
               const Backends& backends) {
  RunRequest run;
  if (std::optional<int> status = ReadRequest(argc, argv, usage, run)) return *status;
  return runDepth > 0 ? RunInsideParent(run, body, backends) : RunOwnProcess(run, body, backends);
}

}  // namespace machine
