// norvane-show [options] FILE.prs [--from N] [--export OUT [--steps]]: plays a
// presentation on the whole screen, or exports its pages as PNG files or PDF;
// norvane-show --thumbnail SIZE FILE.prs OUT.png: page 1 as a file manager's
// icon.
#include "show/program.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/files.h"
#include "host/program.h"
#include "host/support_folder.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "presentation/script.h"
#include "show/show.h"
#include "show/thumbnail_file.h"

namespace {

// Runs the command line in two stages. ShowProgram first takes out the show's own options, checks
// them and reads the presentation, returning an exit status at once if something is refused. Only
// then does it pass the remaining arguments to host::RunProgram, which is given Body to do the
// work: a thumbnail, one of the exports, or the show itself. The stages share the global program,
// since Body takes no arguments. Errors before the run are returned as a status, while errors
// inside Body are thrown as machine::RunEnded.
constexpr const char* kUsage =
    "norvane-show [options] FILE.prs [--from N] [--export OUT [--steps | --sheet | --handout N]]\n"
    "       norvane-show --thumbnail SIZE FILE.prs OUT.png\n"
    "\n"
    "Plays the presentation FILE on the whole screen, from page N (default 1).\n"
    "A click, Space, Enter, Right, Down or PgDn goes on to the next stop (every\n"
    "wait, and the end of every page); Left, Up, PgUp or Backspace shows the\n"
    "previous page whole; Home goes to page 1, End to the last page; Escape ends.\n"
    "\n"
    "  --from N      start at page N (1..50), or the first page after it\n"
    "  --export OUT  no window: writes the screen at the end of every page, into\n"
    "                the PDF file OUT when its name ends in .pdf, else into the\n"
    "                folder OUT as page-NN.png\n"
    "  --steps       with --export to a folder, also page-NN-K.png at every stop K\n"
    "  --sheet       with --export: OUT is one PNG picture of every page's\n"
    "                thumbnail, four to a row, numbered\n"
    "  --handout N   with --export to a .pdf: A4 sheets of N pages each (1, 2, 3,\n"
    "                4, 6 or 9); 2 and 3 a sheet leave lines for notes\n"
    "  --thumbnail SIZE  no window: writes page 1 as the Pages window's thumbnail,\n"
    "                SIZE pixels wide (16..1024) and 3/4 of that high, into OUT.png\n"
    "\n"
    "Fonts and pictures are found relative to the presentation's folder. The\n"
    "desktop's font is taken from fonts/verdana.fon in the current folder, else\n"
    "from the installed support files. Usage errors exit with 2, a refused\n"
    "presentation or a failed export with 1.";

// Filled by TakeShowOptions. Only the first mistake is kept in error, and CheckCommandLine prints
// it, so parsing can carry on to the end of the line.
struct ShowOptions {
  int from = 1;
  std::optional<std::string> exportTo;
  bool steps = false;
  bool sheet = false;
  int handout = 0;    // pages a sheet; 0: no handout
  int thumbnail = 0;  // the thumbnail's width, or 0
  std::string error;  // what is wrong with the command line
};

struct ShowProgram {
  ShowOptions options;
  presentation::Presentation pres;
};

// TakeShowOptions fills the options and CheckCommandLine the presentation; Body reads both.
ShowProgram program;

void PrintUsageError(const std::string& why) {
  std::fprintf(stderr, "norvane-show: %s\nTry 'norvane-show --help'.\n", why.c_str());
}

// For mistakes found inside Body, where no status can be returned: the exception carries the exit
// status 2.
[[noreturn]] void UsageError(const std::string& why) {
  PrintUsageError(why);
  throw machine::RunEnded{2, why};
}

// The whole text must be a number, so "12x" fails because parsing stops at the x. A number out of
// range is still stored before false is returned, so callers must not use it after a failure.
bool ParseNumber(std::string_view text, int low, int high, int& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number >= low &&
         number <= high;
}

// Takes the show's own options out of the command line; what is left goes to
// the machine. An export runs without a window.
std::vector<char*> TakeShowOptions(int argc, char** argv, ShowOptions& options) {
  std::vector<char*> rest(argv, argv + argc);
  // Keeps the program's name alone; the loop adds back what is not the show's.
  rest.resize(1);
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Everything from "--" on is passed through as it stands, the "--" included, because
    // PlainArguments needs to see it as well.
    if (optionsEnded || arg == "--") {
      optionsEnded = true;
      rest.push_back(argv[i]);
      continue;
    }
    // With no '=' the position is npos and the name is the whole argument. "--from=3" splits into
    // "--from" and "3"; "--from 3" takes its value from the next argument.
    const size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const bool inlineValue = eq != std::string_view::npos;
    auto value = [&](std::string_view what) -> std::optional<std::string> {
      if (inlineValue) return std::string(arg.substr(eq + 1));
      // Moves the loop's own index on, so the value is not read again as an argument. A next
      // argument that starts with a dash is taken too: "--from --steps" complains about the page
      // number "--steps".
      if (i + 1 < argc) return std::string(argv[++i]);
      if (options.error.empty()) options.error = std::string(name) + " needs " + std::string(what);
      return std::nullopt;
    };
    if (name == "--from") {
      const std::optional<std::string> page = value("a page number");
      if (page && !ParseNumber(*page, 1, presentation::kPages, options.from) &&
          options.error.empty())
        options.error = "--from needs a page number from 1 to 50, not \"" + *page + "\"";
    } else if (name == "--export") {
      options.exportTo = value("a folder or a .pdf file");
      if (options.exportTo && options.exportTo->empty() && options.error.empty())
        options.error = "--export needs a folder or a .pdf file";
    } else if (name == "--thumbnail") {
      const std::optional<std::string> size = value("a size in pixels");
      if (size &&
          !ParseNumber(*size, show::kSmallestThumbnailFile, show::kLargestThumbnailFile,
                       options.thumbnail) &&
          options.error.empty()) {
        options.error = "--thumbnail needs a size from 16 to 1024 pixels, not \"" + *size + "\"";
      }
    } else if (arg == "--steps") {
      options.steps = true;
    } else if (arg == "--sheet") {
      options.sheet = true;
    } else if (name == "--handout") {
      const std::optional<std::string> n = value("1, 2, 3, 4, 6 or 9");
      int count = 0;
      // ParseNumber may have stored a number out of range, so the count goes back to 0. A 5
      // parses, but HandoutPagesPerSheet turns it down on the next line.
      if (n && !ParseNumber(*n, 1, 9, count)) count = 0;
      if (n && !show::HandoutPagesPerSheet(count) && options.error.empty())
        options.error = "--handout needs 1, 2, 3, 4, 6 or 9 pages a sheet, not \"" + *n + "\"";
      options.handout = count;
    } else {
      rest.push_back(argv[i]);
    }
  }
  // Counts how many of the three export forms were asked for; each needs --export, and no two go
  // together.
  const int forms = (options.steps ? 1 : 0) + (options.sheet ? 1 : 0) + (options.handout ? 1 : 0);
  if (options.error.empty() && forms > 0 && !options.exportTo) {
    options.error = options.steps   ? "--steps needs --export"
                    : options.sheet ? "--sheet needs --export"
                                    : "--handout needs --export";
  }
  if (options.error.empty() && forms > 1)
    options.error = "--steps, --sheet and --handout cannot be given together";
  // Reading exportTo here relies on the check above: a handout without --export has already set
  // error.
  if (options.error.empty() && options.handout != 0 && !show::NamesPdfFile(*options.exportTo))
    options.error = "--handout needs --export to a .pdf file";
  if (options.error.empty() && options.thumbnail > 0 && options.exportTo)
    options.error = "--thumbnail and --export cannot be used together";
  return rest;
}

