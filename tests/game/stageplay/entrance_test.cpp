/*
 * Runs a stage with chosen entrance values, one frame at a time, and checks when and in which
 * colour walkers come out and when the count label drops. SpawnRecord does the whole run in its
 * constructor, so a test reads finished lists of releases and label changes instead of stepping
 * the game itself. ExpectAtFrame then turns a due time in seconds into a range of frames, wide
 * enough for timers that fire a little late. The last test skips the timing and reads back the
 * values the entrance was given.
 */
#include "game/stageplay/entrance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/walkers/people.h"
#include "game/walkers/walker_templates.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using game::Entrance;
using stage_play_test::FindComponent;
using testing_support::GameFixture;

// A white floor under the entrance, so the walkers land and run.
void Floor(engine::World& inputWorld, engine::GameObject& inputStageData) {
  engine::GameObject* floor = inputWorld.CreateObject("Floor", &inputStageData);
  floor->SetTag("White");
  floor->SetLayer(inputWorld.Layers().NameToLayer(game::LAYER_GROUND));
  // Half a unit down with a height of 1 puts the top of the floor at y = 0, the height the first
  // test expects a running walker to have.
  floor->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  floor->GetTransform().SetLocalScale({30.0f, 1.0f, 1.0f});
  floor->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));
}

// The frame is the loop index in SpawnRecord, so 0 is the first step after the scene was loaded.
struct Release {
  uint64_t frame;
  std::string color;
};
// `punched` tells whether the label's punch tween was running at the end of the very step in which
// the text changed.
struct CountChange {
  uint64_t frame;
  std::string text;
  bool punched;
};

// Plays a stage with these entrance values and writes down every release (from the
// colour controller's walker registry) and every change of the count label.
struct SpawnRecord {
  // The default 6 seconds are 360 steps, enough for three walkers 2 s apart: the last count change
  // is due at 4.625 s, about frame 278.
  SpawnRecord(float inputInterval, std::vector<int> inputColors, float inputTimeScale = 1.0f,
              double inputSeconds = 6.0) {
    game::StagePlayValues values;
    values.enterTimeInterval = inputInterval;
    // The number of walkers comes from the colour list, so the two cannot disagree; an empty list
    // asks for none.
    values.enterPeopleMax = int(inputColors.size());
    values.enterPeopleColor = inputColors;
    values.stageStarPeople = {1, 2, 3};
    // The builder keeps its own copy of the values, because it runs when the scene is loaded and
    // not here.
    fixture.World().RegisterScene("Stage7", [values](engine::World& w) {
      game::BuildStagePlayScene(w, values, game::PeopleTemplate(), Floor);
    });
    fixture.Load("Stage7");
    auto& world = fixture.World();
    world.SetTimeScale(inputTimeScale);
    std::string shown;
    for (int frame = 0; frame < int(inputSeconds * 60.0); ++frame) {
      fixture.Step();
      // Whatever the stage state machine did at its start, the test's speed holds.
      world.SetTimeScale(inputTimeScale);
      auto* entrance = FindComponent<Entrance>(world, "Entrance");
      auto* controller =
          FindComponent<game::ColorCircleControllerNoInst>(world, "Color Circle Controller");
      // Read after one step, once the entrance has had its start; the change check below skips
      // this frame, so the first text is not taken for a drop.
      if (frame == 0) firstLabel = entrance->_CountLabel->text;
      // The number of releases noted so far is also the index of the next unread registry entry.
      // Two walkers registered in one step would therefore both be noted, with the same frame, and
      // no entry is read twice.
      while (int(releases.size()) < controller->peopleObjectLength)
        releases.push_back({uint64_t(frame), controller->peopleObject[releases.size()].tagName});
      const std::string& text = entrance->_CountLabel->text;
      if (frame > 0 && text != shown) {
        counts.push_back(
            {uint64_t(frame), text,
             fixture.Game().Tweens().IsTweening(entrance->_CountLabel->Object(),
                                                engine::tween::TweenSystem::Kind::PUNCH_SCALE)});
      }
      shown = text;
    }
  }
  // Kept as a member so that the world outlives the run and a test can still look at its objects.
  GameFixture fixture;
  std::string firstLabel;
  std::vector<Release> releases;
  std::vector<CountChange> counts;
};

