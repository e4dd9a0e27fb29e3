// The three readers of pictures brought in: libpng's simplified reader,
// TurboJPEG and giflib. Each refuses a picture of too many pixels from its
// header, before it decodes a row.
#include <gif_lib.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "programs/import/picture.h"

namespace importer {

namespace {

constexpr std::string_view kNotAPicture = "it is not a PNG, JPEG or GIF picture";

std::string Damaged(std::string_view why) {
  return "the picture is damaged (" + std::string(why) + ")";
}

// Why a picture of that size is refused; empty when it is not.
std::string SizeProblem(long long width, long long height, long long maxPixels) {
  if (width <= 0 || height <= 0) return Damaged("it has no pixels");
  if (width * height <= maxPixels) return "";
  return "the picture is " + std::to_string(width) + "×" + std::to_string(height) +
         " pixels, more than " + std::to_string(maxPixels / 1'000'000) + " million";
}

std::string DecodePng(std::string_view bytes, long long maxPixels, RgbaPicture& out) {
  png_image image;
  // The simplified reader expects the structure zeroed apart from its version, which has to be set
  // before the read begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return Damaged(image.message);
  }
  const std::string problem = SizeProblem(image.width, image.height, maxPixels);
  if (!problem.empty()) {
    // Only this early return has to free the image by hand: libpng releases its own state when the
    // begin call fails and when the finish call ends, whether it succeeds or not. The message is
    // an array inside the structure, so it can still be read afterwards.
    png_image_free(&image);
    return problem;
  }
  // Set between the two reads: it makes libpng turn grey, palette and 16-bit pictures into four
  // bytes a pixel, and PNG_IMAGE_SIZE below is worked out from it. The row stride of 0 passed to
  // the finish call means rows without padding.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
    out = {};
    return Damaged(image.message);
  }
  return "";
}

// Every path after the handle is made runs to the one tjDestroy at the end, so failures are kept
// in `problem` instead of being returned at once.
std::string DecodeJpeg(std::string_view bytes, long long maxPixels, RgbaPicture& out) {
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) return "the JPEG reader cannot start";
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  std::string problem;
  if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colourspace) != 0) {
    // The error text belongs to the handle, so it is copied into a string before the handle is
    // destroyed.
    problem = Damaged(tjGetErrorStr2(handle));
  } else {
    problem = SizeProblem(width, height, maxPixels);
  }
  if (problem.empty()) {
    out.width = width;
    out.height = height;
    // Four bytes a pixel with no row padding, which is what the pitch of 0 asks TurboJPEG to
    // write. The multiplication is done in size_t, after SizeProblem has passed the size.
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // A warning (a file cut short) refuses the picture as an error does.
    if (tjDecompress2(handle, data, size, out.pixels.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0) {
      problem = Damaged(tjGetErrorStr2(handle));
      out = {};
    }
  }
  tjDestroy(handle);
  return problem;
}

// giflib's words for an error; it has none for some codes.
std::string GifDamaged(int error) {
  const char* words = GifErrorString(error);
  return Damaged(words != nullptr ? words : "a GIF error");
}

// The bytes still to be read by giflib. `at` never passes the end, because ReadGifBytes moves it
// by no more than what is left.
struct GifSource {
  std::string_view bytes;
  size_t at = 0;
};

