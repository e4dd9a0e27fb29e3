#include "designer/page_view.h"

#include "designer/designer_state.h"
#include "designer/page_objects.h"
#include "designer/tools_window.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "show/show.h"

namespace designer {

namespace {

constexpr int kGridStep = 8;

// A dot on every grid point, in a colour the backdrop does not have.
void DrawGrid() {
  const int colour = (BackdropColour() & 15) ^ 8;
  for (int y = 0; y < machine::kScreenHeight; y += kGridStep) {
    for (int x = 0; x < machine::kScreenWidth; x += kGridStep) machine::SetPixel(x, y, colour);
  }
}

}  // namespace

int GridPoint(int v) {
  if (!Designer().editor.grid) return v;
  const int up = v + kGridStep / 2;
  return (up >= 0 ? up / kGridStep : -((kGridStep - 1 - up) / kGridStep)) * kGridStep;
}

int BackdropColour() {
  const presentation::Presentation& p = Designer().pres;
  int colour = 0;
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(p)) {
    if (o.page == p.CurrentPage && o.kind == presentation::KindBackdrop)
      colour = p.PresBackdropTable[o.slot].colour;
  }
  return colour;
}

void DrawEditorPage() {
  DesignerState& d = Designer();
  machine::HideMouse();
  // The workspace is the presentation's folder, and its font the desktop's,
  // as for the show; what the show would warn about shows on the page.
  show::DrawShownPage(d.pres, show::ShowSources{{}, {}, false}, d.pres.CurrentPage);
  if (d.editor.grid) DrawGrid();
  if (!OnCurrentPage(d.editor.selection)) d.editor.selection = {};
  DrawSelectionFrame(d.editor.selection);
  RepaintToolsWindow();
  machine::ShowMouse();
}

}  // namespace designer
