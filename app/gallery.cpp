// norvane-gallery: the toolkit's showcase.
#include "programs/gallery/gallery.h"

int main(int argc, char** argv) {
  return gallery::GalleryProgram(argc, argv);
}
