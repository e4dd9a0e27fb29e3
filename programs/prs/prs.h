// prs: checks, rewrites and lists presentation scripts.
#pragma once

namespace prs {

int PrsProgram(int argc, char** argv);

}  // namespace prs
