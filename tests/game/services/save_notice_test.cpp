/*
 * Tests when the notice about failed saving appears, how long it stays and in which language it
 * speaks. Write failures are switched on and off in the fixture's store, and the notice is
 * observed through its plate and label in the scene. The first test is one continuous story whose
 * phases depend on each other, so their order matters.
 */
#include "game/services/save_notice.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using game::SaveNotice;
using testing_support::GameFixture;

bool Telling(GameFixture& fixture) {
  // A plate that does not exist counts the same as a hidden one.
  engine::GameObject* plate = fixture.World().Find("Save Notice Plate");
  return plate && plate->ActiveInHierarchy();
}

std::string Text(GameFixture& fixture) {
  engine::GameObject* text = fixture.World().Find("Save Notice Text");
  auto* label = text ? text->GetComponent<engine::ui::Label>() : nullptr;
  return label ? label->text : std::string();
}

}  // namespace

TEST(SaveNotice, SaysOnceWhileSavingFailsAndAgainAfterItHasWorkedMeanwhile) {
  GameFixture fixture;
  fixture.Store().SetWritesFail(true);  // a full disk from the start
  fixture.Load("Stage1");
  fixture.Step();
  ASSERT_TRUE(Telling(fixture)) << "the first start could not be saved";
  EXPECT_EQ(Text(fixture), "Progress cannot be saved right now");

  // A few seconds of real time, paused game or not, and it goes.
  fixture.World().SetTimeScale(0.0f);
  // 4.9 and then 0.2 seconds bracket a showing time of five seconds. The time scale is 0 here, so
  // a timer on game time would not move and the notice would stay.
  fixture.RunFor(4.9);
  EXPECT_TRUE(Telling(fixture));
  fixture.RunFor(0.2);
  EXPECT_FALSE(Telling(fixture));

  // Still failing, on into another scene: not said again.
  game::StageManager::WriteInt(fixture.World().Get<engine::store::PreferenceStore>(),
                               game::prefs::kNowPlayingStage, 2);
  fixture.Load("Stage2");
  fixture.Step(3);
  EXPECT_FALSE(Telling(fixture));

  // Saving works again, then fails again: said again.
  fixture.Store().SetWritesFail(false);
  // A successful flush and a frame lie between the two failures, which makes them separate
  // stretches of failing rather than a single one.
  fixture.Store().Flush();
  fixture.Step();
  EXPECT_FALSE(Telling(fixture));
  fixture.Store().SetWritesFail(true);
  fixture.Step();
  EXPECT_TRUE(Telling(fixture));
}

TEST(SaveNotice, IsQuietWhileSavingWorksAndSpeaksTheSettingsLanguage) {
  // Language 0 is Japanese; the other test stores no language and gets the English text.
  GameFixture fixture({{game::prefs::kLocalizeLanguage, 0}});
  fixture.Load("Stage1");
  fixture.Step(10);
  EXPECT_FALSE(Telling(fixture));
  fixture.Store().SetWritesFail(true);
  // The test itself writes nothing after the switch, yet two frames are enough for the failure to
  // be told.
  fixture.Step(2);
  ASSERT_TRUE(Telling(fixture));
  EXPECT_EQ(Text(fixture), "進行状況を今は保存できません");
  EXPECT_EQ(fixture.World().Find("Save Notice")->GetComponent<SaveNotice>(),
            SaveNotice::instance.Get());
}
