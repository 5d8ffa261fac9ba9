#include "game/frontend/stage_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <vector>

#include "game/colorlayers/color_model.h"

namespace game {

namespace {

// Raise it whenever the drawing below changes: every cached picture is then drawn anew.
constexpr int kDrawingVersion = 1;
// Samples per pixel along each axis, for smooth edges.
constexpr int kSamples = 4;

constexpr glm::vec4 kStoneColor{0.55f, 0.56f, 0.6f, 1.0f};
constexpr glm::vec4 kPillerColor{0.78f, 0.74f, 0.66f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.16f};
constexpr glm::vec4 kEntranceFrame{0.22f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kEntranceOpening{0.05f, 0.05f, 0.07f, 1.0f};
constexpr glm::vec4 kGoalColor{1.0f, 0.76f, 0.12f, 1.0f};
constexpr float kHiddenAlpha = 0.22f;
constexpr glm::vec2 kShadowOffset{0.07f, -0.07f};  // world units

// Pixels of straight colour over an opaque background; shapes are blended on by coverage.
class Painter {
 public:
  Painter(int inputWidth, int inputHeight, glm::vec4 inputBackground)
      : width_(inputWidth), height_(inputHeight), pixels_(size_t(inputWidth) * inputHeight) {
    std::fill(pixels_.begin(), pixels_.end(), glm::vec3(inputBackground));
    scale_ = float(inputWidth) / (2.0f * StagePictureSize::kViewHalfWidth);
  }

  // World units to pixels: x to the right from the left edge, y down from the top.
  glm::vec2 ToPixel(glm::vec2 inputWorld) const {
    return {(inputWorld.x + StagePictureSize::kViewHalfWidth) * scale_,
            (StagePictureSize::kViewHalfHeight - inputWorld.y) * scale_};
  }
  float PixelsPerUnit() const { return scale_; }

  // A convex polygon, corners in pixels in either winding.
  void FillPolygon(const std::array<glm::vec2, 4>& inputCorners, glm::vec4 inputColor) {
    float area = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec2 a = inputCorners[i], b = inputCorners[(i + 1) % 4];
      area += a.x * b.y - b.x * a.y;
    }
    const float sign = area < 0.0f ? -1.0f : 1.0f;
    // Each edge as n . p + c >= 0 inside, n of unit length, so the value is a distance.
    std::array<glm::vec3, 4> edges;
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec2 a = inputCorners[i], b = inputCorners[(i + 1) % 4];
      glm::vec2 n = sign * glm::vec2(-(b.y - a.y), b.x - a.x);
      const float length = glm::length(n);
      if (length <= 0.0f) return;  // a polygon of no area
      n /= length;
      edges[i] = {n, -glm::dot(n, a)};
    }
    Fill(inputCorners, inputColor, [&](glm::vec2 p) {
      float nearest = 1e9f;
      for (const glm::vec3& e : edges) nearest = std::min(nearest, e.x * p.x + e.y * p.y + e.z);
      return nearest;
    });
  }

  void FillCircle(glm::vec2 inputCenter, float inputRadius, glm::vec4 inputColor) {
    const std::array<glm::vec2, 4> box = {inputCenter + glm::vec2(-inputRadius, -inputRadius),
                                          inputCenter + glm::vec2(inputRadius, -inputRadius),
                                          inputCenter + glm::vec2(inputRadius, inputRadius),
                                          inputCenter + glm::vec2(-inputRadius, inputRadius)};
    Fill(box, inputColor, [&](glm::vec2 p) { return inputRadius - glm::length(p - inputCenter); });
  }

