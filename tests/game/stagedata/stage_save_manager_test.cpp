/*
 * Exports small designed stages with the stage saver and checks the files it writes. Open builds a
 * scene with the objects the saver looks up by name, lets a test alter it before it starts, and
 * points the saver at a scratch folder; the test then calls DoSave. ReadBack parses the result
 * with stagefile::ReadStageFile to check values, while ReadBytes gives the raw bytes where
 * spelling or encoding counts. The refusal tests expect DoSave to return false, give a reason and
 * leave the folder as it was.
 */
#include "game/stagedata/stage_save_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/stagedata/stage_file.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing_support::GameFixture;

// Binary mode keeps line ends and Shift_JIS bytes exactly as they were written. A file that is not
// there gives an empty string.
std::string ReadBytes(const std::filesystem::path& inputFile) {
  std::ifstream in(inputFile, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The scene of a designed stage: entrance, goal, controller and "Stage Data" with elements.
struct SaveScene {
  Entrance* entrance = nullptr;
  Goal* goal = nullptr;
  ColorCircleControllerNoInst* controller = nullptr;
  engine::GameObject* stageData = nullptr;
  StageSaveManager* saver = nullptr;

  // Adds a child to "Stage Data", which must exist by then. The exported rows follow the order of
  // these calls, and the returned object lets a test set a scale, an angle or a body in the same
  // statement.
  engine::GameObject* Element(const std::string& inputName, const std::string& inputTag,
                              glm::vec3 inputPosition) {
    engine::GameObject* element = stageData->GetWorld().CreateObject(inputName, stageData);
    element->SetTag(inputTag);
    element->GetTransform().SetPosition(inputPosition);
    return element;
  }
};

class StageSaveManagerTest : public ::testing::Test {
 protected:
  // Clears what an earlier run may have left, because the refusal test counts the files in this
  // folder.
  StageSaveManagerTest() {
    directory_ = testing_support::ScratchFolderPath("chromawalk_export");
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  ~StageSaveManagerTest() override { std::filesystem::remove_all(directory_); }

  // Builds the scene under `inputSceneName`, lets `inputChange` alter it, and starts it.
  SaveScene Open(const std::string& inputSceneName,
                 const std::function<void(SaveScene&)>& inputChange = {}) {
    SaveScene scene;
    fixture_.World().RegisterScene(inputSceneName, [&](engine::World& w) {
      scene.entrance = w.CreateObject("Entrance")->AddComponent<Entrance>();
      scene.entrance->enterTimeInterval = 1.5f;
      scene.entrance->enterPeopleMax = 3;
      // Four colours for three walkers: the export has to stop at enterPeopleMax and write 4, 1,
      // 4.
      scene.entrance->enterPeopleColor = {4, 1, 4, 6};
      scene.entrance->stageStarPeople = {1, 2, 3};
      scene.entrance->Object().GetTransform().SetPosition({-6.0f, 2.5f, 0.0f});
      scene.goal = w.CreateObject("Goal")->AddComponent<Goal>();
      scene.goal->Object().GetTransform().SetPosition({6.0f, -1.25f, 0.0f});
      scene.controller =
          w.CreateObject("Color Circle Controller")->AddComponent<ColorCircleControllerNoInst>();
      scene.controller->InitBGColor = 7;
      scene.stageData = w.CreateObject("Stage Data");
      scene.saver = w.CreateObject("Stage Save Manager")->AddComponent<StageSaveManager>();
      scene.saver->saveDirectory = directory_;
      // Runs once the pointers above are filled in and before the scene starts, so a change can
      // rename, add or empty what the saver will look at.
      if (inputChange) inputChange(scene);
    });
    fixture_.Load(inputSceneName);
    fixture_.Step();
    return scene;
  }

  // The exported block read back as the loader would, behind a "TotalStage" line.
  stagefile::StageData ReadBack(const std::filesystem::path& inputFile, int inputStage) {
    // An exported file is one stage's block without a total, so the reader needs that line put in
    // front. For stage 12 the text begins with "TotalStage,12" and the block is found at index 11,
    // with no records for the stages before it.
    const std::string text =
        "TotalStage," + std::to_string(inputStage) + "\n" + ReadBytes(inputFile);
    const stagefile::StageReadResult result = stagefile::ReadStageFile(text);
    // The error is followed only when the check fails, as gtest evaluates the streamed part just
    // then. After a failure the caller gets default data, so its own checks still run and report.
    EXPECT_TRUE(result.Ok()) << result.error->ToString();
    return result.Ok() ? result.file.stageData.at(size_t(inputStage - 1)) : stagefile::StageData{};
  }

  GameFixture fixture_;
  std::filesystem::path directory_;
};

TEST_F(StageSaveManagerTest, AnElementAndTwoDuplicatesGiveThreeRowsOfOneTemplate) {
  SaveScene scene = Open("Stage12", [](SaveScene& s) {
    s.Element("Cube", "Red", {0.0f, -3.0f, 0.0f})->GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
    s.Element("Cube (1)", "Blue", {2.0f, 0.5f, 0.0f})
        ->GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    engine::GameObject* third = s.Element("Cube (2)", "Red", {-2.0f, 1e-05f, 0.25f});
    // A grandchild is not an element of its own.
    s.stageData->GetWorld().CreateObject("Decoration", third);
  });
  ASSERT_TRUE(scene.saver->DoSave()) << scene.saver->saveError;
  EXPECT_EQ(scene.saver->savedFile, directory_ / "Stage12.csv");

  const stagefile::StageData stage = ReadBack(directory_ / "Stage12.csv", 12);
  EXPECT_EQ(stage.enterTimeInterval, 1.5f);
  EXPECT_EQ(stage.enterPeopleColor, (std::vector<int>{4, 1, 4}));  // the first M of the list
  EXPECT_EQ(stage.stageStarPeople, glm::ivec3(1, 2, 3));
  EXPECT_EQ(stage.entrancePosition, glm::vec3(-6.0f, 2.5f, 0.0f));
  EXPECT_EQ(stage.goalPosition, glm::vec3(6.0f, -1.25f, 0.0f));
  EXPECT_EQ(stage.InitBGColor, 7);
  ASSERT_EQ(stage.stageObject.size(), 3u);
  for (const stagefile::StageObject& row : stage.stageObject) EXPECT_EQ(row.templateName, "Cube");
  EXPECT_EQ(stage.stageObject[0].scale, glm::vec3(4.0f, 1.0f, 1.0f));
  EXPECT_EQ(stage.stageObject[1].tagName, "Blue");
  EXPECT_NEAR(stage.stageObject[1].rotation.z, 45.0f, 1e-4f);
  // Compared exactly: 1e-05 must survive being written as text and read again.
  EXPECT_EQ(stage.stageObject[2].position, glm::vec3(-2.0f, 1e-05f, 0.25f));
  // One row in full: template, tag, static flag (False, as the element has no body), position,
  // rotation and scale. The small number is spelled with a capital E.
  EXPECT_THAT(ReadBytes(directory_ / "Stage12.csv"),
              HasSubstr("Cube,Red,False,-2,1E-05,0.25,0,0,0,1,1,1\n"));
}

// The name is cut at the first "(" and the one character before it goes too, whatever it is. In
// "Cube (12)" the parenthesis is at index 5, which leaves 4 characters, "Cube"; in "Cube(1)" it is
// at index 4, which leaves "Cub". A name without a parenthesis stays whole.
TEST(StageSaveManagerNames, TemplateNameFromTheObjectName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Cube", "Cube"},
      {"Cube (1)", "Cube"},
      {"Cube (12)", "Cube"},
      {"Cube(1)", "Cub"},
      {"Piller Tall (3)", "Piller Tall"},
      {"Cube (1) (2)", "Cube"},
  };
  for (const auto& [name, templateName] : cases)
    EXPECT_EQ(StageSaveManager::TemplateNameOf(name), templateName) << name;
}

// A STATIC body alone gives True; dynamic and kinematic bodies and an element with no body at all
// give False.
TEST_F(StageSaveManagerTest, StaticFlagComesFromTheBodyType) {
  SaveScene scene = Open("Stage3", [](SaveScene& s) {
    s.Element("Static", "Red", {0.0f, 0.0f, 0.0f})
        ->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::STATIC);
    s.Element("Dynamic", "Red", {1.0f, 0.0f, 0.0f})
        ->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::DYNAMIC);
    s.Element("Kinematic", "Red", {2.0f, 0.0f, 0.0f})
        ->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::KINEMATIC);
    s.Element("Bodiless", "Red", {3.0f, 0.0f, 0.0f});
    s.Element("Hidden", "Red", {4.0f, 0.0f, 0.0f})
        ->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::STATIC)
        ->Object()
        .SetActive(false);  // inactive elements are exported too
  });
  ASSERT_TRUE(scene.saver->DoSave()) << scene.saver->saveError;
  const stagefile::StageData stage = ReadBack(directory_ / "Stage3.csv", 3);
  ASSERT_EQ(stage.stageObject.size(), 5u);
  // In the order the elements were added, so the last entry is the inactive static one.
  const bool expected[] = {true, false, false, false, true};
  for (size_t k = 0; k < 5; ++k)
    EXPECT_EQ(stage.stageObject[k].isStatic, expected[k]) << stage.stageObject[k].templateName;
}

