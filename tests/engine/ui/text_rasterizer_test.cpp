#include "engine/ui/text_rasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::ui::TextImage;
using engine::ui::TextRasterizer;
using engine::ui::TextStyle;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!text.Available()) GTEST_SKIP() << text.Problem();
  }

  static TextStyle Style(const std::string& s, int pixels = 32, int wrap = 0) {
    TextStyle style;
    style.text = s;
    style.pixelSize = pixels;
    style.wrapWidth = wrap;
    return style;
  }

  static int CoveredPixels(const TextImage& image) {
    int n = 0;
    for (size_t p = 3; p < image.rgba.size(); p += 4) n += image.rgba[p] > 128;
    return n;
  }

  TextRasterizer text;
};

TEST_F(TextTest, JapaneseTextIsDrawnInAFontThatHasItsGlyphs) {
  const std::string latin = text.FontFileFor("", false);
  const std::string japanese = text.FontFileFor("", true);
  ASSERT_FALSE(japanese.empty());
  // The same number of characters: with missing glyphs the Japanese line would be
  // empty boxes or nothing at all, far fewer covered pixels than real glyphs.
  const TextImage kanji = text.Render(Style("色を変えて道をひらこう"));
  EXPECT_EQ(kanji.lineCount, 1);
  EXPECT_GT(kanji.width, 11 * 20);
  EXPECT_GT(CoveredPixels(kanji), 11 * 60);
  const TextImage mixed = text.Render(Style("Stage 5 クリア"));
  EXPECT_GT(CoveredPixels(mixed), 8 * 40);
  (void)latin;
}

TEST_F(TextTest, LinesWrapAtTheWidthOnSpacesOrBetweenJapaneseCharacters) {
  const int wrap = 300;
  const std::vector<std::string> english =
      text.LayoutLines(Style("Change the colour of the background to open the way", 32, wrap));
  ASSERT_GE(english.size(), 2u);
  for (const std::string& line : english) {
    EXPECT_LE(text.Render(Style(line)).width, wrap);
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
  }
  const std::vector<std::string> japanese =
      text.LayoutLines(Style("背景の色を変えると、同じ色のブロックが消えます。", 32, 200));
  ASSERT_GE(japanese.size(), 3u);
  for (const std::string& line : japanese) {
    EXPECT_LE(text.Render(Style(line)).width, 200);
    // Closing punctuation never starts a line.
    EXPECT_NE(line.rfind("、", 0), 0u);
    EXPECT_NE(line.rfind("。", 0), 0u);
  }
  // Explicit breaks stay, and a lone word longer than the width is cut.
  EXPECT_EQ(text.LayoutLines(Style("one\ntwo", 32, 0)).size(), 2u);
  const std::vector<std::string> cut = text.LayoutLines(Style("Chromawalkchromawalk", 32, 100));
  EXPECT_GE(cut.size(), 2u);
  std::string joined;
  for (const std::string& line : cut) joined += line;
  EXPECT_EQ(joined, "Chromawalkchromawalk");
}

TEST_F(TextTest, TwoLinesAreTallerThanOneAndAlignWithinTheBlock) {
  TextStyle style = Style("W\nWWWW");
  const TextImage left = text.Render(style);
  const TextImage one = text.Render(Style("WWWW"));
  EXPECT_EQ(left.lineCount, 2);
  EXPECT_GT(left.height, one.height);
  EXPECT_EQ(left.width, one.width);
  // The short first line sits left, centred or right: find its first covered column.
  auto firstColumn = [](const TextImage& image) {
    for (int x = 0; x < image.width; ++x)
      for (int y = 0; y < image.height / 2; ++y)
        if (image.rgba[(size_t(y) * image.width + x) * 4 + 3] > 128) return x;
    return -1;
  };
  style.horizontalSide = -1;
  const int l = firstColumn(text.Render(style));
  style.horizontalSide = 0;
  const int c = firstColumn(text.Render(style));
  style.horizontalSide = 1;
  const int r = firstColumn(text.Render(style));
  EXPECT_LT(l, c);
  EXPECT_LT(c, r);
}

TEST_F(TextTest, BrokenUtf8DoesNotStopTheText) {
  const TextImage image = text.Render(Style(std::string("ok \xff\xfe ok", 7), 32, 40));
  EXPECT_GT(image.width, 0);
  EXPECT_GT(CoveredPixels(image), 0);
}

// The fonts read ahead on another thread serve the first rasterizer made meanwhile, which
// draws as one that reads them itself; the next reads its own. A preparation nobody uses
// ends by waiting for its thread and freeing what it read (a leak checker sees it else).
TEST_F(TextTest, FontsPreparedAheadDrawAsFontsReadOnTheSpot) {
  const TextStyle style = Style("Stage 5 クリア", 40);
  const TextImage own = text.Render(style);
  {
    engine::ui::FontPreparation preparation;
    TextRasterizer prepared;
    TextRasterizer after;
    for (TextRasterizer* rasterizer : {&prepared, &after}) {
      ASSERT_TRUE(rasterizer->Available()) << rasterizer->Problem();
      EXPECT_EQ(rasterizer->FontFileFor("", false), text.FontFileFor("", false));
      EXPECT_EQ(rasterizer->FontFileFor("", true), text.FontFileFor("", true));
      const TextImage image = rasterizer->Render(style);
      EXPECT_EQ(image.width, own.width);
      EXPECT_EQ(image.height, own.height);
      EXPECT_EQ(image.rgba, own.rgba);
    }
  }
  engine::ui::FontPreparation unused;
}

}  // namespace
}  // namespace ui_test