  engine::render::RgbaImage Image() const {
    engine::render::RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(size_t(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
      for (int c = 0; c < 3; ++c)
        image.pixels[i * 4 + size_t(c)] =
            uint8_t(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);
      image.pixels[i * 4 + 3] = 255;
    }
    return image;
  }

 private:
  // `inputInside` answers how far inside the shape a point is (negative outside), exactly
  // enough near the edge: a pixel whose centre is more than half a diagonal inside is
  // covered, one as far outside is not, and only the pixels on the edge are sampled.
  template <class Inside>
  void Fill(const std::array<glm::vec2, 4>& inputBounds, glm::vec4 inputColor, Inside inputInside) {
    glm::vec2 lo = inputBounds[0], hi = inputBounds[0];
    for (const glm::vec2& c : inputBounds) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    const int x0 = std::max(0, int(std::floor(lo.x))), x1 = std::min(width_ - 1, int(hi.x));
    const int y0 = std::max(0, int(std::floor(lo.y))), y1 = std::min(height_ - 1, int(hi.y));
    constexpr float kStep = 1.0f / float(kSamples);
    constexpr float kHalfDiagonal = 0.7072f;
    const glm::vec3 color(inputColor);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float centre = inputInside(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
        float cover = 1.0f;
        if (centre <= -kHalfDiagonal) continue;
        if (centre < kHalfDiagonal) {
          int inside = 0;
          for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx)
              inside += inputInside(glm::vec2(float(x) + (float(sx) + 0.5f) * kStep,
                                              float(y) + (float(sy) + 0.5f) * kStep)) >= 0.0f;
          if (inside == 0) continue;
          cover = float(inside) / float(kSamples * kSamples);
        }
        glm::vec3& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
        dst = glm::mix(dst, color, inputColor.a * cover);
      }
    }
  }

  int width_;
  int height_;
  std::vector<glm::vec3> pixels_;
  float scale_ = 1.0f;
};

// The corners of a rectangle of half size `inputHalf` about `inputCenter`, turned by
// `inputDegrees`, grown by `inputGrowPixels` on every side; in pixels.
std::array<glm::vec2, 4> BoxCorners(const Painter& inputPainter, glm::vec2 inputCenter,
                                    glm::vec2 inputHalf, float inputDegrees,
                                    float inputGrowPixels) {
  const glm::vec2 half = glm::max(
      inputHalf + glm::vec2(inputGrowPixels / inputPainter.PixelsPerUnit()), glm::vec2(0.0f));
  const float a = glm::radians(inputDegrees);
  const glm::vec2 ux(std::cos(a), std::sin(a)), uy(-std::sin(a), std::cos(a));
  const std::array<glm::vec2, 4> local = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                          glm::vec2(-1, 1)};
  std::array<glm::vec2, 4> out;
  for (size_t i = 0; i < 4; ++i)
    out[i] =
        inputPainter.ToPixel(inputCenter + ux * (local[i].x * half.x) + uy * (local[i].y * half.y));
  return out;
}

// A block as the stage shows it: a soft shadow, a darker rim, the face.
void DrawBlock(Painter& inputPainter, glm::vec2 inputCenter, glm::vec2 inputHalf,
               float inputDegrees, glm::vec4 inputColor) {
  if (inputColor.a >= 1.0f)
    inputPainter.FillPolygon(
        BoxCorners(inputPainter, inputCenter + kShadowOffset, inputHalf, inputDegrees, 0.0f),
        kShadow);
  const glm::vec4 rim(glm::vec3(inputColor) * 0.7f, inputColor.a);
  inputPainter.FillPolygon(BoxCorners(inputPainter, inputCenter, inputHalf, inputDegrees, 0.6f),
                           rim);
  inputPainter.FillPolygon(BoxCorners(inputPainter, inputCenter, inputHalf, inputDegrees, -0.6f),
                           inputColor);
}

glm::vec4 ElementColor(const stagefile::StageObject& inputElement) {
  if (inputElement.templateName == "Piller") return kPillerColor;
  const int colour = ColorIndexFromName(inputElement.tagName);
  return colour < 0 ? kStoneColor : ColorValue(colour);
}

