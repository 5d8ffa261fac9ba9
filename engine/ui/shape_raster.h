#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ui {

// The procedural pictures an image can show. There are no binary art assets: every
// panel, star and icon of the game is one of these, tinted by the image's colour.
enum class ImageShape {
  RECTANGLE,          // a plain filled rectangle (needs no texture)
  ROUNDED_RECTANGLE,  // parameter: corner radius in canvas units
  CIRCLE,
  RING,         // parameter: thickness as a fraction of the radius (0 = 0.25)
  STAR,         // five points; parameter: inner radius / outer radius (0 = 0.45)
  ICON_WALKER,  // the walker figure
  ICON_PLAY,
  ICON_RETRY,
  ICON_HOME,
  ICON_GEAR,
  ICON_FAST_FORWARD,
  ICON_LANGUAGE,  // a globe
  CHECKMARK,
  ICON_LOCK,  // a padlock
  ICON_GRID,  // four tiles, two by two: a list to choose from
};

// White pixels whose alpha is the shape's coverage: straight RGBA, rows from the top.
struct ShapeImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint8_t AlphaAt(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
};

// True for the shapes whose picture depends on the rectangle's aspect (rounded corners
// keep their radius); the others are drawn square and stretched to the rectangle.
bool ShapeFollowsAspect(ImageShape shape);

// Rasterises the shape filling width x height pixels, antialiased over one pixel.
// `parameter` is as documented above; for ROUNDED_RECTANGLE it is in pixels here.
ShapeImage RasterizeShape(ImageShape shape, int width, int height, float parameter);

}  // namespace engine::ui