// Frames at 60 per second. A timer restarts from 0 when it fires and may need one frame
// more than its length in summed float steps, so the k-th firing may lag by k frames.
void ExpectAtFrame(uint64_t inputFrame, double inputSeconds, int inputFirings) {
  // For the third walker at a 2 s interval the call is (frame, 4.0, 2), which accepts frames 239
  // to 243: one early, and one plus two firings late.
  EXPECT_GE(double(inputFrame), inputSeconds * 60.0 - 1.0);
  EXPECT_LE(double(inputFrame), inputSeconds * 60.0 + 1.0 + double(inputFirings));
}

// Colour number 4 comes out as "Green" and 1 as "Red". The first walker is due at time 0, without
// waiting for an interval.
TEST(EntranceRelease, OneWalkerEveryIntervalInTheStagesColoursWithTheCountDroppingLater) {
  SpawnRecord record(2.0f, {4, 1, 4});
  EXPECT_EQ(record.firstLabel, "3");
  ASSERT_EQ(record.releases.size(), 3u);
  const char* colors[] = {"Green", "Red", "Green"};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(record.releases[k].color, colors[k]);
    ExpectAtFrame(record.releases[k].frame, 2.0 * double(k), int(k));
  }
  ASSERT_EQ(record.counts.size(), 3u);
  const char* texts[] = {"2", "1", "0"};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(record.counts[k].text, texts[k]);
    // The label follows its release by 0.625 s, or 37.5 frames. That wait is one more timer, hence
    // one more firing: the first drop may fall on frames 37 to 39.
    ExpectAtFrame(record.counts[k].frame, 2.0 * double(k) + 0.625, int(k) + 1);
    EXPECT_TRUE(record.counts[k].punched);
  }
  // The walkers are real: they stand on the floor and run.
  auto* walker = record.fixture.World().Find("People");
  ASSERT_NE(walker, nullptr);
  EXPECT_NE(walker->GetComponent<game::People>(), nullptr);
  EXPECT_NEAR(walker->GetTransform().Position().y, 0.0f, 0.2f);
}

// The interval of 0.5 s is shorter than the 0.625 s a count drop takes, and the second walker
// repeats Red although the list names colour 2 for it.
TEST(EntranceRelease, AShortIntervalGivesTheFirstTwoWalkersOneColour) {
  SpawnRecord record(0.5f, {1, 2, 3, 5}, 1.0f, 3.0);
  ASSERT_GE(record.releases.size(), 2u);
  EXPECT_EQ(record.releases[0].color, "Red");
  EXPECT_EQ(record.releases[1].color, "Red");
}

// Three seconds would hold six intervals, so a release would have had time to show up.
TEST(EntranceRelease, NoWalkersReleasesNothing) {
  SpawnRecord record(0.5f, {}, 1.0f, 3.0);
  EXPECT_EQ(record.firstLabel, "0");
  EXPECT_TRUE(record.releases.empty());
  EXPECT_TRUE(record.counts.empty());
}

TEST(EntranceRelease, TripleSpeedReleasesThreeTimesAsOften) {
  // At triple speed 2 s of game time pass in 40 frames, so the releases are due at frames 0, 40
  // and 80, well inside the 120 frames of this run.
  SpawnRecord record(2.0f, {4, 1, 4}, 3.0f, 2.0);
  ASSERT_EQ(record.releases.size(), 3u);
  for (size_t k = 0; k < 3; ++k)
    ExpectAtFrame(record.releases[k].frame, 2.0 * double(k) / 3.0, int(k));
}

TEST(EntranceGetters, GiveThePerStageValues) {
  // Six steps are enough here, as nothing timed is checked. The star values 1, 2, 3 are the ones
  // SpawnRecord sets for each run.
  SpawnRecord record(1.5f, {2, 3}, 1.0f, 0.1);
  auto* entrance = FindComponent<Entrance>(record.fixture.World(), "Entrance");
  EXPECT_EQ(entrance->GetEnterTimeInterval(), 1.5f);
  EXPECT_EQ(entrance->GetEnterPeopleMax(), 2);
  EXPECT_EQ(entrance->GetEnterPeopleColor(), (std::vector<int>{2, 3}));
  EXPECT_EQ(entrance->GetStageStarPeople(), glm::ivec3(1, 2, 3));
}

}  // namespace
