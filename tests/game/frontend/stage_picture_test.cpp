/*
 * Checks how a stage record becomes a small picture and how that picture is kept on disk between
 * runs. The first tests draw a hand-built record and sample single pixels at world positions, then
 * change one field at a time to see the key change with it. The cache is tested alone with good,
 * missing, wrongly sized and damaged files. Last, a fixture starts the game several times over one
 * stage file and one cache folder, so what an earlier run stored decides whether a later one reads
 * or draws.
 */
#include "game/frontend/stage_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/colorlayers/color_model.h"
#include "game/frontend/button_each_stage.h"
#include "game/frontend/select_list_navigator.h"
#include "game/frontend/stage_picture_cache.h"
#include "game/frontend/stage_pictures.h"
#include "game/scenes/select_scene.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "tests/game/frontend/front_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::StagePictureSize;
using game::stagefile::StageData;
using game::stagefile::StageObject;

// A stage like the first of the game: a floor, a red wall, the entrance left, the goal right,
// on white.
StageData FirstStage() {
  StageData s;
  s.enterTimeInterval = 2.0f;
  s.enterPeopleMax = 1;
  s.enterPeopleColor = {4};
  s.stageStarPeople = {1, 1, 1};
  s.entrancePosition = {-4.2f, -0.8f, 0.0f};
  s.goalPosition = {4.6f, -1.0f, 0.0f};
  s.InitBGColor = 9;
  // Positions are centres and scales are full sizes. The wall covers x 0.84 ± 0.24, so 0.60 to
  // 1.08, and y -1.5 to 1.5. The floor covers x -5.4 to 5.8 and y -2.5 to -1.5. The sample points
  // in the tests depend on these spans.
  s.stageObject = {
      StageObject{"Cube", "Untagged", true, {0.2f, -2.0f, 0.0f}, {0, 0, 0}, {11.2f, 1.0f, 1.0f}},
      StageObject{"Cube", "Red", true, {0.84f, 0.0f, 0.0f}, {0, 0, 0}, {0.48f, 3.0f, 1.0f}},
  };
  // Kept equal to the length of the list, here 2. The key test breaks this on purpose.
  s.StageDataCount = int(s.stageObject.size());
  return s;
}

