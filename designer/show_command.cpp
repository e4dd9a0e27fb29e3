#include "designer/show_command.h"

#include "designer/designer_state.h"
#include "machine/display.h"
#include "show/show.h"

namespace designer {

void ShowFromCurrentPage() {
  DesignerState& d = Designer();
  machine::CopySurface(d.beforeShow);
  // The workspace is the presentation's folder, and its font the desktop's.
  show::PlayShow(d.pres, show::ShowSources{}, d.pres.CurrentPage);
  machine::RestoreSurface(d.beforeShow);
}

}  // namespace designer
