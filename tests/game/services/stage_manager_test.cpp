/*
 * Tests the component that loads preferences into static fields, applies the graphics level to the
 * device and derives the canvas and camera sizes from the screen. Most tests give a fixture its
 * stored values and screen size, register a scene holding just this component, load it, and
 * compare the static fields with the events recorded by the memory store and the requests recorded
 * by the device. Stored values and screen size must be in place before the load, because that is
 * when they are read. The last tests feed it out-of-range values and an unreadable store file.
 */
#include "game/services/stage_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/store/sqlite_store.h"
#include "game/services/preference_keys.h"
#include "game/stageplay/main_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::device::DeviceRequest;
using engine::store::MemoryStore;
using game::StageManager;
using testing_support::GameFixture;

constexpr const char* kStoreScene = "Store Only";

// A scene that holds nothing but the store, so each story sees the store's own doing.
void AddStoreScene(GameFixture& fixture) {
  // Registering only describes the scene; the component is created when the scene is loaded, so
  // this has to come before Load.
  fixture.World().RegisterScene(kStoreScene, [](engine::World& world) {
    world.CreateObject("Stage Manager")->AddComponent<StageManager>();
  });
}

// The two events one saved integer leaves behind: the write, then a flush, which carries no key or
// value.
std::vector<MemoryStore::Event> WriteBack(const std::string& key, int value) {
  return {{MemoryStore::Kind::SET_INT, key, value}, {MemoryStore::Kind::FLUSH, "", 0}};
}

TEST(StageManagerFirstStart, WritesEveryDefaultInOrderEachWithItsFlushInOneBatch) {
  for (bool japanese : {true, false}) {
    SCOPED_TRACE(japanese ? "Japanese device" : "other device");
    GameFixture fixture({}, 1920, 1080, japanese);
    AddStoreScene(fixture);
    fixture.Load(kStoreScene);

    const int language = japanese ? 0 : 1;
    // Each write is flushed, and the store makes them durable together at the batch's end.
    std::vector<MemoryStore::Event> expected = {{MemoryStore::Kind::BEGIN_BATCH, "", 0}};
    auto now = WriteBack(game::prefs::kNowPlayingStage, 0);
    expected.insert(expected.end(), now.begin(), now.end());
    // Each of the 80 stages adds a write and a flush. With the current stage, seven settings and
    // the batch's two ends, the full list is 1 + 2 + 160 + 14 + 1 = 178 events.
    for (int n = 0; n < 80; ++n) {
      auto star = WriteBack(game::prefs::StageGetStarKey(n), 0);
      expected.insert(expected.end(), star.begin(), star.end());
    }
    for (auto [key, value] :
         std::vector<std::pair<std::string, int>>{{game::prefs::kLocalizeLanguage, language},
                                                  {game::prefs::kGraphicsSetting, 0},
                                                  {game::prefs::kBGMEnable, 0},
                                                  {game::prefs::kSEEnable, 0},
                                                  {game::prefs::kStageImageEnable, 0},
                                                  {game::prefs::kEdgeEnable, 0},
                                                  {game::prefs::kColorSymbolEnable, 0}}) {
      auto write = WriteBack(key, value);
      expected.insert(expected.end(), write.begin(), write.end());
    }
    expected.push_back({MemoryStore::Kind::END_BATCH, "", 0});
    EXPECT_EQ(fixture.Store().Events(), expected);
    // After the batch has ended nothing is left that was written but not made durable.
    EXPECT_EQ(fixture.Store().FlushedValues(), fixture.Store().Values());
    // The highest stage is the exception among the defaults: its field reads 80 while its key
    // stays absent from the store.
    EXPECT_FALSE(fixture.Store().HasKey(game::prefs::kMaxPlayingStage));
    EXPECT_EQ(StageManager::maxPlayingStage, 80);
    EXPECT_EQ(StageManager::localizeLanguage, language);
    EXPECT_EQ(StageManager::nowPlayingStage, 0);
    EXPECT_EQ(StageManager::stageGetStar, std::vector<int>(80, 0));
    EXPECT_EQ(StageManager::instance.Get(),
              fixture.World().Find("Stage Manager")->GetComponent<StageManager>());
  }
}

