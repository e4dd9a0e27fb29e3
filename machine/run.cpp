/*
 * Ends a run by throwing RunEnded, so that destructors still run on the way out.
 */
#include "machine/run.h"

#include <cstdio>
#include <string>

namespace machine {

void EndProgram() {
  throw RunEnded{0, {}};
}

void FatalError(std::string_view message, std::string_view detail) {
  std::string report(message);
  if (!detail.empty()) {
    report += ": ";
    report += detail;
  }
  std::fprintf(stderr, "%s\n", report.c_str());
  std::fflush(stderr);
  throw RunEnded{1, report};
}

void CheckSubscript(int value, int last, std::string_view table) {
  // Both ends are valid: with last 9, index 9 passes and 10 is reported as "(10)" after the
  // table's name.
  if (value < 0 || value > last) {
    FatalError("Subscript out of range", std::string(table) + "(" + std::to_string(value) + ")");
  }
}

}  // namespace machine
