/*
 * Plays stages through their state machine: the start text, the result, the storing of progress,
 * the prompt and the tap that loads the next scene. A test loads a scene by name, runs past the
 * start, then puts a result into the static MainManager::gameState, as the goal or a button would.
 * The order of frames matters: the first step after that announces the result, the second stores
 * it, and the prompt comes a second later. Outcomes are read from the texts shown, the store's
 * event list, and the StageManager statics that hold progress in memory.
 */
#include "game/stageplay/main_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::store::MemoryStore;
using game::GameState;
using game::MainManager;
using game::StageManager;
using testing_support::GameFixture;

// Half of a 1920 by 1080 screen.
constexpr glm::vec2 kScreenCentre{960.0f, 540.0f};
constexpr glm::vec2 kAwayFromControls{200.0f, 200.0f};

// Needs a scene that is loaded and holds the "Main Manager" object, as neither lookup is checked.
MainManager& Main(GameFixture& fixture) {
  return *fixture.World().Find("Main Manager")->GetComponent<MainManager>();
}

// Tells whether an object is active together with its parents. A name that is not found is
// reported as a failure and not just as hidden; otherwise a misspelt name would pass each check
// that something is not shown.
bool IsShown(GameFixture& fixture, const std::string& name) {
  for (auto* root : fixture.World().RootObjects())
    if (auto* object = root->Name() == name ? root : root->FindDescendant(name))
      return object->ActiveInHierarchy();
  ADD_FAILURE() << "no object " << name;
  return false;
}

void Tap(GameFixture& fixture, glm::vec2 where) {
  // Queued before the step, so that this very step reads it and the caller can check the effect
  // right away.
  fixture.Script().Tap(fixture.NextInputFrame(), where);
  fixture.Step();
}

// Plays the stage on to the result: past the start, then the announcement from outside.
void PlayTo(GameFixture& fixture, GameState result) {
  fixture.RunFor(1.5);
  // A failed assertion leaves just this helper; the calling test goes on.
  ASSERT_EQ(MainManager::gameState, GameState::INGAME);
  // After the one step that follows, the state is SAVE_STATE and the progress is not yet written.
  // Callers step once more before they look at the store.
  MainManager::gameState = result;
  fixture.Step();  // the announcement
}

// The store's writes since the last clear, as (key, value) in order, each checked flushed.
std::vector<std::pair<std::string, int>> Writes(GameFixture& fixture) {
  EXPECT_TRUE(fixture.Store().EveryWriteFlushed());
  // Other kinds of event are left out, so a list compared with this one speaks of integer writes
  // alone.
  std::vector<std::pair<std::string, int>> writes;
  for (const auto& e : fixture.Store().Events())
    if (e.kind == MemoryStore::Kind::SET_INT) writes.emplace_back(e.key, e.value);
  return writes;
}

TEST(MainManagerStart, StageNumberAndFirstStateFromTheSceneName) {
  struct Case {
    const char* scene;
    int stageNumber;
    GameState afterFirstFrame;
    bool startTextShown;
  };
  // The digits after "Stage" give the number, and a name without digits gives -1. Stage 0 goes
  // into the tutorial and shows no start text.
  for (const Case& c : {Case{"Stage0", 0, GameState::TUTORIAL_WAIT, false},
                        Case{"Stage7", 7, GameState::PRE_START2, true},
                        Case{"StageModel", -1, GameState::PRE_START2, true}}) {
    SCOPED_TRACE(c.scene);
    GameFixture fixture;
    fixture.Load(c.scene);
    fixture.World().SetTimeScale(3.0f);  // left over from an earlier stage
    fixture.Step();
    EXPECT_EQ(Main(fixture).stageNumber, c.stageNumber);
    EXPECT_EQ(MainManager::gameState, c.afterFirstFrame);
    EXPECT_EQ(IsShown(fixture, "Start Text"), c.startTextShown);
    EXPECT_EQ(fixture.World().TimeScale(), 1.0f);
    for (const char* text : {"Good Text", "Great Text", "Clear Text", "Next Text"})
      EXPECT_FALSE(IsShown(fixture, text)) << text;
  }
}