// With no walkers the colour line is the bare key, without a comma. The expected text takes in the
// lines before and after it, so a stray character or an extra line between them would fail.
TEST_F(StageSaveManagerTest, NoWalkersWritesTheColourKeyAlone) {
  SaveScene scene = Open("Stage4", [](SaveScene& s) {
    s.entrance->enterPeopleMax = 0;
    s.entrance->enterPeopleColor.clear();
    s.Element("Cube", "Red", {0.0f, 0.0f, 0.0f});
  });
  ASSERT_TRUE(scene.saver->DoSave()) << scene.saver->saveError;
  EXPECT_THAT(ReadBytes(directory_ / "Stage4.csv"),
              HasSubstr("\nEnterPeopleMax,0\nEnterPeopleColor\nStageStarPeople,"));
}

TEST_F(StageSaveManagerTest, ExportingTwiceOverwrites) {
  engine::GameObject* moved = nullptr;
  SaveScene scene = Open("Stage5", [&](SaveScene& s) {
    moved = s.Element("Cube", "Red", {0.0f, 0.0f, 0.0f});
  });
  ASSERT_TRUE(scene.saver->DoSave());
  // Both changes fall between the two exports, so the second file shows them only if DoSave reads
  // the scene anew: the first row must have moved from 0 to 3 and a second row must have appeared.
  moved->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  scene.stageData->GetWorld().CreateObject("Cube (1)", scene.stageData);
  ASSERT_TRUE(scene.saver->DoSave());
  const stagefile::StageData stage = ReadBack(directory_ / "Stage5.csv", 5);
  ASSERT_EQ(stage.stageObject.size(), 2u);
  EXPECT_EQ(stage.stageObject[0].position.x, 3.0f);
}