// Maps a world point to its pixel, with the world's origin at the middle of the picture. With a
// half width of 8 and an image 160 wide the scale is 10, so world x -7.5 falls in column 5. Rows
// count downwards while world y goes up, hence the subtraction. One scale serves both axes, so the
// image must have the view's proportions, and the point must lie inside the view because nothing
// is clamped.
glm::vec3 PixelAtWorld(const engine::render::RgbaImage& inputImage, glm::vec2 inputWorld) {
  const float scale = float(inputImage.width) / (2.0f * StagePictureSize::kViewHalfWidth);
  const int x = int((inputWorld.x + StagePictureSize::kViewHalfWidth) * scale);
  const int y = int((StagePictureSize::kViewHalfHeight - inputWorld.y) * scale);
  const uint8_t* p = &inputImage.pixels[(size_t(y) * size_t(inputImage.width) + size_t(x)) * 4];
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// Compares channel by channel, so one channel out of tolerance is enough to fail. The default of
// 0.02 allows about 5 steps of 255.
bool Near(glm::vec3 inputA, glm::vec3 inputB, float inputTolerance = 0.02f) {
  return glm::all(glm::lessThan(glm::abs(inputA - inputB), glm::vec3(inputTolerance)));
}

TEST(StagePicture, DrawsTheBlocksEntranceAndGoalOverTheFirstBackground) {
  StageData stage = FirstStage();
  const engine::render::RgbaImage picture = game::DrawStagePicture(stage);
  ASSERT_EQ(picture.width, StagePictureSize::kWidth);
  ASSERT_EQ(picture.height, StagePictureSize::kHeight);
  // This corner is clear of the floor, the wall, the entrance and the goal, so only background can
  // show here.
  EXPECT_TRUE(Near(PixelAtWorld(picture, {-7.5f, 4.0f}), glm::vec3(game::ColorValue(9))))
      << "the background is the first background colour";
  EXPECT_TRUE(Near(PixelAtWorld(picture, {0.84f, 0.5f}), glm::vec3(game::ColorValue(1))))
      << "the red wall";
  EXPECT_TRUE(Near(PixelAtWorld(picture, {-2.0f, -2.0f}), {0.55f, 0.56f, 0.6f}))
      << "the untagged floor in stone grey";
  // A length under 0.2 keeps all three channels dark at once.
  EXPECT_LT(glm::length(PixelAtWorld(picture, {-4.2f, -0.75f})), 0.2f) << "the dark doorway";
  const glm::vec3 goal = PixelAtWorld(picture, {4.6f, -1.0f});
  // High red alone would also match the white background; the low blue is what tells gold from
  // white.
  EXPECT_GT(goal.r, 0.9f);
  EXPECT_LT(goal.b, 0.3f) << "the goal in gold";

  // With a red first background the wall is hidden at the start: only faintly there.
  stage.InitBGColor = 1;
  const engine::render::RgbaImage red = game::DrawStagePicture(stage);
  const glm::vec3 background = glm::vec3(game::ColorValue(1));
  const glm::vec3 wall = PixelAtWorld(red, {0.84f, 0.5f});
  // The wide tolerance leaves room for a faint trace of the wall, where the exact match used above
  // would demand that it vanish.
  EXPECT_TRUE(Near(wall, background, 0.15f));
}

TEST(StagePicture, TheKeyFollowsEveryChangeOfTheRecordAndOfTheSize) {
  const StageData stage = FirstStage();
  const std::string key = game::StagePictureKey(stage);
  EXPECT_EQ(key.size(), 16u);
  // The record is built afresh, so the key has to come from its contents and not from the object's
  // address.
  EXPECT_EQ(game::StagePictureKey(FirstStage()), key) << "the same record, the same name";
  StageData moved = stage;
  moved.stageObject[1].position.x += 0.5f;
  StageData recoloured = stage;
  recoloured.stageObject[1].tagName = "Blue";
  StageData background = stage;
  background.InitBGColor = 3;
  // Each copy differs from the original in one field: a position, a tag or the first background. A
  // key that missed one of them would let an outdated picture be reused.
  for (const StageData* other : {&moved, &recoloured, &background})
    EXPECT_NE(game::StagePictureKey(*other), key);
  // The size is part of the key, so pictures of one stage in two sizes do not replace each other.
  EXPECT_NE(game::StagePictureKey(stage, 160, 90), key);
  StageData damaged = stage;
  // The count now says 7 while the list holds 2 objects, so the key must not trust it as a length
  // to read.
  damaged.StageDataCount = 7;  // the exporter would not write it; the key still works
  EXPECT_NE(game::StagePictureKey(damaged), key);
  EXPECT_FALSE(game::HasStageRecord(StageData{}));
  EXPECT_TRUE(game::HasStageRecord(stage));
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& inputName)
      : path_(fs::path(testing::TempDir()) / ("chromawalk-" + inputName)) {
    // Clears what a run that ended before its destructor may have left, since old pictures would
    // upset the counts.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

TEST(StagePictureCache, KeepsAPictureWholeAndRefusesWhatDoesNotFit) {
  TempFolder folder("picture-cache");
  // The subfolder does not exist yet; the first successful store has to create it.
  const game::StagePictureCache cache(folder.Path() / "pictures");
  const engine::render::RgbaImage picture = game::DrawStagePicture(FirstStage());
  engine::render::RgbaImage read;
  EXPECT_FALSE(cache.Load("abc", picture.width, picture.height, read)) << "nothing kept yet";
  std::string error;
  ASSERT_TRUE(cache.Store("abc", picture, error)) << error;
  ASSERT_TRUE(cache.Load("abc", picture.width, picture.height, read));
  EXPECT_EQ(read.pixels, picture.pixels);
  EXPECT_FALSE(cache.Load("abc", 160, 90, read)) << "a picture of another size is no picture";

  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the load below.
  std::ofstream(cache.FileFor("broken"), std::ios::binary) << "not a picture";
  EXPECT_FALSE(cache.Load("broken", picture.width, picture.height, read));

  // The parent of this folder becomes a plain file on the next line, so the folder cannot be
  // created and the store must fail with a message.
  const game::StagePictureCache blocked(folder.Path() / "file" / "pictures");
  std::ofstream(folder.Path() / "file") << "a file where the folder would be";
  EXPECT_FALSE(blocked.Store("abc", picture, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(game::StagePictureCache().Enabled());
}

// The stage list's pictures over runs of the game: a stage file of three stages, and the
// pictures kept in a folder between the runs.
class PictureRuns : public testing::Test {
 protected:
  // The folder must exist before the stage file is written into it. It is made in the initialiser
  // list, ahead of this body.
  PictureRuns() : folder_("picture-runs") {
    stageFile_ = folder_.Path() / "stages.csv";
    WriteStages(0.84f);
  }

  // Rewrites the whole file, but only stage 2's wall follows the argument. Stages 1 and 3 keep
  // theirs at 1.84 and 3.84, so their records stay the same between calls and all three stages
  // differ from one another.
  void WriteStages(float inputWallX) {
    std::ofstream out(stageFile_);
    out << "TotalStage,3\n";
    for (int n = 1; n <= 3; ++n) {
      out << "StageNumber," << n << "\nEnterTimeInterval,2\nEnterPeopleMax,1\n"
          << "EnterPeopleColor,4\nStageStarPeople,1,1,1\nEntrancePosition,-4.2,-0.8,0\n"
          << "GoalPosition,4.6,-1,0\nInitBGColor,9\nStageDataCount,2\n"
          << "Cube,Untagged,True,0.2,-2,0,0,0,0,11.2,1,1\n"
          << "Cube,Red,True," << (n == 2 ? inputWallX : 0.84f + float(n))
          << ",0,0,0,0,0,0.48,3,1\n";
    }
  }

  struct Counts {
    int drawn = 0;
    int read = 0;
    std::string secondKey;           // what stage 2's picture is kept under
    bool fourthShowsNumber = false;  // stage 4, which the file leaves out
  };

  // One start of the game that opens the list and waits for every picture.
  Counts Run() {
    // A new game for each call, so nothing but the files on disk should carry pictures from one
    // run to the next. The paths are set before the scene opens.
    front_test::FrontGame game;
    game::SetStageFilePath(stageFile_.string());
    game::SetStagePictureCacheFolder(folder_.Path() / "cache");
    game.Open("SelectScene");
    auto* pictures = game.World().Find("Stage Pictures")->GetComponent<game::StagePictures>();
    // Gives up after 20 frames without failing here; pictures still missing then show up as wrong
    // counts in the test.
    for (int frame = 0; frame < 20 && !pictures->IsDone(); ++frame) game.Step();
    // Waits for the pictures to reach the disk, so that the file count and the next run see all of
    // them.
    pictures->FinishWriting();
    Counts counts;
    counts.drawn = pictures->picturesDrawn;
    counts.read = pictures->picturesRead;
    counts.secondKey = game::StagePictureKey(*pictures->RecordOf(2));
    auto* list =
        game.World().Find("Select List Navigator")->GetComponent<game::SelectListNavigator>();
    const game::ButtonEachStage& fourth = *list->_Buttons[4];
    // All three must hold: the number is visible, the image is hidden, and the button does not
    // believe it has a picture.
    counts.fourthShowsNumber =
        fourth._StageLabel->Enabled() && !fourth._ImageStage->Enabled() && !fourth.hasPicture;
    return counts;
  }

  // Needs an earlier Run, because iterating over a folder that does not exist throws.
  size_t CachedFiles() const {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder_.Path() / "cache")) {
      files += entry.path().extension() == ".png";
    }
    return files;
  }

  TempFolder folder_;
  fs::path stageFile_;
};

TEST_F(PictureRuns, ASecondStartReadsThePicturesAndAnEditedStageGetsANewOne) {
  const Counts first = Run();
  EXPECT_EQ(first.drawn, 3);
  EXPECT_EQ(first.read, 0);
  EXPECT_EQ(CachedFiles(), 3u);
  EXPECT_TRUE(first.fourthShowsNumber) << "a stage the file leaves out shows its number";

  const Counts second = Run();
  EXPECT_EQ(second.drawn, 0) << "a second start draws nothing";
  EXPECT_EQ(second.read, 3);

  WriteStages(-2.5f);  // stage 2's wall moves
  const Counts third = Run();
  EXPECT_EQ(third.drawn, 1) << "only the edited stage is drawn again";
  EXPECT_EQ(third.read, 2);
  // Three from the first run plus the new one: the old picture of stage 2 stays under its old key,
  // which is why it can still be loaded below.
  EXPECT_EQ(CachedFiles(), 4u);
  ASSERT_NE(third.secondKey, first.secondKey);
  // The edited stage's new picture shows its wall where it went.
  const game::StagePictureCache cache(folder_.Path() / "cache");
  engine::render::RgbaImage before, after;
  ASSERT_TRUE(
      cache.Load(first.secondKey, StagePictureSize::kWidth, StagePictureSize::kHeight, before));
  ASSERT_TRUE(
      cache.Load(third.secondKey, StagePictureSize::kWidth, StagePictureSize::kHeight, after));
  const glm::vec3 red = glm::vec3(game::ColorValue(1));
  EXPECT_TRUE(Near(PixelAtWorld(before, {0.84f, 0.5f}), red));
  // The old place must have lost its red as well, otherwise a wall drawn in both places would
  // pass.
  EXPECT_FALSE(Near(PixelAtWorld(after, {0.84f, 0.5f}), red));
  EXPECT_TRUE(Near(PixelAtWorld(after, {-2.5f, 0.5f}), red));
}

}  // namespace