TEST(MainManagerStart, StartSoundAndStartTextFollowScaledTime) {
  for (float scale : {1.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    GameFixture fixture;
    fixture.Load("Stage3");
    fixture.Step();  // shows the start text
    // Set after the first step, because that step puts the time scale back to 1.
    fixture.World().SetTimeScale(scale);
    const float step = scale / 60.0f;

    // -1 means not seen yet. If the sound or the end of the text never comes, the lower bounds
    // below fail.
    float elapsed = 0.0f, soundAt = -1.0f, textGoneAt = -1.0f;
    for (int frame = 0; frame < 120 && textGoneAt < 0.0f; ++frame) {
      fixture.Step();
      elapsed += fixture.World().GetTime().deltaTime;
      if (soundAt < 0.0f && fixture.PlaysOfSound(8) > 0) soundAt = elapsed;
      if (textGoneAt < 0.0f && !IsShown(fixture, "Start Text")) textGoneAt = elapsed;
    }
    // In scaled seconds; at triple speed each frame carries three times as much, so both
    // come after a third of the frames.
    EXPECT_GE(soundAt, 0.2f - 1e-5f);
    // The timer can overshoot by up to one step: at triple speed a step is 0.05 s, so the sound
    // falls between 0.2 and 0.25 s.
    EXPECT_LT(soundAt, 0.2f + step + 1e-5f);
    EXPECT_GE(textGoneAt, 1.2f - 1e-5f);
    // Two timers run one after the other, 0.2 s and then 1 s, and each may overshoot by a step,
    // hence twice the margin.
    EXPECT_LT(textGoneAt, 1.2f + 2 * step + 1e-5f);
    EXPECT_EQ(fixture.PlaysOfSound(8), 1);
    EXPECT_EQ(MainManager::gameState, GameState::INGAME);
  }
}

TEST(MainManagerStart, TimedStatesEndOnTheFrameTheirTimeIsReached) {
  // Eighth-second frames and 1.25 s states keep every sum exact, so a state must end on
  // the very frame its time reaches the limit ("at least"), not one frame later.
  GameFixture fixture;
  // 0.125 is a power of two, so sums of it have no rounding error in floating point.
  fixture.Game().Clock().SetStep(0.125);
  fixture.Load("Stage3");
  // Must be set before the first step starts the wait. That wait is a fifth of the state time:
  // 1.25 / 5 = 0.25 s, against 0.2 s for a state time of 1 s.
  Main(fixture).stateTimeOut = 1.25f;  // the wait before the start sound: 0.25 s
  // Counts the steps until the state is reached and gives up at 100, so a state that never comes
  // shows as a wrong number and not as an endless loop.
  auto framesUntil = [&](GameState inputState) {
    int frames = 0;
    while (MainManager::gameState != inputState && frames < 100) {
      fixture.Step();
      ++frames;
    }
    return frames;
  };
  fixture.Step();  // PRE_START
  ASSERT_EQ(MainManager::gameState, GameState::PRE_START2);
  // 2 x 0.125 = 0.25 s for the wait, then 10 x 0.125 = 1.25 s for the start text.
  EXPECT_EQ(framesUntil(GameState::START), 2);
  EXPECT_EQ(fixture.PlaysOfSound(8), 1);
  EXPECT_EQ(framesUntil(GameState::INGAME), 10);
  MainManager::gameState = GameState::PRE_GOOD;
  fixture.Step(2);  // announced (the timed states are 1 s again), then stored
  ASSERT_EQ(MainManager::gameState, GameState::CLEAR);
  // 8 x 0.125 = 1 s, which shows that the longer state time set above no longer holds after the
  // announcement.
  EXPECT_EQ(framesUntil(GameState::NEXT_STAGE), 8);
}

TEST(MainManagerResult, AnnouncementDuringTripleSpeedResetsTimeScaleInTheSameFrame) {
  GameFixture fixture;
  fixture.Load("Stage4");
  fixture.RunFor(1.5);
  // Set after the start has been played, since the start's own reset would undo it.
  fixture.World().SetTimeScale(3.0f);
  fixture.Step();
  MainManager::gameState = GameState::PRE_CLEAR;
  fixture.Step();

  EXPECT_EQ(fixture.World().TimeScale(), 1.0f);
  // One step takes PRE_CLEAR to SAVE_STATE, with the three stars already held but not yet stored.
  EXPECT_EQ(MainManager::gameState, GameState::SAVE_STATE);
  EXPECT_EQ(Main(fixture).thisStageGetStar, 3);
  EXPECT_TRUE(IsShown(fixture, "Clear Text"));
  for (const char* hidden : {"Button Speed", "Button Retry", "Button Poor Next", "Edge Image"})
    EXPECT_FALSE(IsShown(fixture, hidden)) << hidden;
}

TEST(MainManagerStory, StageSevenClearedWithTwoStarsThenAgainWithOne) {
  // The preferences stored before the game starts: stage 7 is both the current and the furthest
  // one.
  GameFixture fixture({{game::prefs::kNowPlayingStage, 7}, {game::prefs::kMaxPlayingStage, 7}});
  fixture.Load("Stage7");
  // Cleared after loading, so that the list holds just what the result writes.
  fixture.Store().ClearEvents();

  PlayTo(fixture, GameState::PRE_GREAT);
  EXPECT_TRUE(IsShown(fixture, "Great Text"));
  fixture.Step();  // stores
  EXPECT_EQ(MainManager::gameState, GameState::CLEAR);
  EXPECT_EQ(Writes(fixture),
            (std::vector<std::pair<std::string, int>>{
                {"StageGetStar7", 2}, {"MaxPlayingStage", 8}, {"NowPlayingStage", 8}}));
  EXPECT_EQ(StageManager::stageGetStar[7], 2);

  // The prompt after a second; the panels make way for it.
  EXPECT_TRUE(IsShown(fixture, "Panel Stage Number"));
  // Longer than the 1 s the CLEAR state lasts, so the prompt is up afterwards.
  fixture.RunFor(1.1);
  EXPECT_EQ(MainManager::gameState, GameState::NEXT_STAGE);
  EXPECT_TRUE(IsShown(fixture, "Next Text"));
  for (const char* hidden : {"Panel Stage Number", "Enter People Count", "Star People"})
    EXPECT_FALSE(IsShown(fixture, hidden)) << hidden;

  Tap(fixture, kAwayFromControls);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage8");

  // Back to stage 7 from the select list, which makes it the current stage.
  StageManager::nowPlayingStage = 7;
  StageManager::WriteInt(fixture.Store(), game::prefs::kNowPlayingStage, 7);
  fixture.World().LoadScene("Stage7");
  fixture.Step();
  fixture.Store().ClearEvents();

  PlayTo(fixture, GameState::PRE_GOOD);
  fixture.Step();
  // One star does not beat the stored two, and the furthest stage is already 8, so neither is
  // written again. The current stage still moves from 7 to 8.
  EXPECT_EQ(Writes(fixture), (std::vector<std::pair<std::string, int>>{{"NowPlayingStage", 8}}));
  EXPECT_EQ(StageManager::stageGetStar[7], 2);
  EXPECT_EQ(StageManager::maxPlayingStage, 8);
}

TEST(MainManagerStory, FreshInstallNeverWritesTheFurthestStage) {
  GameFixture fixture;  // "MaxPlayingStage" absent: every stage open
  fixture.Load("Stage1");
  fixture.Store().ClearEvents();
  PlayTo(fixture, GameState::PRE_CLEAR);
  fixture.Step();
  // NowPlayingStage becomes 1 and not 2, because progress steps on from the current stage, which
  // no preference set here, and not from the scene's number. The furthest stage stays absent:
  // writing it would set a limit where there was none.
  EXPECT_EQ(Writes(fixture), (std::vector<std::pair<std::string, int>>{{"StageGetStar1", 3},
                                                                       {"NowPlayingStage", 1}}));
  EXPECT_FALSE(fixture.Store().HasKey(game::prefs::kMaxPlayingStage));
}

TEST(MainManagerStory, LastStageOpensTheEndingAndWritesNoProgress) {
  GameFixture fixture({{game::prefs::kNowPlayingStage, 79}, {game::prefs::kMaxPlayingStage, 79}});
  fixture.Load("Stage79");
  fixture.Store().ClearEvents();
  PlayTo(fixture, GameState::PRE_CLEAR);
  fixture.Step();
  // The stars are stored as usual, but there is no stage 80, so neither the current nor the
  // furthest stage moves on.
  EXPECT_EQ(Writes(fixture), (std::vector<std::pair<std::string, int>>{{"StageGetStar79", 3}}));
  EXPECT_TRUE(Main(fixture).isEndhing);
  EXPECT_EQ(StageManager::nowPlayingStage, 79);

  fixture.RunFor(1.1);
  Tap(fixture, kAwayFromControls);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "EndingScene");
}

