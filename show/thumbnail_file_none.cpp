// The web page's build, which has no PNG writer of its own: a thumbnail file
// is refused with the reason.
#include "show/thumbnail_file.h"

namespace show {

std::string WriteThumbnailFile(const presentation::Presentation&, const ShowSources&, int,
                               const std::string&) {
  return "this build writes no thumbnail files";
}

}  // namespace show
