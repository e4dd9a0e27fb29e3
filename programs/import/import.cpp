// norvane-import: the command line. What is brought in is told by the input
// file's name (an outline ends in .md, a font in .ttf, .otf, .bdf or .pcf;
// anything else is taken for a picture), what is written by the output's.
//
// Usage errors exit 2; a refused input or output exits 1 and writes nothing.
#include "programs/import/import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "programs/import/picture.h"

namespace importer {

namespace {

constexpr const char* kUsage =
    "usage: norvane-import PICTURE OUT.bmp|OUT.ico [--fit W×H] [--palette standard|own]\n"
    "                      [--dither on|off] [--background N]\n"
    "PICTURE is a PNG, JPEG or GIF file (its first frame).\n";

// The largest input file read.
constexpr size_t kInputLimit = 256 * files::kMiB;

struct Failure {
  int status;
  std::string message;
};

Failure Usage(const std::string& why) {
  return {2, why + "\n" + kUsage};
}
Failure Refused(std::string_view file, std::string_view why) {
  return {1, std::string(file) + ": " + std::string(why)};
}

std::string LowerExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  std::string ext(name.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool ParseNumber(std::string_view text, int low, int high, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// "W×H" (or "WxH").
bool ParseFit(std::string_view text, int& width, int& height) {
  size_t cross = text.find("×");
  size_t length = std::string_view("×").size();
  if (cross == std::string_view::npos) {
    cross = text.find_first_of("xX");
    length = 1;
  }
  if (cross == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, cross), 1, 640, width) &&
         ParseNumber(text.substr(cross + length), 1, 480, height);
}

// The command line: two names, then options each with a value.
struct CommandLine {
  std::string input;
  std::string output;
  std::vector<std::pair<std::string, std::string>> options;
};

bool SplitCommandLine(int argc, char** argv, CommandLine& line, Failure& failure) {
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--")) {
      if (i + 1 >= argc) {
        failure = Usage(arg + " needs a value");
        return false;
      }
      line.options.emplace_back(arg, argv[++i]);
    } else {
      names.push_back(arg);
    }
  }
  if (names.size() != 2) {
    failure = Usage("expected an input file and an output file");
    return false;
  }
  line.input = names[0];
  line.output = names[1];
  return true;
}

bool PictureOptionsFrom(const CommandLine& line, PictureOptions& options, Failure& failure) {
  for (const auto& [name, value] : line.options) {
    bool good = true;
    if (name == "--fit") {
      good = ParseFit(value, options.fitWidth, options.fitHeight);
    } else if (name == "--palette") {
      good = value == "standard" || value == "own";
      options.ownPalette = value == "own";
    } else if (name == "--dither") {
      good = value == "on" || value == "off";
      options.dither = value == "on";
    } else if (name == "--background") {
      good = ParseNumber(value, 0, 15, options.background);
    } else {
      failure = Usage("unknown option " + name + " for a picture");
      return false;
    }
    if (!good) {
      failure = Usage("bad value for " + name + ": " + value);
      return false;
    }
  }
  if (options.icon && options.ownPalette) {
    failure = Usage("an icon is drawn in the standard colours: --palette own is for a .bmp");
    return false;
  }
  return true;
}

bool ReadInput(const std::string& name, std::string& bytes, Failure& failure) {
  const std::string problem = files::ReadFile(name, kInputLimit, bytes);
  if (problem.empty()) return true;
  failure = Refused(name, problem);
  return false;
}

bool WriteOutput(const std::string& name, std::string_view bytes, Failure& failure) {
  const std::string problem = files::WriteFileSafely(name, bytes);
  if (problem.empty()) return true;
  failure = Refused(name, problem);
  return false;
}

bool ImportPicture(const CommandLine& line, Failure& failure) {
  const std::string ext = LowerExtension(line.output);
  if (ext != ".bmp" && ext != ".ico") {
    failure = Refused(line.output, "a picture is written as a .bmp or an .ico file");
    return false;
  }
  PictureOptions options;
  options.icon = ext == ".ico";
  if (!PictureOptionsFrom(line, options, failure)) return false;
  std::string bytes;
  if (!ReadInput(line.input, bytes, failure)) return false;
  std::string out;
  const std::string problem = ImportPictureBytes(bytes, options, kPictureMaxPixels, out);
  if (!problem.empty()) {
    failure = Refused(line.input, problem);
    return false;
  }
  return WriteOutput(line.output, out, failure);
}

}  // namespace

int ImportProgram(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  CommandLine line;
  Failure failure{0, ""};
  if (SplitCommandLine(argc, argv, line, failure)) ImportPicture(line, failure);
  if (failure.status == 0) return 0;
  std::fprintf(stderr, "norvane-import: %s\n", failure.message.c_str());
  return failure.status;
}

}  // namespace importer
