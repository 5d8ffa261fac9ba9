#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  // Pixel (x, y) with y counted from the bottom row, as screen positions are.
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                    static_cast<size_t>(x)) *
                   4];
  }
};

// How a picture is packed. SMALL: zlib's usual level, each row filtered as libpng sees fit.
// QUICK_TO_READ: a light level and no row filters; a picture of flat colours (a drawing)
// comes out a little larger and reads back several times faster, for pictures kept to be
// read again soon.
enum class PngPacking { SMALL, QUICK_TO_READ };

// False (with a reason) when the file cannot be written or read. A picture is written whole
// or not at all (engine/core/file_write.h), the system's reason given when it is not.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error,
              PngPacking packing = PngPacking::SMALL);
// A picture of more than `maxPixels` pixels (when given) is refused before any of it is
// decoded, so a damaged file cannot ask for a picture too large to hold.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error, size_t maxPixels = 0);

}  // namespace engine::render
