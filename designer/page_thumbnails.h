// The thumbnails of the Pages window: one for every page, each kept with a
// description of everything its page shows, so that after a change only the
// pages whose description changed are drawn and reduced again.
#pragma once

#include <string>

#include "machine/display.h"
#include "presentation/presentation.h"
#include "show/thumbnail.h"

namespace designer {

struct PageThumbnails {
  show::Thumbnail picture[presentation::kPages + 1];
  std::string key[presentation::kPages + 1];  // empty: not drawn yet
  int count = 0;                              // pages 1..count are held
  int pagesDrawn = 0;                         // page draws since the thumbnails were last forgotten
  // The pictures held before an update, while it finds them their pages.
  show::Thumbnail previous[presentation::kPages + 1];
  std::string previousKey[presentation::kPages + 1];
  show::Thumbnail drawn[presentation::kPages];  // the pages an update draws
  machine::SurfaceCopy screen;                  // the screen while they are drawn
};

// Nothing held: the next update draws every page.
void ForgetThumbnails(PageThumbnails& t);
// Thumbnails for pages 1..PageCount: a page that shows what a held thumbnail
// showed takes that picture (wherever the page was), the others are drawn as
// the show draws them. The screen is put back as it was.
void UpdateThumbnails(PageThumbnails& t, const presentation::Presentation& p);

}  // namespace designer
