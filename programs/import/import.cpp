// norvane-import: the command line. What is brought in is told by the input
// file's name (an outline ends in .md or .markdown, a font in .ttf, .otf,
// .ttc, .bdf, .pcf or .pcf.gz; anything else is taken for a picture), what is
// written by the output's.
//
// Usage errors exit 2; a refused input or output exits 1 and writes nothing.
#include "programs/import/import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "norvane_version.h"
#include "presentation/script.h"
#include "programs/import/font.h"
#include "programs/import/outline.h"
#include "programs/import/picture.h"

namespace importer {

namespace {

constexpr const char* kUsage =
    "usage: norvane-import PICTURE OUT.bmp|OUT.ico [--fit W×H] [--palette standard|own]\n"
    "                      [--dither on|off] [--background N]\n"
    "       norvane-import FONT OUT.fon [--size PX] [--bold]\n"
    "       norvane-import TALK.md OUT.prs [--backdrop N] [--title-colour N]\n"
    "                      [--text-colour N] [--font FILE]\n"
    "PICTURE is a PNG, JPEG or GIF file (its first frame); FONT a TrueType,\n"
    "OpenType, BDF or PCF font (.ttf, .otf, .ttc, .bdf, .pcf, .pcf.gz); TALK a\n"
    "CommonMark outline (.md or .markdown).\n";

// The largest input file read.
constexpr size_t kInputLimit = 256 * files::kMiB;

// The status is the program's exit code. ImportProgram starts it at 0, and a step that returns
// false has filled it in first, through Usage (2, with the usage text after the reason) or Refused
// (1, with the file's name before it).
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

// The extension in lower case with its dot, or "" when there is none. A dot counts only after the
// last slash of either kind, so "a.b/c" gives "" and "X.PCF.GZ" gives ".gz".
std::string LowerExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  std::string ext(name.substr(dot));
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
  // above 127 can be in a plain char.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// The whole text must be a decimal number from low to high: "", "12x" and "+5" all fail. A number
// out of range has already been stored in value when this returns false, so callers must give up
// then and not fall back on the old value.
bool ParseNumber(std::string_view text, int low, int high, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// "W×H" (or "WxH").
bool ParseFit(std::string_view text, int& width, int& height) {
  // The sign takes more than one byte in UTF-8, so its length comes from the literal and the
  // height starts after all of it. For "320x200" the second search finds cross = 3 with length 1,
  // leaving "320" and "200".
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
  // In the order given, repeats included; --bold is stored with an empty value.
  std::vector<std::pair<std::string, std::string>> options;
};

// Names and options may be mixed in any order. Option names are not checked here, since which ones
// are known depends on the kind of import; only --bold has to be recognised, because it takes no
// value.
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
      // The next argument is the value whatever it looks like: "--fit --dither" gives --fit the
      // value "--dither", which ParseFit then rejects.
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

// The caller must have set options.icon from the output's name, as the last check depends on it.
// Options not given keep the defaults of PictureOptions.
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
  // Checked after the loop because a later --palette replaces an earlier one, so only the final
  // choice counts.
  if (options.icon && options.ownPalette) {
    failure = Usage("an icon is drawn in the standard colours: --palette own is for a .bmp");
    return false;
  }
  return true;
}

// ReadFile answers with a problem, so an empty string is success. WriteOutput reads the answer of
// WriteFileSafely in the same way.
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

// The output's name and the options are checked before the input is read, and the output is
// written only when the whole result is in memory, so a refused picture leaves no file behind.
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
  // Only a compressed PCF font counts: "a.pcf.gz" without its last three characters is "a.pcf",
  // while "a.bdf.gz" goes on to be tried as a picture.
  if (ext == ".gz") return LowerExtension(name.substr(0, name.size() - 3)) == ".pcf";
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".bdf" || ext == ".pcf";
}

bool FontOptionsFrom(const CommandLine& line, FontOptions& options, Failure& failure) {
  for (const auto& [name, value] : line.options) {
    if (name == "--bold") {
      options.bold = true;
    } else if (name == "--size") {
      // The range starts at 1 because 0, the default, tells RenderFont to choose the size itself.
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
    // Codes end at 255, so two bytes are enough. For 233, 233 >> 6 is 3 and gives 0xC3, and the
    // low six bits, 0x29, give 0xA9: together "é".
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
  // Cut glyphs are only a warning: the font is still written with them cut to 16 columns, and the
  // exit status stays 0.
  if (!font.cut.empty()) {
    std::fprintf(stderr, "norvane-import: warning: %s: %zu glyph%s wider than 16 columns cut: %s\n",
                 line.input.c_str(), font.cut.size(), font.cut.size() == 1 ? "" : "s",
                 NamedCodes(font.cut).c_str());
  }
  return WriteOutput(line.output, FontFileBytes(font.glyphs), failure);
}

bool IsOutlineName(std::string_view name) {
  const std::string ext = LowerExtension(name);
  return ext == ".md" || ext == ".markdown";
}

bool OutlineOptionsFrom(const CommandLine& line, OutlineOptions& options, Failure& failure) {
  for (const auto& [name, value] : line.options) {
    // Points at the field the option sets, so that the three colours share one range check; null
    // means that the option is not a colour.
    int* colour = name == "--backdrop"       ? &options.backdrop
                  : name == "--title-colour" ? &options.titleColour
                  : name == "--text-colour"  ? &options.textColour
                                             : nullptr;
    if (colour != nullptr) {
      if (!ParseNumber(value, 0, 15, *colour)) {
        failure = Usage("bad value for " + name + ": " + value);
        return false;
      }
    } else if (name == "--font") {
      // As the script names it: the system's backslashes.
      options.fontFile = value;
      // Only the name stored in the script changes. ReadOutlineFont opens the value from the
      // command line as it was typed.
      std::replace(options.fontFile.begin(), options.fontFile.end(), '/', '\\');
    } else {
      failure = Usage("unknown option " + name + " for an outline");
      return false;
    }
  }
  return true;
}

// The glyph widths texts are measured in: the font named, else the
// desktop's, from the output's folder or the current one, else from the
// support files.
bool ReadOutlineFont(const CommandLine& line, const std::filesystem::path& folder,
                     std::string& bytes, Failure& failure) {
  for (const auto& [name, value] : line.options) {
    // A font that was asked for and cannot be read is refused; the search below is no substitute
    // for it.
    if (name == "--font") return ReadInput(value, bytes, failure);
  }
  // The first folder that has the file decides, even if reading it then fails. For an output
  // without a folder the first entry is empty, which gives a path relative to the current
  // directory.
  for (const std::filesystem::path& dir :
       {folder, std::filesystem::path("."), std::filesystem::path(NORVANE_SHARE_DIR),
        std::filesystem::path(NORVANE_INSTALLED_SHARE_DIR)}) {
    const std::string file = (dir / "fonts" / "verdana.fon").string();
    if (files::FileExists(file)) return ReadInput(file, bytes, failure);
  }
  failure = Refused("fonts/verdana.fon", "the desktop's font is not to be found");
  return false;
}

// The work goes in a fixed order: read the outline, font and pictures, lay out the talk, make the
// script in memory, then write. Each stage needs the results of the one before.
bool ImportOutline(const CommandLine& line, Failure& failure) {
  if (LowerExtension(line.output) != ".prs") {
    failure = Refused(line.output, "an outline is written as a .prs presentation");
    return false;
  }
  OutlineOptions options;
  if (!OutlineOptionsFrom(line, options, failure)) return false;
  std::string markdown;
  if (!ReadInput(line.input, markdown, failure)) return false;
  const std::filesystem::path folder = std::filesystem::path(line.output).parent_path();
  std::string font;
  if (!ReadOutlineFont(line, folder, font, failure)) return false;

  // Every picture is read before anything is laid out, so a refusal comes
  // before anything is written.
  std::vector<OutlineImage> images = OutlineImages(markdown);
  // Runs parallel to images: the same index means the same picture, both here and when the bitmaps
  // are written. BuildTalk also counts through images in document order, so neither vector may be
  // sorted or shortened.
  std::vector<RgbaPicture> pictures(images.size());
  const std::filesystem::path source = std::filesystem::path(line.input).parent_path();
  for (size_t i = 0; i < images.size(); ++i) {
    OutlineImage& image = images[i];
    const std::string where = line.input + ":" + std::to_string(image.line);
    if (image.source.empty()) {
      failure = Refused(where, "an image names no file");
      return false;
    }
    std::string bytes;
    // Image names are relative to the outline's folder, not to the current directory; an absolute
    // name replaces the folder.
    const std::string file = (source / image.source).string();
    std::string problem = files::ReadFile(file, kInputLimit, bytes);
    if (problem.empty()) problem = DecodePicture(bytes, kPictureMaxPixels, pictures[i]);
    if (!problem.empty()) {
      failure = Refused(where, image.source + ": " + problem);
      return false;
    }
    // The layout works out each picture's place from its pixel size, which is known only after
    // decoding.
    image.width = pictures[i].width;
    image.height = pictures[i].height;
  }

  auto talk = std::make_unique<presentation::Presentation>();
  int at = 0;
  const std::string problem = BuildTalk(markdown, options, font, images, *talk, at);
  if (!problem.empty()) {
    // BuildTalk leaves at as 0 when a refusal belongs to no line, and the message then names the
    // file alone; otherwise it reads like "talk.md:12: ...".
    failure = Refused(at > 0 ? line.input + ":" + std::to_string(at) : line.input, problem);
    return false;
  }
  std::string script;
  // Made before the bitmaps are written, so a talk that cannot be put as a script is refused with
  // the disk untouched.
  const presentation::ScriptResult written = presentation::WritePresentation(*talk, script);
  if (!written.ok) {
    failure = Refused(line.input, written.Message());
    return false;
  }
  for (size_t i = 0; i < images.size(); ++i) {
    PictureOptions fit;
    // BuildTalk set this box when it placed the image: the room to the right of the texts or under
    // them. The file name is the one it put in the script.
    fit.fitWidth = images[i].fitWidth;
    fit.fitHeight = images[i].fitHeight;
    const std::string bitmap = BitmapFileBytes(ReducedPicture(pictures[i], fit));
    if (!WriteOutput((folder / images[i].fileName).string(), bitmap, failure)) return false;
  }
  // Written last, once every bitmap it names has been written.
  return WriteOutput(line.output, script, failure);
}

}  // namespace

int ImportProgram(int argc, char** argv) {
  // Recognised only as the sole argument. With more arguments, "--help" is taken for an option
  // that needs a value.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    // Printed by its length, so the text needs no terminating zero; the precision must be an int,
    // hence the cast.
    std::printf("norvane-import %.*s\n", static_cast<int>(norvane::kVersion.size()),
                norvane::kVersion.data());
    return 0;
  }
  CommandLine line;
  Failure failure{0, ""};
  if (SplitCommandLine(argc, argv, line, failure)) {
    // A picture is the fallback, so an input with an unknown extension is refused only when its
    // contents cannot be decoded. The results of the three calls are not looked at, because
    // failure.status already tells success from refusal.
    if (IsOutlineName(line.input)) {
      ImportOutline(line, failure);
    } else if (IsFontName(line.input)) {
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