TEST(MainManagerStory, ProgressFollowsTheCurrentStageNotTheSceneNumber) {
  // The stars belong to the scene's stage; the progress steps on from `nowPlayingStage`.
  // Two stars each time, so an equal best is left alone.
  struct Case {
    // `now` is stored as both the current and the furthest stage, so the two step on together;
    // `best` is the star count held before the run.
    int stage, now, best;
    std::vector<std::pair<std::string, int>> writes;
    const char* next;
  };
  // Scene 7 with current stage 3 stores stars for 7 but moves on to 3 + 1 = 4. Scene 79 with
  // current stage 10 goes to 11 and not to the ending. Scene 5 with current stage 79 does open the
  // ending, and writes nothing because its best is already 2.
  const Case cases[] = {
      {7, 3, 0, {{"StageGetStar7", 2}, {"MaxPlayingStage", 4}, {"NowPlayingStage", 4}}, "Stage4"},
      {79,
       10,
       1,
       {{"StageGetStar79", 2}, {"MaxPlayingStage", 11}, {"NowPlayingStage", 11}},
       "Stage11"},
      {5, 79, 2, {}, "EndingScene"},
  };
  for (const Case& c : cases) {
    const std::string scene = StageManager::StageSceneName(c.stage);
    SCOPED_TRACE(scene + " with the current stage " + std::to_string(c.now));
    GameFixture fixture({{game::prefs::kNowPlayingStage, c.now},
                         {game::prefs::kMaxPlayingStage, c.now},
                         {game::prefs::StageGetStarKey(c.stage), c.best}});
    fixture.Load(scene);
    fixture.Store().ClearEvents();
    PlayTo(fixture, GameState::PRE_GREAT);
    fixture.Step();
    EXPECT_EQ(Writes(fixture), c.writes);
    EXPECT_EQ(StageManager::stageGetStar[size_t(c.stage)], 2);
    fixture.RunFor(1.1);
    Tap(fixture, kAwayFromControls);
    EXPECT_EQ(fixture.World().ActiveSceneName(), c.next);
  }
}

