// Every program prints the one version of the project, set in CMake.
#include <gtest/gtest.h>

#include <string>

#include "norvane_version.h"
#include "tests/support/command.h"

namespace {

TEST(Version, EveryProgramPrintsTheProjectsVersion) {
  for (const char* program :
       {"norvane", "norvane-designer", "norvane-show", "norvane-fselect", "SHROOM", "norvane-view",
        "prs", "norvane-demo", "norvane-gallery", "norvane-import"}) {
    std::string output;
    EXPECT_EQ(
        testing_support::RunCommand(testing_support::ProgramPath(program) + " --version", &output),
        0)
        << program;
    EXPECT_EQ(output, std::string(program) + " " + std::string(norvane::kVersion) + "\n");
  }
  // It wins over whatever else is wrong with the line, as --help does.
  std::string output;
  EXPECT_EQ(testing_support::RunCommand(
                testing_support::ProgramPath("norvane-show") + " --from 99 --version", &output),
            0)
      << output;
}

}  // namespace