// The desktop's font: the current folder's, read by the toolkit as every
// program of the desktop reads it, else the support files' copy.
std::string DesktopFont() {
  // An empty result tells PrepareFiles to load the font from the current folder itself.
  if (files::FileExists("fonts\\verdana.fon")) return {};
  for (const std::string& share : {std::string(NORVANE_SHARE_DIR), host::SupportFolder()}) {
    // An empty folder is skipped, as it would turn the path into "/fonts/verdana.fon" at the root.
    if (share.empty()) continue;
    const std::optional<std::string> bytes = files::ReadWholeFile(share + "/fonts/verdana.fon");
    if (bytes && !bytes->empty()) return *bytes;
  }
  machine::FatalError("File not found", "fonts\\verdana.fon");
}

// Whether the machine will only print its help or its version (which win over
// every error).
bool HelpAsked(int argc, char** argv) {
  // Arguments after "--" are file names, so a file called --help does not count.
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") return true;
  }
  return false;
}

// The arguments that are no option of the machine: the machine's options
// that take a value take the next argument unless given as --name=value.
std::vector<std::string> PlainArguments(const std::vector<char*>& rest) {
  // For --headless --scale 2 talk.prs the result is talk.prs alone: --headless is dropped and
  // --scale takes the 2 with it. A lone "-" is kept as a plain argument.
  std::vector<std::string> plain;
  bool optionsEnded = false;
  for (size_t i = 1; i < rest.size(); ++i) {
    const std::string_view arg = rest[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      plain.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--events" || arg == "--screenshot" || arg == "--scale") {
      // Only the separate form reaches this; "--scale=2" matches no branch and is dropped without
      // skipping the argument after it.
      ++i;
    }
  }
  return plain;
}

