// norvane-gallery: the toolkit's showcase.
#pragma once

namespace gallery {

int GalleryProgram(int argc, char** argv);

}  // namespace gallery
