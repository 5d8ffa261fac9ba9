#include "app/solve/stage_colors.h"

#include <gtest/gtest.h>

namespace {

game::stagefile::StageData StageWith(std::vector<std::string> tags, std::vector<int> walkers,
                                     int initial = 9) {
  game::stagefile::StageData stage;
  for (std::string& tag : tags) {
    game::stagefile::StageObject element;
    element.templateName = "Cube";
    element.tagName = std::move(tag);
    stage.stageObject.push_back(element);
  }
  stage.StageDataCount = int(stage.stageObject.size());
  stage.enterPeopleMax = int(walkers.size());
  stage.enterPeopleColor = std::move(walkers);
  stage.InitBGColor = initial;
  return stage;
}

TEST(StageColors, OffersTheWornRingColoursAndOnePlainOne) {
  // Stage 12's colours: blue and red blocks, green and yellow walkers.
  const solve::StageColors colors =
      solve::StageColorsOf(StageWith({"Blue", "Untagged", "Red", "Red"}, {4, 3, 4, 3}));
  EXPECT_EQ(colors.choices, (std::vector<int>{0, 1, 3, 4, 6}));
  EXPECT_EQ(colors.initial, 9);
  EXPECT_EQ(colors.Hides(6), 6);
  EXPECT_EQ(colors.Hides(0), -1);  // nothing is black
  EXPECT_EQ(colors.Hides(9), -1);  // the white start hides nothing either
}

TEST(StageColors, APlainColourIsTheFirstThatNothingWears) {
  const solve::StageColors colors =
      solve::StageColorsOf(StageWith({"Black", "Red", "Exit", "Pink"}, {8, 0}));
  // Black and red are worn; pink is, but is not on the ring; orange is the first plain one.
  EXPECT_EQ(colors.choices, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(colors.Hides(8), 8);
  EXPECT_EQ(colors.Hides(2), -1);
}

TEST(StageColors, OnlyTheWalkersOfTheStageCount) {
  game::stagefile::StageData stage = StageWith({}, {1, 2});
  stage.enterPeopleColor.push_back(5);  // beyond enterPeopleMax: never released
  EXPECT_EQ(solve::StageColorsOf(stage).choices, (std::vector<int>{0, 1, 2}));
}

}  // namespace
