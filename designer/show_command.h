// "Show": the presentation being edited, played in the designer's own window
// from the current page, as it stands (saved or not), with the workspace as its
// folder. When the show ends the screen and the colour registers are exactly
// as before it, and nothing of the presentation has changed.
#pragma once

namespace designer {

void ShowFromCurrentPage();

}  // namespace designer