TEST_F(StageSaveManagerTest, TheFileIsShiftJis) {
  // Outside the format's ASCII, but it shows the bytes: "赤" is 0x90 0xD4 in Shift_JIS.
  SaveScene scene = Open("Stage6", [](SaveScene& s) {
    s.Element("Cube", "\xE8\xB5\xA4", {0.0f, 0.0f, 0.0f});
  });
  ASSERT_TRUE(scene.saver->DoSave()) << scene.saver->saveError;
  const std::string bytes = ReadBytes(directory_ / "Stage6.csv");
  // The comma after \xD4 also ends the escape: a hex escape takes in as many hex digits as follow,
  // and an "F" directly after it would become part of it.
  EXPECT_THAT(bytes, HasSubstr("\nCube,\x90\xD4,False,"));
  EXPECT_EQ(bytes.find("\xE8\xB5\xA4"), std::string::npos);
}

// The change is applied to a scene that would otherwise export, so what it breaks is what the
// reason has to name.
struct RefusalCase {
  const char* name;
  const char* scene;
  std::function<void(SaveScene&)> change;
  const char* reason;
};

class StageSaveRefusalTest : public StageSaveManagerTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

// Every refusal comes before the file is created: an older file of the stage stays as it was.
TEST_P(StageSaveRefusalTest, LeavesNoFileAndKeepsAnOldOne) {
  const RefusalCase& refusal = GetParam();
  // Builds the name of the older file from what follows the first five characters of the scene's
  // name: "Stage7" gives "Stage7", while "Stg" has nothing there and gives "Stage". The length is
  // tested first because adding 5 to a shorter string's pointer would go past its end.
  const std::string name =
      std::string("Stage") + (std::string(refusal.scene).size() > 5 ? refusal.scene + 5 : "");
  const std::filesystem::path file = directory_ / (name + ".csv");
  // Opening this file for writing would already empty it, so finding "older" afterwards shows that
  // the saver refused before it got that far.
  std::ofstream(file) << "older";
  SaveScene scene = Open(refusal.scene, [&](SaveScene& s) {
    s.Element("Cube", "Red", {0.0f, 0.0f, 0.0f});
    refusal.change(s);
  });
  EXPECT_FALSE(scene.saver->DoSave());
  EXPECT_THAT(scene.saver->saveError, HasSubstr(refusal.reason));
  EXPECT_THAT(fixture_.World().GetLog().Lines().back(), HasSubstr(refusal.reason));
  EXPECT_EQ(ReadBytes(file), "older");
  // One entry is the older file itself; nothing half-written or under another name may lie beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_),
                          std::filesystem::directory_iterator()),
            1);
}

