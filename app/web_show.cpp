// The show's module of the web page: norvane-show, played in the page
// (?show=) or exporting in a frame of its own. The page learns when the run
// has ended and with which exit status.
#include "host/web/page_window.h"
#include "show/program.h"

int main(int argc, char** argv) {
  const int status = show::ShowProgram(argc, argv);
  host::ShowEndOfRun(status);
  return status;
}
