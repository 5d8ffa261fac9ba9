/*
 * Checks how a numeric graphics level turns into the state of a camera's post processing, first by
 * calling ApplyGraphicsLevel directly and then through two camera components in a headless world.
 * The level and the view size are static fields of StageManager, so the component tests save them
 * in a scope object before writing their own values. They then build a camera rig and step a
 * frame, and only after that read the result from the camera and its post processing.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/post_processing.h"
#include "engine/render/render_system.h"
#include "game/rendering/main_camera_setting.h"
#include "game/services/stage_manager.h"
#include "tests/support/headless_game.h"

using namespace engine::render;

namespace {

const PostProcessProfilePtr kHigh = PostProcessProfile::High();
const PostProcessProfilePtr kMedium = PostProcessProfile::Medium();
// Shared pointers compare by address, so a profile still equal to kOther shows that no quality
// profile was assigned, whatever values the two hold.
const PostProcessProfilePtr kOther = std::make_shared<const PostProcessProfile>(
    PostProcessProfile{"Other", PostProcessPreset::HIGH, 0.5f, 0.1f, 0.1f});

// Must be declared before the first write to the statics, because its members copy the old values
// on construction. The destructor restores them however the test is left, so later tests don't
// inherit the level.
struct GraphicsLevelScope {
  int saved = game::StageManager::graphicsSetting;
  float savedAngle = game::StageManager::angleOfView;
  ~GraphicsLevelScope() {
    game::StageManager::graphicsSetting = saved;
    game::StageManager::angleOfView = savedAngle;
  }
};

template <class Setting>
struct CameraRig {
  testing_support::HeadlessGame game;
  Camera* camera = nullptr;
  PostProcessing* post = nullptr;
  Setting* setting = nullptr;
  explicit CameraRig(bool postEnabled) {
    RenderSystem::Install(game.World(), std::make_shared<NullBackend>());
    auto* object = game.World().CreateObject("Main Camera");
    camera = object->AddComponent<Camera>();
    post = object->AddComponent<PostProcessing>();
    post->profile = kOther;
    post->SetEnabled(postEnabled);
    setting = object->AddComponent<Setting>();
    // The level is the index into this list: 0 picks kHigh and 1 picks kMedium.
    setting->qualityProfiles = {kHigh, kMedium};
  }
};

}  // namespace

TEST(GraphicsLevel, TableOfLevels) {
  struct Case {
    int level;
    bool enabledBefore;
    bool enabledAfter;
    PostProcessProfilePtr profileAfter;
  };
  // Level 2 switches post processing off but leaves the profile. Levels 3 and -1 have no meaning
  // in the table and must change nothing, so 3 is run from both an enabled and a disabled start.
  const Case cases[] = {
      {0, false, true, kHigh}, {1, false, true, kMedium}, {2, true, false, kOther},
      {3, true, true, kOther}, {3, false, false, kOther}, {-1, false, false, kOther},
  };
  testing_support::HeadlessGame game;
  auto* post = game.World().CreateObject("Camera")->AddComponent<PostProcessing>();
  for (const Case& c : cases) {
    // All rows share one component, so both values are reset first. Otherwise kMedium from level 1
    // would still be there when level 2 is checked against kOther.
    post->profile = kOther;
    post->SetEnabled(c.enabledBefore);
    game::ApplyGraphicsLevel(post, c.level, {kHigh, kMedium});
    EXPECT_EQ(post->Enabled(), c.enabledAfter) << "level " << c.level;
    EXPECT_EQ(post->profile, c.profileAfter) << "level " << c.level;
  }
}

TEST(MainCameraSetting, AppliesSizeAndLevelOnceAtStart) {
  GraphicsLevelScope scope;
  game::StageManager::graphicsSetting = 1;
  game::StageManager::angleOfView = 5.25f;
  // Post processing starts off, so finding it on after the step shows that level 1 enabled it.
  CameraRig<game::MainCameraSetting> rig(false);
  rig.game.Step();
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 5.25f);
  EXPECT_TRUE(rig.post->Enabled());
  EXPECT_EQ(rig.post->profile, kMedium);
  EXPECT_EQ(rig.post->ActivePreset(), PostProcessPreset::MEDIUM);

  // A stage camera keeps its level until the scene is left.
  game::StageManager::graphicsSetting = 2;
  rig.game.Step(3);
  EXPECT_TRUE(rig.post->Enabled());
}

TEST(TitleMainCameraSetting, FollowsALevelChangeInTheNextFrame) {
  GraphicsLevelScope scope;
  game::StageManager::graphicsSetting = 2;
  CameraRig<game::TitleMainCameraSetting> rig(true);
  rig.game.Step();
  EXPECT_FALSE(rig.post->Enabled());
  EXPECT_EQ(rig.setting->thisGraphicsSetting, 2);
  EXPECT_EQ(rig.setting->effectsComponent.Get(), rig.post);

  struct Change {
    int level;
    bool enabled;
    PostProcessPreset preset;
  };
  // Each row flips the enabled flag left by the one before: off at level 2, then on, off and on.
  // This lets the check before the step show that writing the static alone has no effect.
  const Change changes[] = {
      {0, true, PostProcessPreset::HIGH},
      {2, false, PostProcessPreset::OFF},
      {1, true, PostProcessPreset::MEDIUM},
  };
  for (const Change& c : changes) {
    game::StageManager::graphicsSetting = c.level;
    EXPECT_NE(rig.post->Enabled(), c.enabled) << "nothing changes before the next frame";
    rig.game.Step();
    EXPECT_EQ(rig.post->Enabled(), c.enabled) << "level " << c.level;
    EXPECT_EQ(rig.post->ActivePreset(), c.preset) << "level " << c.level;
    EXPECT_EQ(rig.setting->thisGraphicsSetting, c.level);
  }
}

TEST(TitleMainCameraSetting, RemembersALevelOutsideTheTable) {
  GraphicsLevelScope scope;
  game::StageManager::graphicsSetting = 7;
  // Starts enabled with kOther, and both must survive: level 7 is stored as the current level
  // although it changes nothing.
  CameraRig<game::TitleMainCameraSetting> rig(true);
  rig.game.Step();
  EXPECT_EQ(rig.setting->thisGraphicsSetting, 7);
  EXPECT_TRUE(rig.post->Enabled());
  EXPECT_EQ(rig.post->profile, kOther);
}
