#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_rasterizer.h"
#include "game/scenes/strings_table.h"
#include "tests/game/tutorial/tutorial_test_support.h"

namespace {

using namespace tutorial_test;

TEST(TutorialTexts, EveryTextIsInTheTableInBothLanguages) {
  GameFixture fixture;  // reads the table
  for (int i = 0; i < 25; ++i) {
    const std::string id = "tutorial." + std::to_string(i);
    ASSERT_TRUE(game::GameStrings().Has(id)) << id;
    EXPECT_NE(game::GameStrings().Text(id, 0), game::GameStrings().Text(id, 1)) << id;
  }
}

// Each text, in each language, laid out in its own label as the game draws it at canvas
// scale 1, stays inside the label: no line wider than the plate, no more lines than it
// holds. The plate has the same size in canvas units on every screen shape.
TEST(TutorialTexts, EveryTextFitsItsPlateInBothLanguages) {
  engine::ui::TextRasterizer rasterizer;
  if (!rasterizer.Available()) GTEST_SKIP() << rasterizer.Problem();
  GameFixture fixture;
  OpenTutorial(fixture);
  game::TutorialManager& director = *Director(fixture);
  ASSERT_EQ(director._TutorialTexts.size(), 25u);
  for (size_t i = 0; i < director._TutorialTexts.size(); ++i) {
    engine::ui::Label& label = *director._TutorialTexts[i];
    const engine::ui::Rect rect = engine::ui::LocalRectOf(label.Object());
    for (int language : {0, 1}) {
      SCOPED_TRACE("text " + std::to_string(i) + ", language " + std::to_string(language));
      label.text = game::GameStrings().Text("tutorial." + std::to_string(i), language);
      const engine::ui::TextImage image = rasterizer.Render(label.StyleFor(1.0f));
      EXPECT_LE(image.width, int(rect.Width())) << label.text;
      EXPECT_LE(image.height, int(rect.Height())) << label.text;
    }
  }
}

}  // namespace
