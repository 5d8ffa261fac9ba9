/*
 * Checks the panel that counts arrived walkers against a stage's three star thresholds. One test
 * compares the layout built from the thresholds with a table of positions, sizes and angles; the
 * other calls ExitPeople once per walker and checks stars, labels and icons after each call. Every
 * case opens a fresh stage without walkers, so the count moves through those direct calls alone.
 */
#include "game/stageplay/ui_star_people.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using game::UIStarPeople;
using stage_play_test::FindComponent;
using stage_play_test::OpenPlayScene;
using stage_play_test::Thresholds;
using testing_support::GameFixture;

// A scene with the panel must be open already, since the lookup is dereferenced directly.
UIStarPeople& Panel(GameFixture& inputFixture) {
  return *FindComponent<UIStarPeople>(inputFixture.World(), "Star People");
}

float Height(const engine::Ref<engine::GameObject>& inputObject) {
  return inputObject->GetTransform().LocalPosition().y;
}

// In degrees and signed: the table expects tilts such as -75, not 285.
float Turn(const engine::Ref<engine::GameObject>& inputObject) {
  return inputObject->GetTransform().LocalEulerAngles().z;
}

TEST(UIStarPeopleLayout, BarIconsAndMarkersFollowTheThresholds) {
  struct Case {
    glm::ivec3 stars;
    glm::vec2 base, shadow;
    float h;
    std::vector<float> icons;
    float markers[3];
    float turns[3];
  };
  // The third threshold sets the number of icons, 48 apart from -216 upwards. Six icons end at 24,
  // their middle is -96, and the base is 6 * 48 + 32 = 320 high; three icons give -168 and 176.
  // The shadow is 16 wider and 14 higher than the base. A marker sits at the icon of its
  // threshold, so 4 means the fourth icon, at -72. Markers that share an icon fan out around it:
  // three at -120 stand 26 apart, two stand 13 to either side, at -133 and -107, and they are
  // tilted.
  const Case cases[] = {
      {{2, 4, 6},
       {56, 320},
       {72, 334},
       -96,
       {-216, -168, -120, -72, -24, 24},
       {-168, -72, 24},
       {0, 0, 0}},
      {{3, 3, 3}, {56, 176}, {72, 190}, -168, {-216, -168, -120}, {-146, -120, -94}, {-75, 0, -15}},
      {{1, 3, 3},
       {56, 176},
       {72, 190},
       -168,
       {-216, -168, -120},
       {-216, -133, -107},
       {0, -67.5f, -22.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars.x << c.stars.y << c.stars.z);
    GameFixture fixture;
    OpenPlayScene(fixture, "Stage7", Thresholds(c.stars));
    UIStarPeople& panel = Panel(fixture);
    EXPECT_EQ(panel.stageStarPeople, c.stars);
    EXPECT_EQ(panel._ImageBase->size, c.base);
    EXPECT_EQ(panel._ImageShadow->size, c.shadow);
    EXPECT_FLOAT_EQ(panel._ImageBase->Object().GetTransform().LocalPosition().y, c.h);
    EXPECT_FLOAT_EQ(panel._ImageShadow->Object().GetTransform().LocalPosition().y, c.h);
    // Goes through all slots, not just the filled ones, so an icon beyond the third threshold is
    // noticed.
    for (size_t i = 0; i < UIStarPeople::kIconSlots; ++i) {
      if (i < c.icons.size()) {
        // Stops here on an empty slot, because the next lines dereference it.
        ASSERT_TRUE(panel._PeopleImageObject[i]) << i;
        EXPECT_FLOAT_EQ(Height(panel._PeopleImageObject[i]), c.icons[i]) << i;
        EXPECT_EQ(panel._PeopleImageObject[i]->Parent(), panel._PeopleGroup.Get());
        EXPECT_TRUE(panel._PeopleImage[i] && panel._PeopleOutline[i]);
      } else {
        EXPECT_FALSE(panel._PeopleImageObject[i]) << i;
      }
    }
    for (size_t m = 0; m < 3; ++m) {
      EXPECT_FLOAT_EQ(Height(panel._StarBase[m]), c.markers[m]) << m;
      EXPECT_FLOAT_EQ(panel._StarBase[m]->GetTransform().LocalPosition().x, 0.0f);
      EXPECT_NEAR(Turn(panel._StarBaseImage[m]), c.turns[m], 1e-3) << m;
    }
  }
}

TEST(UIStarPeopleStars, EachThresholdLightsItsStarAndShowsTheRightLabel) {
  struct Case {
    glm::ivec3 stars;
    // Has one entry per walker, up to the third threshold. With 2, 2, 5 the second walker takes
    // the count from 0 straight to 2, and the fifth makes it 3.
    std::vector<int> starCountAfter;  // after each walker
    // A label once shown stays on: with 2, 4, 6 the one-star label appears at the second walker
    // and is still there when the two-star label joins it at the fourth.
    std::vector<bool> oneStarLabel;   // shown after each walker
    std::vector<bool> twoStarLabel;
  };
  // Coinciding thresholds light together and show only the highest one's label; the
  // three-star count shows neither.
  for (const Case& c : {Case{{2, 4, 6}, {0, 1, 1, 2, 2, 3}, {0, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1}},
                        Case{{2, 2, 5}, {0, 2, 2, 2, 3}, {0, 0, 0, 0, 0}, {0, 1, 1, 1, 1}},
                        Case{{3, 3, 3}, {0, 0, 3}, {0, 0, 0}, {0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.stars.x << c.stars.y << c.stars.z);
    GameFixture fixture;
    OpenPlayScene(fixture, "Stage7", Thresholds(c.stars));
    fixture.RunFor(1.5);
    UIStarPeople& panel = Panel(fixture);
    for (size_t k = 0; k < c.starCountAfter.size(); ++k) {
      SCOPED_TRACE(k + 1);
      // Stands in for a walker reaching the goal. No frame is stepped before the checks, so the
      // panel has to update within the call itself.
      panel.ExitPeople();
      EXPECT_EQ(panel.starCount, c.starCountAfter[k]);
      EXPECT_EQ(panel._OneStarLabel->ActiveSelf(), c.oneStarLabel[k]);
      EXPECT_EQ(panel._TwoStarLabel->ActiveSelf(), c.twoStarLabel[k]);
      // The walker's icon is lit in gold with its outline on.
      EXPECT_EQ(panel._PeopleImage[k]->color, panel.bloomColor);
      EXPECT_EQ(panel._PeopleImage[k]->sprite, panel._PeopleSprite);
      EXPECT_TRUE(panel._PeopleOutline[k]->Enabled());
      // The next icon must still be dark, which shows that one call lights one icon. After the
      // last walker there is no next icon to look at.
      if (k + 1 < c.starCountAfter.size()) {
        EXPECT_FALSE(panel._PeopleOutline[k + 1]->Enabled());
      }
      const int n = int(k) + 1;
      const int thresholds[3] = {c.stars.x, c.stars.y, c.stars.z};
      for (size_t s = 0; s < 3; ++s) {
        // All three stars are compared after each walker, so one that lights too early or goes out
        // again fails as well as one that never lights.
        const bool lit = n >= thresholds[s];
        EXPECT_EQ(panel._StarMarkImage[s]->color == panel.bloomColor, lit) << "star " << s;
        EXPECT_EQ(panel._StarMarkImageOutline[s]->ActiveSelf(), lit) << "star " << s;
      }
    }
  }
}

}  // namespace
