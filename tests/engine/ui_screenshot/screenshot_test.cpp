#include "tests/support/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "demo/ui_demo.h"
#include "engine/render/png_image.h"

namespace {

using L = engine::ui::UiDemoLayout;
constexpr int kWidth = 1280, kHeight = 720;

// The UI demo at 1280 x 720 (one canvas unit per pixel) under a virtual display, read
// back once for every test of this file. The picture stays beside the log for looking at.
class UiScreenshot : public testing_support::ScreenshotSuite<UiScreenshot> {
 public:
  static testing_support::Screenshot Take() {
    return testing_support::TakeScreenshot("ui_demo", std::string(CHROMA_UI_SHOT) + " {png}",
                                           kWidth, kHeight);
  }

 protected:
  // Pixels inside a canvas box (shrunk by `inset`) within `tolerance` of a colour.
  static int Count(const L::Box& box, const float* color, int tolerance, int inset = 0) {
    const int x0 = int(kWidth / 2 + box.x - box.width / 2) + inset;
    const int x1 = int(kWidth / 2 + box.x + box.width / 2) - inset;
    const int y0 = int(kHeight / 2 + box.y - box.height / 2) + inset;
    const int y1 = int(kHeight / 2 + box.y + box.height / 2) - inset;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = image_.At(x, y);
        bool near = true;
        for (int k = 0; k < 3; ++k)
          near = near && std::abs(int(p[k]) - int(color[k] * 255.0f + 0.5f)) <= tolerance;
        n += near;
      }
    return n;
  }
  static int Area(const L::Box& box) { return int(box.width * box.height); }
};

TEST_F(UiScreenshot, LabelsAreDrawnInTheirColourOverTheBackground) {
  for (const auto& [box, color, name] :
       {std::tuple{L::kJapaneseLabel, L::kJapaneseColor, "Japanese"},
        std::tuple{L::kEnglishLabel, L::kEnglishColor, "English"}}) {
    SCOPED_TRACE(name);
    const int text = Count(box, color, 3);
    const int background = Count(box, L::kBackgroundColor, 3);
    // Glyph cores in the label's own colour, and the background between the glyphs.
    EXPECT_GT(text, 1500);
    EXPECT_GT(background, Area(box) / 2);
    EXPECT_LT(text, Area(box) / 3);
  }
  // Nothing of a label's colour lies outside the labels: the text is where it belongs.
  const L::Box below{0.0f, -40.0f, 1200.0f, 40.0f};
  EXPECT_EQ(Count(below, L::kJapaneseColor, 3), 0);
  EXPECT_EQ(Count(below, L::kEnglishColor, 3), 0);
}

TEST_F(UiScreenshot, TheButtonAndTheToggleThatIsOnShowTheirGreen) {
  // The button's body, inside its rounded corners and its outline.
  EXPECT_GT(Count(L::kButton, L::kButtonColor, 3, 12), Area(L::kButton) / 2);
  // The checkmark of the option that is on; none on the one that is off.
  EXPECT_GT(Count(L::kToggleOnBox, L::kButtonColor, 6), 100);
  EXPECT_EQ(Count(L::kToggleOffBox, L::kButtonColor, 6), 0);
}

}  // namespace
