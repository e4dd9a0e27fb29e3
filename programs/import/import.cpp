// norvane-import: the command line. What is brought in is told by the input
// file's name (a font ends in .ttf, .otf, .ttc, .bdf, .pcf or .pcf.gz;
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
#include "programs/import/font.h"
#include "programs/import/picture.h"

namespace importer {

namespace {

constexpr const char* kUsage =
    "usage: norvane-import PICTURE OUT.bmp|OUT.ico [--fit W×H] [--palette standard|own]\n"
    "                      [--dither on|off] [--background N]\n"
    "       norvane-import FONT OUT.fon [--size PX] [--bold]\n"
    "PICTURE is a PNG, JPEG or GIF file (its first frame); FONT a TrueType,\n"
    "OpenType, BDF or PCF font (.ttf, .otf, .ttc, .bdf, .pcf, .pcf.gz).\n";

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
    if (arg == "--bold") {
      line.options.emplace_back(arg, "");
    } else if (arg.starts_with("--")) {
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

// Whether the input's name says it is a font.
bool IsFontName(std::string_view name) {
  const std::string ext = LowerExtension(name);
  if (ext == ".gz") return LowerExtension(name.substr(0, name.size() - 3)) == ".pcf";
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".bdf" || ext == ".pcf";
}

bool FontOptionsFrom(const CommandLine& line, FontOptions& options, Failure& failure) {
  for (const auto& [name, value] : line.options) {
    if (name == "--bold") {
      options.bold = true;
    } else if (name == "--size") {
      if (!ParseNumber(value, 1, 64, options.size)) {
        failure = Usage("bad value for --size: " + value);
        return false;
      }
    } else {
      failure = Usage("unknown option " + name + " for a font");
      return false;
    }
  }
  return true;
}

// The characters of the codes, as a warning names them: "W" (87).
std::string NamedCodes(const std::vector<int>& codes) {
  std::string names;
  for (const int code : codes) {
    // Latin-1 in UTF-8.
    std::string character;
    if (code < 0x80) {
      character = static_cast<char>(code);
    } else {
      character += static_cast<char>(0xC0 | code >> 6);
      character += static_cast<char>(0x80 | (code & 0x3F));
    }
    names += (names.empty() ? "\"" : ", \"") + character + "\" (" + std::to_string(code) + ")";
  }
  return names;
}

bool ImportFont(const CommandLine& line, Failure& failure) {
  if (LowerExtension(line.output) != ".fon") {
    failure = Refused(line.output, "a font is written as a .fon file");
    return false;
  }
  FontOptions options;
  if (!FontOptionsFrom(line, options, failure)) return false;
  std::string bytes;
  if (!ReadInput(line.input, bytes, failure)) return false;
  RenderedFont font;
  const std::string problem = RenderFont(bytes, options, font);
  if (!problem.empty()) {
    failure = Refused(line.input, problem);
    return false;
  }
  if (!font.cut.empty()) {
    std::fprintf(stderr, "norvane-import: warning: %s: %zu glyph%s wider than 16 columns cut: %s\n",
                 line.input.c_str(), font.cut.size(), font.cut.size() == 1 ? "" : "s",
                 NamedCodes(font.cut).c_str());
  }
  return WriteOutput(line.output, FontFileBytes(font.glyphs), failure);
}

}  // namespace

int ImportProgram(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  CommandLine line;
  Failure failure{0, ""};
  if (SplitCommandLine(argc, argv, line, failure)) {
    if (IsFontName(line.input)) {
      ImportFont(line, failure);
    } else {
      ImportPicture(line, failure);
    }
  }
  if (failure.status == 0) return 0;
  std::fprintf(stderr, "norvane-import: %s\n", failure.message.c_str());
  return failure.status;
}

}  // namespace importer