// Hides an object from the saver, which finds its objects by name. The object lives on, so the
// pointers in SaveScene stay usable.
void Remove(engine::GameObject* inputObject) {
  inputObject->SetName("Renamed");
}

// The reasons are parts of the saver's messages, so rewording a message there means changing it
// here. A name such as "(1)" has nothing before its parenthesis to serve as a template name, and a
// comma inside a tag would split the row into one column too many.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StageSaveRefusalTest,
    ::testing::Values(
        RefusalCase{"NoEntrance", "Stage7", [](SaveScene& s) { Remove(&s.entrance->Object()); },
                    "\"Entrance\""},
        RefusalCase{"NoGoal", "Stage7", [](SaveScene& s) { Remove(&s.goal->Object()); },
                    "\"Goal\""},
        RefusalCase{"NoController", "Stage7", [](SaveScene& s) { Remove(&s.controller->Object()); },
                    "\"Color Circle Controller\""},
        RefusalCase{"EntranceWithoutItsComponent", "Stage7",
                    [](SaveScene& s) {
                      Remove(&s.entrance->Object());
                      // The name can be found again, but on an object without an Entrance
                      // component, which has to be refused like a missing object.
                      s.stageData->GetWorld().CreateObject("Entrance");
                    },
                    "\"Entrance\""},
        RefusalCase{"NoStageData", "Stage7", [](SaveScene& s) { Remove(s.stageData); },
                    "\"Stage Data\""},
        RefusalCase{"TooManyElements", "Stage7",
                    [](SaveScene& s) {
                      // Together with the "Cube" the test has already added, these make
                      // STAGE_OBJECT_MAX + 1 elements, one over the limit.
                      for (int k = 0; k < StageSaveManager::STAGE_OBJECT_MAX; ++k)
                        s.Element("Cube", "Red", {});
                    },
                    "more than 1000"},
        RefusalCase{"NameStartingWithParenthesis", "Stage7",
                    [](SaveScene& s) { s.Element("(1)", "Red", {}); }, "starts with \"(\""},
        RefusalCase{"ShortSceneName", "Stg", [](SaveScene&) {}, "shorter than five"},
        RefusalCase{"ColourListShorterThanTheWalkers", "Stage7",
                    [](SaveScene& s) {
                      // Two colours for the three walkers set in Open leave none to write for the
                      // third.
                      s.entrance->enterPeopleColor = {4, 1};
                    },
                    "colour"},
        RefusalCase{"TagWithAComma", "Stage7",
                    [](SaveScene& s) { s.Element("Cube (1)", "Red,Blue", {}); }, "comma"}),
    [](const ::testing::TestParamInfo<RefusalCase>& inputInfo) {
      return std::string(inputInfo.param.name);
    });

}  // namespace
}  // namespace game
