// The colour symbols: eight shapes told apart by outline, at the sizes they are drawn.
#include "game/colorlayers/color_symbols.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/colorlayers/color_model.h"

namespace {

using game::RING_COLOR_COUNT;

// The symbol's mesh filled into a square of `inputPixels` pixels, sampled at each pixel's
// centre: what the player sees of it at that size, without colour.
std::vector<bool> Mask(int inputColor, int inputPixels) {
  const auto mesh = game::ColorSymbolMesh(inputColor);
  std::vector<bool> mask(size_t(inputPixels * inputPixels), false);
  const auto& v = mesh->Vertices();
  const auto& t = mesh->Triangles();
  for (int y = 0; y < inputPixels; ++y)
    for (int x = 0; x < inputPixels; ++x) {
      const glm::vec2 p{(float(x) + 0.5f) / float(inputPixels) - 0.5f,
                        (float(y) + 0.5f) / float(inputPixels) - 0.5f};
      for (size_t k = 0; k + 2 < t.size() && !mask[size_t(y * inputPixels + x)]; k += 3) {
        const glm::vec2 a(v[t[k]]), b(v[t[k + 1]]), c(v[t[k + 2]]);
        auto side = [&](glm::vec2 u, glm::vec2 w) {
          return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) mask[size_t(y * inputPixels + x)] = true;
      }
    }
  return mask;
}

// Shared pixels over the pixels of either: 1 for the same picture, 0 for nothing shared.
float Overlap(const std::vector<bool>& inputA, const std::vector<bool>& inputB) {
  int both = 0, either = 0;
  for (size_t i = 0; i < inputA.size(); ++i) {
    both += inputA[i] && inputB[i];
    either += inputA[i] || inputB[i];
  }
  return either == 0 ? 1.0f : float(both) / float(either);
}

struct SymbolSize {
  const char* what;
  int pixels;
  float mostOverlap;
};

class EverySymbolPair : public ::testing::TestWithParam<SymbolSize> {};

// Pixels at 720 rows: the ring's symbols span about 28, the narrowest blocks' 29, a
// walker's 18; large, the shapes are what they are meant to be.
TEST_P(EverySymbolPair, DiffersInShapeFromEveryOther) {
  const SymbolSize& size = GetParam();
  std::vector<std::vector<bool>> masks;
  for (int color = 0; color < RING_COLOR_COUNT; ++color) masks.push_back(Mask(color, size.pixels));
  std::ostringstream table;
  float worst = 0.0f;
  for (int a = 0; a < RING_COLOR_COUNT; ++a)
    for (int b = a + 1; b < RING_COLOR_COUNT; ++b) {
      const float overlap = Overlap(masks[size_t(a)], masks[size_t(b)]);
      worst = std::max(worst, overlap);
      table << game::COLOR_NAMES[size_t(a)] << "/" << game::COLOR_NAMES[size_t(b)] << " " << overlap
            << "\n";
      EXPECT_LT(overlap, size.mostOverlap)
          << game::COLOR_NAMES[size_t(a)] << " and " << game::COLOR_NAMES[size_t(b)];
    }
  if (::testing::Test::HasFailure()) ADD_FAILURE() << table.str();
  // No symbol is a speck or a full square: each fills a fair part of its square.
  for (int color = 0; color < RING_COLOR_COUNT; ++color) {
    int filled = 0;
    for (bool on : masks[size_t(color)]) filled += on;
    const float share = float(filled) / float(size.pixels * size.pixels);
    EXPECT_GT(share, 0.2f) << game::COLOR_NAMES[size_t(color)];
    EXPECT_LT(share, 0.8f) << game::COLOR_NAMES[size_t(color)];
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EverySymbolPair,
                         ::testing::Values(SymbolSize{"Large", 96, 0.7f},
                                           SymbolSize{"NarrowestBlock", 29, 0.7f},
                                           SymbolSize{"Walker", 18, 0.7f}),
                         [](const ::testing::TestParamInfo<SymbolSize>& inputInfo) {
                           return std::string(inputInfo.param.what);
                         });

TEST(ColorSymbols, TheRingColoursHaveOneEachInAnInkThatStandsOutFromTheColour) {
  for (int color = 0; color < game::COLOR_COUNT; ++color) {
    SCOPED_TRACE(game::COLOR_NAMES[size_t(color)]);
    const bool ring = color < RING_COLOR_COUNT;
    EXPECT_EQ(game::ColorSymbolMesh(color) != nullptr, ring);
    EXPECT_EQ(game::ColorSymbolShapeOf(color) != game::ColorSymbolShape::NONE, ring);
    if (!ring) continue;
    // In grey as in colour: the ink's brightness is far from the colour's.
    auto luminance = [](glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(std::abs(luminance(game::ColorSymbolInk(color)) - luminance(game::ColorValue(color))),
              0.3f);
  }
}

TEST(ColorSymbols, ABlocksSymbolsKeepTheirSizeWhateverItsShape) {
  // The narrowest coloured blocks of the shipped stages are 0.48 wide.
  EXPECT_FLOAT_EQ(game::BlockSymbolSize({0.48f, 3.0f}), 0.36f);
  EXPECT_FLOAT_EQ(game::BlockSymbolSize({11.2f, 1.0f}), 0.4f);
  EXPECT_FLOAT_EQ(game::BlockSymbolSize({0.2f, 0.2f}), 0.15f);
}

}  // namespace