// giflib calls this for its input, with the GifSource given to DGifOpen in UserData. With 10 bytes
// left and 256 asked for, it copies 10 and returns 10; giflib takes the short count as a read
// error, which is how a file cut short is noticed. A negative count becomes 0 before the cast,
// which would otherwise make it huge.
int ReadGifBytes(GifFileType* gif, GifByteType* to, int count) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  const size_t n =
      std::min(static_cast<size_t>(std::max(count, 0)), source->bytes.size() - source->at);
  std::memcpy(to, source->bytes.data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

// The first frame, placed on the logical screen; what it does not cover is
// transparent, as is its transparent colour.
std::string ReadFirstGifFrame(GifFileType* gif, long long maxPixels, RgbaPicture& out) {
  // Kept outside the loop because the transparent colour comes in an extension record ahead of the
  // image it belongs to. The starting value is negative, so it matches no pixel index.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return GifDamaged(gif->Error);
    if (record == TERMINATE_RECORD_TYPE) return Damaged("it holds no picture");
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        return GifDamaged(gif->Error);
      }
      // The first byte of an extension block is its length and the data starts at the next one.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        GraphicsControlBlock control;
        DGifExtensionToGCB(block[0], block + 1, &control);
        transparent = control.TransparentColor;
      }
      // An extension is a chain of blocks that ends with a null one. It has to be read to its end,
      // or the next DGifGetRecordType would start in the middle of it.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          return GifDamaged(gif->Error);
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return GifDamaged(gif->Error);
    const GifImageDesc& desc = gif->Image;
    // The canvas grows when the frame reaches past the logical screen: a screen 100 wide with a
    // frame 20 wide at Left 90 gives 110. The pixel writes below rely on this to stay inside the
    // buffer.
    const long long width = std::max<long long>(gif->SWidth, desc.Left + desc.Width);
    const long long height = std::max<long long>(gif->SHeight, desc.Top + desc.Height);
    std::string problem = SizeProblem(width, height, maxPixels);
    // The canvas can have a size while the frame has none, so the frame is checked by itself; a
    // frame 0 wide on a 100×80 screen is refused here.
    if (problem.empty()) problem = SizeProblem(desc.Width, desc.Height, maxPixels);
    if (!problem.empty()) return problem;
    // A frame's own colour table takes precedence over the one shared by the whole file.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr) return Damaged("it has no colour table");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    // Zeros are transparent pixels, so whatever the loops below skip is already right.
    out.pixels.assign(static_cast<size_t>(width * height) * 4, 0);
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    // Interlaced rows come in four passes.
    constexpr int kStarts[] = {0, 4, 2, 1}, kSteps[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = desc.Interlace ? kStarts[pass] : 0;
      const int step = desc.Interlace ? kSteps[pass] : 1;
      for (int row = start; row < desc.Height; row += step) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) {
          out = {};
          return GifDamaged(gif->Error);
        }
        uint8_t* to =
            out.pixels.data() + (static_cast<size_t>(desc.Top + row) * out.width + desc.Left) * 4;
        for (int c = 0; c < desc.Width; ++c, to += 4) {
          const int index = line[static_cast<size_t>(c)];
          // An index beyond the colour table is left transparent, which also keeps the lookups
          // below within the table.
          if (index == transparent || index >= map->ColorCount) continue;
          to[0] = map->Colors[index].Red;
          to[1] = map->Colors[index].Green;
          to[2] = map->Colors[index].Blue;
          to[3] = 255;
        }
      }
    }
    // Returning inside the loop leaves any later frames unread.
    return "";
  }
}

std::string DecodeGif(std::string_view bytes, long long maxPixels, RgbaPicture& out) {
  GifSource source{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadGifBytes, &error);
  if (gif == nullptr) return GifDamaged(error);
  // The reason is a string of its own, built from gif->Error while the file is open, so closing
  // the file and reusing `error` does not disturb it.
  const std::string problem = ReadFirstGifFrame(gif, maxPixels, out);
  DGifCloseFile(gif, &error);
  return problem;
}

}  // namespace

// Goes by the leading bytes alone, never by a file name. Input shorter than a signature simply
// does not match it.
PictureKind SniffPicture(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return PictureKind::Png;
  if (bytes.starts_with("\xFF\xD8\xFF")) return PictureKind::Jpeg;
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return PictureKind::Gif;
  return PictureKind::None;
}

std::string DecodePicture(std::string_view bytes, long long maxPixels, RgbaPicture& out) {
  // Emptied first, and the readers empty it again if decoding fails midway, so a caller that gets
  // a reason also gets a picture with no pixels.
  out = {};
  switch (SniffPicture(bytes)) {
    case PictureKind::Png:
      return DecodePng(bytes, maxPixels, out);
    case PictureKind::Jpeg:
      return DecodeJpeg(bytes, maxPixels, out);
    case PictureKind::Gif:
      return DecodeGif(bytes, maxPixels, out);
    case PictureKind::None:
      break;
  }
  return std::string(kNotAPicture);
}

}  // namespace importer
