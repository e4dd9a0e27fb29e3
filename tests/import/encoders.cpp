/*
 * Turns RGBA pixels into complete PNG, JPEG or GIF files held in strings, and rewrites the
 * dimensions in the headers of such strings. The encoders read the pixel vector as tightly packed
 * rows, so it must hold width times height entries. The size changers take their string by value
 * and patch it at byte offsets, leaving the compressed picture data alone; they check no
 * signature, so each needs bytes of its own format.
 */
#include "tests/import/encoders.h"

#include <gif_lib.h>
#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace import_test {

std::string PngBytes(const Pixels& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only reports the size needed; the second call encodes into a string
  // of that size and updates it to the bytes written.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.at.data(), 0, nullptr);
  std::string out(size, '\0');
  if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.at.data(), 0, nullptr) == 0)
    throw std::runtime_error(image.message);
  out.resize(size);
  return out;
}

std::string JpegBytes(const Pixels& pixels) {
  tjhandle handle = tjInitCompress();
  unsigned char* data = nullptr;
  unsigned long size = 0;
  // Since data starts null, TurboJPEG allocates the output itself, which is why it is copied and
  // then released with tjFree. 4:4:4 sampling keeps colour at full resolution.
  tjCompress2(handle, reinterpret_cast<const unsigned char*>(pixels.at.data()), pixels.width, 0,
              pixels.height, TJPF_RGBA, &data, &size, TJSAMP_444, 95, 0);
  std::string out(reinterpret_cast<char*>(data), size);
  tjFree(data);
  tjDestroy(handle);
  return out;
}

namespace {
// giflib takes any return value other than the requested count as a failed write.
int AppendGif(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
  return count;
}
}  // namespace

std::string GifBytes(const Pixels& pixels) {
  std::vector<Rgba> colours;
  std::vector<GifPixelType> indices;
  bool transparent = false;
  for (const Rgba& p : pixels.at) {
    if (p.a == 0) {
      transparent = true;
      // Index 255 is kept for transparency, so opaque colours take 0 to 254 in order of first
      // appearance.
      indices.push_back(255);
      continue;
    }
    auto same = [&p](const Rgba& c) { return c.r == p.r && c.g == p.g && c.b == p.b; };
    auto it = std::find_if(colours.begin(), colours.end(), same);
    if (it == colours.end()) it = colours.insert(colours.end(), p);
    indices.push_back(static_cast<GifPixelType>(it - colours.begin()));
  }
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  for (size_t i = 0; i < colours.size(); ++i)
    map->Colors[i] = {colours[i].r, colours[i].g, colours[i].b};
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, pixels.width, pixels.height, 8, 0, map);
  if (transparent) {
    // A control extension applies to the picture that follows, so it must precede the image
    // descriptor.
    GraphicsControlBlock control{};
    control.TransparentColor = 255;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block);
  }
  EGifPutImageDesc(gif, 0, 0, pixels.width, pixels.height, false, nullptr);
  for (int y = 0; y < pixels.height; ++y)
    EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * pixels.width, pixels.width);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

namespace {
void PutBig32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}
}  // namespace

std::string WithPngSize(std::string png, uint32_t width, uint32_t height) {
  // Signature (8), length (4), "IHDR" (4), then width and height; the
  // checksum covers the type and the 13 bytes of data.
  PutBig32(png, 16, width);
  PutBig32(png, 20, height);
  // The checksum is taken after both sizes are in place: 17 bytes from offset 12 end at 29, where
  // it is stored.
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  PutBig32(png, 29, static_cast<uint32_t>(crc));
  return png;
}

std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height) {
  // The frame header: FF C0, length, precision, height, width.
  for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
    const auto marker = static_cast<uint8_t>(jpeg[i + 1]);
    if (static_cast<uint8_t>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      // Big-endian, height first: a height of 300 is stored as 01 2C. Without a matching marker
      // the bytes return unchanged.
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xFF);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xFF);
      break;
    }
  }
  return jpeg;
}

std::string WithGifSize(std::string gif, uint16_t width, uint16_t height) {
  // The logical screen, then the first picture's descriptor after the
  // global colour table (and the control extension, when there is one).
  auto put = [&gif](size_t at, uint16_t v) {
    gif[at] = static_cast<char>(v & 0xFF);
    gif[at + 1] = static_cast<char>(v >> 8);
  };
  put(6, width);
  put(8, height);
  // The low three bits n give 2^(n+1) entries of three bytes: n = 7 makes 768, putting the next
  // block at 781.
  const size_t table = 3u << ((static_cast<uint8_t>(gif[10]) & 7) + 1);
  size_t at = 13 + table;
  // A control extension takes 8 bytes: three of introducer, label and length, four of data, and a
  // terminator.
  if (gif[at] == '!') at += 8;
  put(at + 5, width);
  put(at + 7, height);
  return gif;
}

}  // namespace import_test
