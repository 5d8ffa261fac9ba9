/*
 * Packs an RGBA picture into a PNG file and unpacks one again, both through libpng. Writing goes
 * row by row and gathers the encoded bytes in memory, so the destination is touched only after
 * encoding has succeeded. Reading takes the header first, checks the size it claims, then decodes
 * everything in one call.
 */
#include "engine/render/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/file_write.h"

namespace engine::render {
namespace {

// libpng's sink: the encoded bytes go to a string, written whole once complete.
void AppendBytes(png_structp inputPng, png_bytep inputData, png_size_t inputLength) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(inputPng));
  bytes->append(reinterpret_cast<const char*>(inputData), inputLength);
}

// Nothing is buffered on the way: AppendBytes has already put the bytes in the string.
void NoFlush(png_structp) {}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error,
              PngPacking packing) {
  // The rows below are read by offset, so the buffer must match exactly: 2 x 3 pixels need 24
  // bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    error = "the picture has no pixels";
    return false;
  }
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "out of memory";
    return false;
  }
  // libpng reports an error by jumping back here, so this comes before the calls that can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot encode " + path;
    return false;
  }
  png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  if (packing == PngPacking::QUICK_TO_READ) {
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png,
                  &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Whole or not at all: a failed write leaves neither a truncated picture nor a clobbered
  // old one.
  return WriteFileWhole(path, bytes, error);
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error, size_t maxPixels) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) {
    error = "cannot read " + path + ": " + reader.message;
    return false;
  }
  // A limit of 0 means none; size_t keeps the product from wrapping at 32 bits on 64-bit systems.
  if (maxPixels > 0 && size_t(reader.width) * size_t(reader.height) > maxPixels) {
    error = "cannot read " + path + ": " + std::to_string(reader.width) + " x " +
            std::to_string(reader.height) + " is larger than expected";
    png_image_free(&reader);
    return false;
  }
  // Set before PNG_IMAGE_SIZE, which counts its bytes from this format: four per pixel.
  reader.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.pixels.assign(PNG_IMAGE_SIZE(reader), 0);
  // On failure `image` already has its new size and overwritten pixels, not its old picture.
  if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) {
    error = "cannot decode " + path + ": " + reader.message;
    png_image_free(&reader);
    return false;
  }
  return true;
}

}  // namespace engine::render