TEST(MainManagerStory, ModelStageStoresNothingAndStillGoesOn) {
  GameFixture fixture({{game::prefs::kNowPlayingStage, 5}});
  fixture.Load("StageModel");
  fixture.Store().ClearEvents();
  PlayTo(fixture, GameState::PRE_GREAT);
  fixture.Step();
  EXPECT_TRUE(Writes(fixture).empty());
  EXPECT_EQ(MainManager::gameState, GameState::CLEAR);
  fixture.RunFor(1.1);
  Tap(fixture, kAwayFromControls);
  // The current stage itself and not the one after it, since nothing moved the progress on.
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage5");
}

TEST(MainManagerNextStage, TapOnAControlDoesNothingTapElsewhereLoadsOnce) {
  GameFixture fixture({{game::prefs::kNowPlayingStage, 2}});
  fixture.Load("Stage2");
  // A button in the middle of the screen, as the stage's controls are.
  engine::GameObject* canvas = fixture.World().Find("Canvas");
  engine::GameObject* button = fixture.World().CreateObject("Test Button", canvas);
  button->AddComponent<engine::ui::RectTransform>()->SetSize(300.0f, 300.0f);
  button->AddComponent<engine::ui::Image>();
  button->AddComponent<engine::ui::Button>();

  PlayTo(fixture, GameState::PRE_GOOD);
  fixture.RunFor(1.2);
  ASSERT_EQ(MainManager::gameState, GameState::NEXT_STAGE);
  // Counts loads as well as names, because loading the same scene again would leave the name
  // unchanged.
  const uint64_t loads = fixture.World().SceneLoadCount();

  Tap(fixture, kScreenCentre);
  // The extra frames give a load that comes late the time to show.
  fixture.Step(5);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage2");
  EXPECT_EQ(MainManager::gameState, GameState::NEXT_STAGE);

  // A finger over the control is no tap either; one elsewhere is.
  fixture.Script().TouchTap(fixture.NextInputFrame(), 0, kScreenCentre);
  fixture.Step(3);
  EXPECT_EQ(fixture.World().SceneLoadCount(), loads);

  fixture.Script().TouchTap(fixture.NextInputFrame(), 1, kAwayFromControls);
  fixture.Step(3);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage3");
  // Exactly one more, although frames went on running after the tap.
  EXPECT_EQ(fixture.World().SceneLoadCount(), loads + 1);
}

}  // namespace