TEST(StageManagerFirstStart, StoredValuesAreReadAndNotWrittenAgain) {
  std::map<std::string, int> stored = {
      {game::prefs::kNowPlayingStage, 12}, {game::prefs::kLocalizeLanguage, 0},
      {game::prefs::kGraphicsSetting, 2},  {game::prefs::kBGMEnable, 1},
      {game::prefs::kSEEnable, 4},         {game::prefs::kStageImageEnable, 1},
      {game::prefs::kEdgeEnable, 1},       {game::prefs::kColorSymbolEnable, 1}};
  // Star counts run 0, 1, 2, 3 and repeat, so stage 7 has 3 and stage 10 has 2, as checked below.
  // A shifted index would give another count.
  for (int n = 0; n < 80; ++n) stored[game::prefs::StageGetStarKey(n)] = n % 4;
  GameFixture fixture(stored);  // not a Japanese device: the stored language wins
  AddStoreScene(fixture);
  fixture.Load(kStoreScene);

  // Not even the highest stage, which is missing from these values, causes a write.
  EXPECT_EQ(fixture.Store().SetCount(), 0);
  EXPECT_EQ(StageManager::nowPlayingStage, 12);
  EXPECT_EQ(StageManager::localizeLanguage, 0);
  EXPECT_EQ(StageManager::graphicsSetting, 2);
  EXPECT_EQ(StageManager::BGMEnable, 1);
  EXPECT_EQ(StageManager::SEEnable, 4);
  EXPECT_EQ(StageManager::stageImageEnable, 1);
  EXPECT_EQ(StageManager::edgeEnable, 1);
  EXPECT_EQ(StageManager::colorSymbolEnable, 1);
  EXPECT_EQ(StageManager::stageGetStar[7], 3);
  EXPECT_EQ(StageManager::stageGetStar[10], 2);
}

