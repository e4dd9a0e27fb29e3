// The command interpreter of the page's module: a command line is the name of
// a linked program and its arguments, run inside the running program.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/machine_state.h"
#include "machine/web/linked_programs.h"

namespace machine {

namespace {

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// An environment variable set for the command and put back afterwards, as a
// process's environment would be its own.
class CommandVariable {
 public:
  CommandVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~CommandVariable() { Set(old_); }
  CommandVariable(const CommandVariable&) = delete;
  CommandVariable& operator=(const CommandVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

int RunLinkedProgram(const std::vector<std::string>& words) {
  if (words.empty()) return 0;
  for (const LinkedProgram& program : LinkedPrograms()) {
    if (program.name != words.front()) continue;
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies) argv.push_back(word.data());
    argv.push_back(nullptr);
    return program.main(static_cast<int>(copies.size()), argv.data());
  }
  std::fprintf(stderr, "sh: 1: %s: not found\n", words.front().c_str());
  return 127;
}

// A headless run runs its commands headless, with the pending `select`
// answer, as the process environment hands them on natively.
void RunShellCommand(std::string_view commandLine) {
  const bool headless = Machine().options.headless;
  std::optional<std::string> answer;
  if (headless) answer = TakeSelectAnswer();
  CommandVariable headlessVariable("NORVANE_HEADLESS",
                                   headless ? std::optional<std::string>("1") : std::nullopt);
  CommandVariable selectVariable("NORVANE_SELECT", answer);
  std::fflush(nullptr);
  RunLinkedProgram(SplitWords(commandLine));
}

// Every command of the module names a linked program already.
void RunProgramCommand(std::string_view commandLine) {
  RunShellCommand(commandLine);
}

}  // namespace machine
