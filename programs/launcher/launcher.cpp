/*
 * Turns a command line into one program start. LauncherProgram answers lone help and version
 * requests, checks the options, looks the last argument up in kPrograms through ProgramFile and
 * passes the file found to StartProgram. Usage errors end with 2 and a program missing from the
 * table with 1; otherwise the exit status is whatever StartProgram returns.
 */
#include "programs/launcher/launcher.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "norvane_version.h"

namespace launcher {

namespace {

// Desktop program names as the desktop's programs use them, and the program
// file of ours that stands behind each.
struct DesktopProgram {
  const char* name;
  const char* file;
};
constexpr DesktopProgram kPrograms[] = {
    {"FSELECT", "norvane-fselect"},
};

constexpr const char* kUsage =
    "usage: SHROOM [-P] [-Q] PROGRAM\n"
    "Runs the desktop program PROGRAM (for example FSELECT.EXE) and waits for it.\n"
    "-P and -Q are accepted for compatibility and change nothing.\n";

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The program file for a desktop program name ("FSELECT.EXE", "fselect"), or
// nullptr when there is none.
const char* ProgramFile(std::string_view name) {
  // The length must exceed four, so a bare ".EXE" is not cut to nothing. "fselect.exe" loses its
  // last four characters and "fselect" then matches FSELECT without regard to case.
  if (name.size() > 4 && EqualNoCase(name.substr(name.size() - 4), ".EXE")) {
    name.remove_suffix(4);
  }
  for (const DesktopProgram& p : kPrograms) {
    if (EqualNoCase(name, p.name)) return p.file;
  }
  return nullptr;
}

}  // namespace

int LauncherProgram(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("SHROOM %.*s\n", static_cast<int>(norvane::kVersion.size()),
                norvane::kVersion.data());
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "SHROOM: no program named\n%s", kUsage);
    return 2;
  }
  // Stops short of the last argument, which is taken as the program name whatever it looks like:
  // "SHROOM -P" looks up a program called "-P" and ends with 1.
  for (int i = 1; i < argc - 1; ++i) {
    if (!EqualNoCase(argv[i], "-P") && !EqualNoCase(argv[i], "-Q")) {
      std::fprintf(stderr, "SHROOM: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  const char* name = argv[argc - 1];
  const char* file = ProgramFile(name);
  if (file == nullptr) {
    std::fprintf(stderr, "SHROOM: unknown desktop program %s\n", name);
    return 1;
  }
  return StartProgram(argv[0], file);
}

}  // namespace launcher