TEST(StageManagerFirstStart, MaxPlayingStageAbsentStoredMinusOneOrStored) {
  // `stored` is empty when the key is absent, and `written` tells whether loading must save the
  // value. Absent gives 80 unsaved, -1 becomes 0 and is saved, and 12 is taken as it is.
  struct Case {
    std::optional<int> stored;
    int expected;
    bool written;
  };
  for (const Case& c : {Case{std::nullopt, 80, false}, Case{-1, 0, true}, Case{12, 12, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    std::map<std::string, int> stored;
    if (c.stored) stored[game::prefs::kMaxPlayingStage] = *c.stored;
    GameFixture fixture(stored);
    AddStoreScene(fixture);
    fixture.Load(kStoreScene);

    EXPECT_EQ(StageManager::maxPlayingStage, c.expected);
    int writes = 0;
    for (const auto& e : fixture.Store().Events())
      if (e.kind == MemoryStore::Kind::SET_INT && e.key == game::prefs::kMaxPlayingStage) {
        ++writes;
        EXPECT_EQ(e.value, c.expected);
      }
    EXPECT_EQ(writes, c.written ? 1 : 0);
    // Reading the default of 80 must not create the key, or the next start would find a stored
    // value instead of none.
    EXPECT_EQ(fixture.Store().HasKey(game::prefs::kMaxPlayingStage), c.stored.has_value());
    EXPECT_TRUE(fixture.Store().EveryWriteFlushed());
  }
}

TEST(StageManagerGraphics, LevelTableQualityResolutionAndFrameRate) {
  // `quality` is empty when the level has no quality of its own, in which case no such request is
  // expected.
  struct Case {
    int width, height, level;
    std::optional<int> quality;
    int requestWidth, requestHeight, rate;
  };
  // Levels 0, 1 and 2 ask for quality 4, 3 and 2. Level 0 limits the height to 540, the other two
  // to 450, and level 2 also halves the frame rate to 30. The width follows the screen's shape:
  // 2340 x 450 / 1080 = 975. A screen already lower than the limit, such as 800x480, keeps its
  // size, and the unknown level 5 gets the size and rate of level 0.
  const Case cases[] = {
      {1920, 1080, 0, 4, 960, 540, 60},
      {1920, 1080, 2, 2, 800, 450, 30},
      {2340, 1080, 1, 3, 975, 450, 60},
      {800, 480, 0, 4, 800, 480, 60},
      {1920, 1080, 5, std::nullopt, 960, 540, 60},
      // Truncated, never rounded: 1168.6 pixels wide becomes 1168.
      {2532, 1170, 0, 4, 1168, 540, 60},
      // In single precision (540 / 1242) x 2208 is 959.99994, where the exact product is 960.
      {2208, 1242, 0, 4, 959, 540, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " level " +
                 std::to_string(c.level));
    GameFixture fixture({{game::prefs::kGraphicsSetting, c.level}}, c.width, c.height);
    AddStoreScene(fixture);
    fixture.Load(kStoreScene);

    std::vector<DeviceRequest> expected;
    if (c.quality) expected.push_back(DeviceRequest::QualityLevel(*c.quality));
    expected.push_back(DeviceRequest::Resolution(c.requestWidth, c.requestHeight, c.rate));
    expected.push_back(DeviceRequest::VSyncCount(0));
    expected.push_back(DeviceRequest::TargetFrameRate(c.rate));
    // The whole list is compared, so the order of the requests counts and an extra one fails.
    EXPECT_EQ(fixture.Device().Requests(), expected);
    // The full screen size is remembered, not the reduced one that was requested.
    EXPECT_EQ(StageManager::screenResolutionMaster, (std::array<int, 2>{c.width, c.height}));
    if (!c.quality) {
      EXPECT_EQ(fixture.Device().QualityLevel(), engine::device::Device::kDefaultQualityLevel);
    }
  }
}

TEST(StageManagerLayout, CanvasHeightAndCameraHalfHeightFromTheAspect) {
  // From 1.7777 upward the results stay at 720 and 4.5. Narrower screens grow in height to keep
  // the width: for 1024x768, 1280 / 1024 x 768 = 960 and 16 / 1024 x 768 x 0.5 = 6.
  struct Case {
    int width, height;
    float canvasHeight, angleOfView;
  };
  // Single precision, left to right, lands one step off the round figure on some screens:
  // (16 / 1920) x 1200 x 0.5 and (1280 / 2224) x 1668 differ from multiplying first.
  const float justAboveFive = std::nextafter(5.0f, 6.0f);
  // The next float above 960. The comparisons below are exact, so a plain 960 would fail for
  // 2224x1668.
  const float justAbove960 = std::nextafter(960.0f, 961.0f);
  for (const Case& c :
       {Case{1920, 1080, 720.0f, 4.5f}, Case{1024, 768, 960.0f, 6.0f},
        Case{1280, 800, 800.0f, 5.0f}, Case{2340, 1080, 720.0f, 4.5f},
        Case{1920, 1200, 800.0f, justAboveFive}, Case{2224, 1668, justAbove960, 6.0f},
        // Exactly the 1.7777 aspect counts as wide.
        Case{17777, 10000, 720.0f, 4.5f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GameFixture fixture({}, c.width, c.height);
    AddStoreScene(fixture);
    fixture.Load(kStoreScene);
    // Exact: these are the single-precision results other pieces lay themselves out by.
    EXPECT_EQ(StageManager::canvasHeight, c.canvasHeight);
    EXPECT_EQ(StageManager::angleOfView, c.angleOfView);
  }
}

TEST(StageManagerLaterScene, SecondStoreLeavesSettingsAndProgressAsTheyWere) {
  GameFixture fixture({{game::prefs::kNowPlayingStage, 3}});
  AddStoreScene(fixture);
  fixture.Load(kStoreScene);
  auto* first = StageManager::instance.Get();
  ASSERT_NE(first, nullptr);

  // Changes made during the run, each written at once as the game's components do.
  StageManager::graphicsSetting = 1;
  StageManager::WriteInt(fixture.Store(), game::prefs::kGraphicsSetting, 1);
  StageManager::stageGetStar[2] = 3;
  StageManager::WriteInt(fixture.Store(), game::prefs::StageGetStarKey(2), 3);
  // Set to something other than 0 so that the reset by the later scene can be seen.
  StageManager::selectHorizontalNormalizedPosition = 0.6f;
  // Clearing both records means that what is counted below comes from the later scene alone.
  fixture.Store().ClearEvents();
  fixture.Device().ClearRequests();

  fixture.World().LoadScene(kStoreScene);  // a later scene with its own store
  fixture.Step(2);

  EXPECT_EQ(StageManager::instance.Get(), first);
  // The one object left is the first store's, which outlived the change of scene.
  EXPECT_EQ(fixture.World().ObjectCount(), 1u);  // the second copy removed itself
  EXPECT_EQ(fixture.Store().SetCount(), 0);
  EXPECT_EQ(StageManager::nowPlayingStage, 3);
  EXPECT_EQ(StageManager::graphicsSetting, 1);
  EXPECT_EQ(StageManager::stageGetStar[2], 3);
  // Unlike the settings and progress above, the scroll position does go back to 0 with the later
  // scene.
  EXPECT_EQ(StageManager::selectHorizontalNormalizedPosition, 0.0f);
  // The level is applied again, now at level 1.
  EXPECT_EQ(fixture.Device().LastResolutionRequest(),
            (engine::device::ResolutionRequest{800, 450, 60}));
}

// The title and the stage select open a stage through the white flash; the command line
// opens its first stage the same way, before any store has read the preferences.
TEST(StageManagerOpenStage, TheOpenedStageBecomesTheCurrentOneStoredAtOnce) {
  GameFixture fixture({{game::prefs::kNowPlayingStage, 2}});
  ASSERT_TRUE(StageManager::OpenStage(fixture.World(), 5));
  // OpenStage asks for the scene; the test steps a frame before it expects that scene to be
  // active.
  fixture.Step();
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage5");
  EXPECT_EQ(StageManager::nowPlayingStage, 5);
  EXPECT_EQ(fixture.Store().GetInt(game::prefs::kNowPlayingStage), 5);

  // With the store running, from a stage to another.
  fixture.Store().ClearEvents();
  ASSERT_TRUE(StageManager::OpenStage(fixture.World(), 7));
  fixture.Step();
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage7");
  EXPECT_EQ(StageManager::nowPlayingStage, 7);
  // One write and one flush, with no batch around them: the opened stage's own start saves nothing
  // more.
  EXPECT_EQ(fixture.Store().Events(), WriteBack(game::prefs::kNowPlayingStage, 7));
}

TEST(StageManagerOpenStage, ANumberThatIsNoStageOpensNothing) {
  GameFixture fixture({{game::prefs::kNowPlayingStage, 2}});
  // The numbers just outside both ends: -1 and kStageCount, which is one past the last stage.
  for (int number : {-1, game::kStageCount}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(StageManager::OpenStage(fixture.World(), number));
    EXPECT_EQ(fixture.Store().GetInt(game::prefs::kNowPlayingStage), 2);
    EXPECT_EQ(fixture.World().ActiveSceneName(), "");
  }
}

TEST(StageManagerDamagedStore, OutOfRangeCurrentStageCountsAsMissing) {
  // Stages run from 0 to 79, so 80 is the first number too high.
  for (int stored : {80, 500, -7}) {
    SCOPED_TRACE(stored);
    GameFixture fixture({{game::prefs::kNowPlayingStage, stored}});
    AddStoreScene(fixture);
    fixture.Load(kStoreScene);
    EXPECT_EQ(StageManager::nowPlayingStage, 0);
    // The replacement is saved and flushed as well, so the bad number is gone from the store at
    // the next start.
    EXPECT_EQ(fixture.Store().FlushedValues().at(game::prefs::kNowPlayingStage), 0);
  }
}

TEST(StageManagerDamagedStore, StarCountsStayAsStoredButAreClampedWhenRead) {
  GameFixture fixture(
      {{game::prefs::StageGetStarKey(4), 9}, {game::prefs::StageGetStarKey(5), -3}});
  AddStoreScene(fixture);
  fixture.Load(kStoreScene);
  EXPECT_EQ(StageManager::stageGetStar[4], 9);
  EXPECT_EQ(StageManager::stageGetStar[5], -3);
  // Reading through StageStar limits the count to 0 to 3, so 9 gives 3 and -3 gives 0, while the
  // raw fields above keep what was stored. A number outside the stages gives 0 instead of reading
  // past the list.
  EXPECT_EQ(StageManager::StageStar(4), 3);
  EXPECT_EQ(StageManager::StageStar(5), 0);
  EXPECT_EQ(StageManager::StageStar(-1), 0);
  EXPECT_EQ(StageManager::StageStar(80), 0);
}

TEST(StageManagerDamagedStore, GarbageStoreFileStartsTheGame) {
  // The process id in the name keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("chroma-damaged-store-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "prefs.sqlite";
  {
    // The inner scope closes the stream, so all the bytes are in the file before the store opens
    // it.
    std::ofstream out(file, std::ios::binary);
    // A fixed pattern instead of random bytes, so every run meets the same file: it begins 7, 138,
    // 13.
    for (int i = 0; i < 4096; ++i) out.put(char((i * 131 + 7) & 0xff));
  }
  {
    // This scope ends the store and the fixture before the directory is deleted, so the file is no
    // longer in use by then.
    GameFixture fixture;
    engine::store::SqliteStore store(file, fixture.World().GetLog());
    // The SQLite store has to be provided before Load, because the scene reads its preferences
    // while loading.
    fixture.World().Provide<engine::store::PreferenceStore>(&store);
    fixture.Load("Stage1");
    fixture.Step(3);
    EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage1");
    EXPECT_EQ(game::MainManager::gameState, game::GameState::PRE_START2);
    // The fallback of -1 tells a stored 0 from a missing key: getting 0 means that the default was
    // really written to the new store.
    EXPECT_EQ(store.GetInt(game::prefs::kNowPlayingStage, -1), 0);
    EXPECT_FALSE(store.DamagedCopy().empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