// What can be refused is refused before any window opens.
int CheckCommandLine(const std::vector<char*>& rest) {
  ShowProgram& s = program;
  std::string error = s.options.error;
  // This local hides the namespace files for the rest of the function.
  const std::vector<std::string> files = PlainArguments(rest);
  const size_t expected = s.options.thumbnail > 0 ? 2 : 1;
  if (error.empty() && files.size() != expected) {
    error = expected == 2 ? "--thumbnail expects a presentation file and a PNG file to write"
                          : "expected one presentation file (FILE.prs)";
  }
  if (!error.empty()) {
    PrintUsageError(error);
    return 2;
  }
  presentation::SetStartUpState(s.pres);
  const presentation::ScriptResult read = presentation::ReadPresentation(s.pres, files[0]);
  if (!read.ok) {
    std::fprintf(stderr, "norvane-show: %s: %s\n", files[0].c_str(), read.Message().c_str());
    return 1;
  }
  if (show::FirstShownPage(s.pres, s.options.from) == 0) {
    PrintUsageError(files[0] + " has no page " + std::to_string(s.options.from) + " or later");
    return 2;
  }
  return 0;
}

void Body() {
  ShowProgram& s = program;
  // Looked at here because the machine's options are read inside the run, while CheckCommandLine
  // works before host::RunProgram is called.
  if ((s.options.exportTo || s.options.thumbnail > 0) && !machine::Options().eventsFile.empty())
    UsageError(std::string(s.options.thumbnail > 0 ? "--thumbnail" : "--export") +
               " reads no input script");
  const std::string& file = machine::ProgramArguments().at(0);
  show::ShowSources sources;
  // "talks/a.prs" gives the folder "talks"; a bare "a.prs" gives an empty one, which stands for
  // the current folder.
  sources.folder = std::filesystem::path(files::HostPath(file)).parent_path().string();
  sources.desktopFont = DesktopFont();

  machine::SetGraphicsMode();
  if (s.options.thumbnail > 0) {
    const std::string& out = machine::ProgramArguments().at(1);
    const std::string error = show::WriteThumbnailFile(s.pres, sources, s.options.thumbnail, out);
    if (!error.empty()) {
      std::fprintf(stderr, "norvane-show: %s: %s\n", out.c_str(), error.c_str());
      throw machine::RunEnded{1, error};
    }
  } else if (s.options.exportTo) {
    const std::string& out = *s.options.exportTo;
    // At most one of sheet, handout and steps is set by now, so the order of these tests does not
    // decide between them.
    const std::string error =
        s.options.sheet ? show::ExportSheet(s.pres, sources, s.options.from, out)
        : s.options.handout != 0
            ? show::ExportHandout(s.pres, sources, s.options.from, out, s.options.handout)
            : show::ExportShow(s.pres, sources, s.options.from, out, s.options.steps);
    if (!error.empty()) {
      std::fprintf(stderr, "norvane-show: %s\n", error.c_str());
      throw machine::RunEnded{1, error};
    }
  } else {
    // The result is not needed: CheckCommandLine has already made sure that a page is shown from
    // this one on.
    show::PlayShow(s.pres, sources, s.options.from);
  }
  machine::EndProgram();
}

}  // namespace

namespace show {

int ShowProgram(int argc, char** argv) {
  std::vector<char*> rest = TakeShowOptions(argc, argv, program.options);
  // The argument list holds plain char pointers, so the text is a writable array, static to last
  // through the run.
  static char headless[] = "--headless";
  if (program.options.exportTo || program.options.thumbnail > 0) {
    // Placed right after the program's name, so it comes before any "--" and is still read as an
    // option.
    rest.insert(rest.begin() + 1, headless);
  }
  // A request for help or the version skips the checks, so it works without a presentation file.
  if (!HelpAsked(argc, argv)) {
    if (const int status = CheckCommandLine(rest); status != 0) return status;
  }
  return host::RunProgram(static_cast<int>(rest.size()), rest.data(), kUsage, Body);
}

}  // namespace show
