/*
 * Loads the game's scenes by name and checks what they contain and what carries over from one to
 * the next. Each test makes its own GameFixture, if needed with stored preferences, a screen size
 * or a device language, because the first scene picks these up. Load() opens that scene,
 * LoadScene() on the world asks for a later one, and frames must be stepped before the outcome is
 * read. Much of the checked state sits in static members of StageManager and AudioManager, which
 * live on across scene changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/strings_table.h"
#include "game/services/audio_manager.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/main_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using game::StageManager;
using testing_support::GameFixture;

// Expects a loaded scene with an object named Canvas. A missing object or label comes back as a
// marker text, so the caller's comparison fails with a readable message.
std::string LabelText(GameFixture& fixture, const std::string& name) {
  engine::GameObject* object = fixture.World().Find("Canvas")->FindDescendant(name);
  if (!object) return "<no " + name + ">";
  auto* label = object->GetComponent<engine::ui::Label>();
  return label ? label->text : "<no label>";
}

TEST(Scenes, EveryStageAndFrontSceneIsRegistered) {
  GameFixture fixture;
  // The stages run from Stage0 to Stage79; the check for Stage80 below fixes the upper end.
  for (int n = 0; n < 80; ++n)
    EXPECT_TRUE(fixture.World().HasScene("Stage" + std::to_string(n))) << n;
  for (const char* name :
       {"StageModel", "TitleScene", "EndingScene", "ThankYouScene", "HowToPlayScene"})
    EXPECT_TRUE(fixture.World().HasScene(name)) << name;
  EXPECT_FALSE(fixture.World().HasScene("Stage80"));
}

TEST(Scenes, AnUnknownSceneIsLoggedAndOpensTheTitle) {
  GameFixture fixture;
  fixture.Load("Stage1");
  // The fallback is not an error for the caller: the title becomes the active scene by the next
  // frame, and the bad name is found only in the log.
  fixture.World().LoadScene("Stage500");
  fixture.Step();
  EXPECT_EQ(fixture.World().ActiveSceneName(), "TitleScene");
  EXPECT_TRUE(fixture.World().GetLog().Contains("Stage500"));
}

TEST(Scenes, StageSceneHoldsServicesCameraAndWiredTexts) {
  GameFixture fixture;
  fixture.Load("Stage12");
  fixture.Step();
  engine::World& world = fixture.World();

  ASSERT_NE(StageManager::instance.Get(), nullptr);
  ASSERT_NE(game::AudioManager::instance.Get(), nullptr);
  engine::GameObject* camera = world.FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<engine::render::Camera>(), nullptr);
  EXPECT_EQ(camera->GetTransform().LocalPosition().z, -10.0f);

  auto* main = world.Find("Main Manager")->GetComponent<game::MainManager>();
  ASSERT_NE(main, nullptr);
  // Pairs the address of each reference with the name of the object it should hold. An unset
  // reference stops the test before it is dereferenced, and two swapped ones show up as wrong
  // names.
  const std::pair<const engine::Ref<engine::GameObject>*, const char*> wired[] = {
      {&main->startText, "Start Text"},        {&main->goodText, "Good Text"},
      {&main->greatText, "Great Text"},        {&main->clearText, "Clear Text"},
      {&main->nextText, "Next Text"},          {&main->buttonSpeed, "Button Speed"},
      {&main->buttonRetry, "Button Retry"},    {&main->buttonPoorNext, "Poor Next Button"},
      {&main->_EdgeImageObject, "Edge Image"}, {&main->panelStageNumber, "Panel Stage Number"},
      {&main->starPeople, "Star People"}};
  for (const auto& [ref, name] : wired) {
    ASSERT_TRUE(*ref) << name;
    EXPECT_EQ((*ref)->Name(), name);
  }
}

TEST(Scenes, TextsFollowTheLanguageTheStoreLoadedInTheFirstScene) {
  struct Case {
    bool japaneseDevice;
    int language;
  };
  for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.language);
    // The preferences are empty, so the language must come from the device: 0 for a Japanese one
    // and 1 otherwise.
    GameFixture fixture({}, 1920, 1080, c.japaneseDevice);
    fixture.Load("Stage9");
    fixture.Step();  // shows the start text
    const auto& strings = game::GameStrings();
    EXPECT_EQ(LabelText(fixture, "Start Text"), strings.Text("stage.start", c.language));
    EXPECT_EQ(LabelText(fixture, "Stage Number"), strings.Text("stage.number", c.language) + " 9");
  }
}

TEST(Scenes, ServicesOfALaterSceneGiveWayToTheFirst) {
  GameFixture fixture;
  fixture.Load("TitleScene");
  fixture.Step();
  // Kept as plain pointers so that identity can be compared after the scene change; an equal but
  // new instance would fail.
  auto* store = StageManager::instance.Get();
  auto* audio = game::AudioManager::instance.Get();
  fixture.World().LoadScene("Stage1");
  fixture.Step(2);
  EXPECT_EQ(StageManager::instance.Get(), store);
  EXPECT_EQ(game::AudioManager::instance.Get(), audio);
  // Matching instance pointers alone would not reveal a second copy left in the world, so the root
  // objects are counted as well. A duplicate from Stage1 would make a count 2.
  int stores = 0, services = 0;
  for (auto* root : fixture.World().RootObjects()) {
    if (root->GetComponent<StageManager>()) ++stores;
    if (root->GetComponent<game::AudioManager>()) ++services;
  }
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(services, 1);
  EXPECT_EQ(fixture.World().Find("Title Manager"), nullptr);  // the title is gone
}

}  // namespace

namespace {

// The next-stage button sets the current stage in memory only; the next scene must not
// read it back from the store, or clearing that stage would store progress for the old one.
TEST(Scenes, TheCurrentStageSetInMemorySurvivesTheNextSceneLoad) {
  // The store and the memory are made to differ, 5 against 6. Reading the store during the load
  // would turn the 6 back into 5, while saving the stage would turn the stored 5 into 6, so both
  // are checked at the end.
  GameFixture fixture({{game::prefs::kNowPlayingStage, 5}});
  fixture.Load("Stage5");
  fixture.Step(2);
  StageManager::nowPlayingStage = 6;
  fixture.World().LoadScene("Stage6");
  fixture.Step(2);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage6");
  EXPECT_EQ(StageManager::nowPlayingStage, 6);
  EXPECT_EQ(fixture.Store().GetInt(game::prefs::kNowPlayingStage), 5);
}

}  // namespace

namespace {

// The first scene's store learns the screen only when the build is over; the camera must
// still get the view size worked out from it.
TEST(Scenes, TheFirstScenesCameraTakesTheViewSizeOfANarrowScreen) {
  // 1024 by 768 is 4:3, about 1.33, and so narrower than the 1.78 of a 1920 by 1080 screen. The
  // static shows that the size of 6 was worked out, and the camera shows that it arrived in time.
  GameFixture fixture({}, 1024, 768);
  fixture.Load("Stage1");
  fixture.Step();
  auto* camera = fixture.World().FindWithTag("MainCamera")->GetComponent<engine::render::Camera>();
  EXPECT_FLOAT_EQ(StageManager::angleOfView, 6.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);
}

}  // namespace

namespace {

// The outline picture stands still between colour changes while the walkers run on, so
// it must leave them out, or their outlines stay behind where they stood.
TEST(Scenes, TheOutlineCameraSeesShownStageElementsAndNoWalker) {
  GameFixture fixture;
  fixture.Load("Stage1");
  fixture.Step();
  engine::GameObject* object = fixture.World().Find("Edge Camera");
  ASSERT_NE(object, nullptr);
  auto* camera = object->GetComponent<engine::render::Camera>();
  ASSERT_NE(camera, nullptr);
  const engine::LayerTable& layers = fixture.World().Layers();
  // Tests the layer's bit in the culling mask. An unknown layer also returns false, but the
  // EXPECT_GE has then already failed, so a misspelt name can't slip through the EXPECT_FALSE
  // checks.
  auto sees = [&](const char* inputLayer) {
    const int layer = layers.NameToLayer(inputLayer);
    EXPECT_GE(layer, 0) << inputLayer;
    return layer >= 0 && (camera->cullingMask & engine::LayerTable::Bit(layer)) != 0;
  };
  EXPECT_TRUE(sees(game::LAYER_GROUND));
  EXPECT_FALSE(sees(game::LAYER_HIDING_GROUND));
  EXPECT_FALSE(sees(game::LAYER_PEOPLE));
  EXPECT_FALSE(sees(game::LAYER_HIDING_PEOPLE));
}

}  // namespace

namespace {

// Every scene gets a fresh fixture, so each cover is seen from its first frame. The renderer is
// looked up among the children as well, because the cover's root need not carry it.
TEST(Scenes, EveryStageOpensBehindTheStartCoverWhichIsGoneOnceItsHoleHasGrown) {
  for (const char* scene : {"Stage0", "Stage1", "Stage12", "StageModel"}) {
    SCOPED_TRACE(scene);
    GameFixture fixture;
    fixture.Load(scene);
    fixture.Step();
    engine::GameObject* cover = fixture.World().Find("Effect Stage Start");
    ASSERT_NE(cover, nullptr);
    auto* renderer = cover->GetComponentInChildren<engine::render::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsActiveAndEnabled());
    // The two runs bracket the cover's life: it still exists after about 1.9 seconds and is gone
    // after about 2.1. Changing the length of the opening effect means moving both limits.
    fixture.RunFor(1.9);
    EXPECT_NE(fixture.World().Find("Effect Stage Start"), nullptr);
    fixture.RunFor(0.2);
    EXPECT_EQ(fixture.World().Find("Effect Stage Start"), nullptr);
  }
}

}  // namespace