uint64_t Fnv1a(const std::string& inputText) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : inputText) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The record as text when the exporter would not write it (a damaged one): every field
// in a fixed form, so the key still follows every change.
std::string RawRecordText(const stagefile::StageData& inputRecord) {
  std::string text;
  auto number = [&](float inputValue) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%a,", double(inputValue));
    text += buffer;
  };
  number(inputRecord.enterTimeInterval);
  text += std::to_string(inputRecord.enterPeopleMax) + ",";
  for (int c : inputRecord.enterPeopleColor) text += std::to_string(c) + ",";
  for (int i = 0; i < 3; ++i) text += std::to_string(inputRecord.stageStarPeople[i]) + ",";
  for (int i = 0; i < 3; ++i) number(inputRecord.entrancePosition[i]);
  for (int i = 0; i < 3; ++i) number(inputRecord.goalPosition[i]);
  text += std::to_string(inputRecord.InitBGColor) + "," +
          std::to_string(inputRecord.StageDataCount) + "\n";
  for (const stagefile::StageObject& o : inputRecord.stageObject) {
    text += o.templateName + "," + o.tagName + "," + (o.isStatic ? "1," : "0,");
    for (const glm::vec3* v : {&o.position, &o.rotation, &o.scale})
      for (int i = 0; i < 3; ++i) number((*v)[i]);
    text += "\n";
  }
  return text;
}

}  // namespace

bool HasStageRecord(const stagefile::StageData& inputRecord) {
  return !(inputRecord == stagefile::StageData{});
}

engine::render::RgbaImage DrawStagePicture(const stagefile::StageData& inputRecord, int inputWidth,
                                           int inputHeight) {
  const int background = inputRecord.InitBGColor;
  Painter painter(std::max(inputWidth, 1), std::max(inputHeight, 1), ColorValue(background));

  // Entrance and goal behind the blocks, as in the stage.
  const glm::vec2 entrance(inputRecord.entrancePosition);
  for (const auto& [offset, color] :
       {std::pair{kShadowOffset, kShadow}, std::pair{glm::vec2(0.0f), kEntranceFrame}})
    painter.FillPolygon(
        BoxCorners(painter, entrance + glm::vec2(0.0f, 0.1f) + offset, {0.55f, 0.7f}, 0.0f, 0.0f),
        color);
  painter.FillPolygon(
      BoxCorners(painter, entrance + glm::vec2(0.0f, 0.05f), {0.375f, 0.55f}, 0.0f, 0.0f),
      kEntranceOpening);
  const glm::vec2 goal(inputRecord.goalPosition);
  const float radius = 0.5f * painter.PixelsPerUnit();
  painter.FillCircle(painter.ToPixel(goal + kShadowOffset), radius, kShadow);
  painter.FillCircle(painter.ToPixel(goal), radius, glm::vec4(glm::vec3(kGoalColor) * 0.7f, 1.0f));
  painter.FillCircle(painter.ToPixel(goal), radius - 1.2f, kGoalColor);

  for (const stagefile::StageObject& element : inputRecord.stageObject) {
    glm::vec4 color = ElementColor(element);
    // What has the first background's colour is hidden when the stage starts.
    if (element.templateName != "Piller" && ColorIndexFromName(element.tagName) == background)
      color.a = kHiddenAlpha;
    // A block turned about x or y shows foreshortened.
    const glm::vec2 half(
        0.5f * std::abs(element.scale.x * std::cos(glm::radians(element.rotation.y))),
        0.5f * std::abs(element.scale.y * std::cos(glm::radians(element.rotation.x))));
    DrawBlock(painter, glm::vec2(element.position), half, element.rotation.z, color);
  }
  return painter.Image();
}

std::string StagePictureKey(const stagefile::StageData& inputRecord, int inputWidth,
                            int inputHeight) {
  const stagefile::StageWriteResult written = stagefile::WriteStageBlock("0", inputRecord);
  const std::string text = "stage picture " + std::to_string(kDrawingVersion) + " " +
                           std::to_string(inputWidth) + "x" + std::to_string(inputHeight) + "\n" +
                           (written.Ok() ? written.text : RawRecordText(inputRecord));
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
  return buffer;
}

}  // namespace game
