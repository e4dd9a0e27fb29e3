// The page around the module's machine.
#pragma once

namespace host {

// The run has ended with this exit status: the final screen goes into the
// canvas (a headless run's too), and the page keeps the workspace and marks
// its title.
void ShowEndOfRun(int status);

}  // namespace host
