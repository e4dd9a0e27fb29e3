// prs: checks, rewrites and lists presentation scripts.
#include "programs/prs/prs.h"

int main(int argc, char** argv) {
  return prs::PrsProgram(argc, argv);
}
