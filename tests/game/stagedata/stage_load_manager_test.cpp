/*
 * Runs the stage loader against small stage files held in memory and checks the scene it leaves
 * behind. BuildLoaderScene wires a loader to an entrance, a goal, a colour controller, a container
 * and an error panel; Load registers that scene, opens it and steps the fixture, after which the
 * tests read the results through the pointers in LoaderScene. Good loads are checked for elements,
 * placement and handed-over values, failing ones for an untouched scene and matching texts in the
 * log, the panel and StageLoadProblem. The last test writes a broken file to disk instead and goes
 * through the whole stage scene.
 */
#include "game/stagedata/stage_load_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/execution_order.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/stageplay/stage_play_test_support.h"
#include "tests/support/game_fixture.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing_support::GameFixture;

// Stage 2 of a two-stage file: a red block, a "Piller" tagged red, a block of a template
// nobody has, a white block, an untagged block and a block tagged with no colour.
constexpr const char* kTwoStages =
    "TotalStage,2\n"
    "StageNumber,1\n"
    "EnterTimeInterval,1\n"
    "EnterPeopleMax,1\n"
    "EnterPeopleColor,2\n"
    "StageStarPeople,1,1,1\n"
    "EntrancePosition,0,0,0\n"
    "GoalPosition,1,0,0\n"
    "InitBGColor,0\n"
    "StageDataCount,1\n"
    "Cube,Red,True,0,-1,0,0,0,0,4,1,1\n"
    "StageNumber,2\n"
    "EnterTimeInterval,1.5\n"
    "EnterPeopleMax,3\n"
    "EnterPeopleColor,4,1,4\n"
    "StageStarPeople,1,2,3\n"
    "EntrancePosition,-6,2.5,0\n"
    "GoalPosition,6,-1.25,0\n"
    "InitBGColor,5\n"
    "StageDataCount,6\n"
    "Cube,Red,True,0,-3,0,0,0,45,4,1,1\n"
    "Piller,Red,True,2,0,0,0,0,0,1,5,1\n"
    "Ladder,Red,True,3,0,0,0,0,0,1,1,1\n"
    "Cube,White,True,-2,-3,0,0,0,0,2,1,1\n"
    "Cube,Untagged,True,-4,-3,0,0,0,0,2,1,1\n"
    "Cube,Exit,True,-5,-3,0,0,0,0,2,1,1\n";

// Makes a template that the loader finds by inputName, while the object it creates carries
// inputMark as its name and in its material's name. Two templates can thus share a name and still
// be told apart: "First Cube" in the result means that the first "Cube" was picked. A material
// still called "First Cube Look" shows that no colour was applied.
engine::ObjectTemplate MarkedTemplate(const std::string& inputName, const std::string& inputMark) {
  // The mark is captured by value because the template keeps this function after the reference
  // parameters of the call are gone.
  return engine::ObjectTemplate{
      inputName, [inputMark](engine::World& w) {
        engine::GameObject* object = w.CreateObject(inputMark);
        object->AddComponent<engine::render::MeshRenderer>(
            engine::render::Mesh::Cube(1.0f),
            engine::render::MakeColorMaterial(inputMark + " Look", glm::vec4(0.5f)));
        return object;
      }};
}

// A scene with what the loader is wired to, and the loader itself created last but
// starting first.
struct LoaderScene {
  // Plain pointers into the world that built them, usable for as long as that scene stays loaded.
  StageLoadManager* loader = nullptr;
  Entrance* entrance = nullptr;
  Goal* goal = nullptr;
  ColorCircleControllerNoInst* controller = nullptr;
  engine::GameObject* stageData = nullptr;
  engine::GameObject* errorPanel = nullptr;
  engine::ui::Label* errorLabel = nullptr;
  engine::ui::Label* errorDetail = nullptr;
};

// Meant to run inside a scene builder, so that everything is wired before the components start.
// Values changed right after it returns, such as csvfileError or the container's transform, still
// reach the loader.
LoaderScene BuildLoaderScene(engine::World& inputWorld, const std::string& inputFile,
                             int inputStage) {
  LoaderScene scene;
  InstallGameLayers(inputWorld.Layers());
  scene.stageData = inputWorld.CreateObject("Stage Data");
  scene.controller = inputWorld.CreateObject("Color Circle Controller")
                         ->AddComponent<ColorCircleControllerNoInst>();
  scene.controller->materialColor = ColorMaterials();
  scene.entrance = inputWorld.CreateObject("Entrance")->AddComponent<Entrance>();
  // Two walkers coloured 7 differ from what stage 2 brings (three walkers; 4, 1, 4). A good load
  // must replace them, and after a failed one an enterPeopleCount of 0 shows that the entrance did
  // not fall back on them.
  scene.entrance->enterPeopleMax = 2;
  scene.entrance->enterPeopleColor = {7, 7};
  scene.goal = inputWorld.CreateObject("Goal")->AddComponent<Goal>();
  // Both places differ from the file's (-6, 2.5) and (6, -1.25), so a moved entrance can be told
  // from one that a failed load left at (3, 3).
  scene.entrance->Object().GetTransform().SetPosition({3.0f, 3.0f, 0.0f});
  scene.goal->Object().GetTransform().SetPosition({-3.0f, -3.0f, 0.0f});
  scene.errorPanel = inputWorld.CreateObject("Error Panel");
  scene.errorLabel = scene.errorPanel->AddComponent<engine::ui::Label>();
  scene.errorDetail =
      inputWorld.CreateObject("Error Detail", scene.errorPanel)->AddComponent<engine::ui::Label>();
  // Hidden from the start, so finding the panel active later means that the loader's failure path
  // switched it on.
  scene.errorPanel->SetActive(false);

  // The entrance and the controller take over the stage's values at their own start, so the loader
  // has to start before them although it is created after them. Otherwise they would work with the
  // values set above.
  DeclareExecutionOrder(inputWorld);
  scene.loader = inputWorld.CreateObject("Stage Load Manager")->AddComponent<StageLoadManager>();
  // The file's text goes in directly. The name beside it is what the messages quote; no "test.csv"
  // has to exist on disk.
  scene.loader->csvfile = inputFile;
  scene.loader->csvfileName = "test.csv";
  scene.loader->stageNumber = inputStage;
  scene.loader->_Entrance = scene.entrance;
  scene.loader->_Goal = scene.goal;
  scene.loader->_ColorCircleControllerNoInst = scene.controller;
  scene.loader->stageDataRoot = scene.stageData;
  scene.loader->_ElementMaterials = ColorMaterials();
  // No entry is called "Ladder", which makes that row of stage 2 the unknown one. The doubled
  // "Cube" checks that the first match wins.
  scene.loader->stageElementTemplates = {MarkedTemplate("Cube", "First Cube"),
                                         MarkedTemplate("Cube", "Second Cube"),
                                         MarkedTemplate("Piller", "Pillar")};
  scene.loader->_ErrorPanel = scene.errorPanel;
  scene.loader->_ErrorLabel = scene.errorLabel;
  scene.loader->_ErrorDetailLabel = scene.errorDetail;
  // One headline per language, Japanese first. The stage's number takes the place of {n}, so for
  // stage 3 the second text would read "No stage 3".
  scene.loader->_ErrorTexts = {"ステージ {n} なし", "No stage {n}"};
  return scene;
}

class StageLoadManagerTest : public ::testing::Test {
 protected:
  // Opens the scene as "Stage2" whatever inputStage is: the stage to build goes in through
  // stageNumber, which lets the failure cases ask for 0 or 3. The builder writes into the local
  // variable, so it has to run before this function returns.
  LoaderScene Load(const std::string& inputFile, int inputStage) {
    LoaderScene scene;
    fixture_.World().RegisterScene(
        "Stage2", [&](engine::World& w) { scene = BuildLoaderScene(w, inputFile, inputStage); });
    fixture_.Load("Stage2");
    // By the end of this step the loader, the entrance and the controller have started, so what
    // they took from each other can be read.
    fixture_.Step();
    return scene;
  }
  const std::vector<std::string>& LogLines() { return fixture_.World().GetLog().Lines(); }
  GameFixture fixture_;
};

// Gives an empty string when there is no renderer or no material, so a comparison fails with a
// readable value instead of following a null pointer.
std::string MaterialOf(engine::GameObject& inputObject) {
  auto* renderer = inputObject.GetComponent<engine::render::MeshRenderer>();
  return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->Name()
                                                : std::string();
}

TEST_F(StageLoadManagerTest, BuildsTheConfiguredRecordWithTemplatesTagsAndMaterials) {
  LoaderScene scene = Load(kTwoStages, 2);
  // Stops with the loader's own error text, since the checks below mean nothing for a stage that
  // was not built.
  ASSERT_TRUE(scene.loader->isStageBuilt) << scene.loader->loadError;
  EXPECT_EQ(scene.loader->stageMax, 2);
  EXPECT_EQ(StageLoadProblem(fixture_.World()), "");

  // The unknown template is skipped; the rest keep file order under the container.
  const std::vector<engine::GameObject*>& built = scene.stageData->Children();
  // Six rows less "Ladder" make five. This has to be an ASSERT: the loop below runs over the built
  // objects and indexes the five expected entries with the same number.
  ASSERT_EQ(built.size(), 5u);
  struct Expected {
    const char* object;  // which template made it: the first of two of the same name
    const char* tag;
    const char* material;  // the tag's colour, except for pillars and tags naming no colour
  };
  const Expected expected[] = {
      {"First Cube", "Red", "Red"},
      {"Pillar", "Red", "Pillar Look"},
      {"First Cube", "White", "White"},
      {"First Cube", "Untagged", "First Cube Look"},
      {"First Cube", "Exit", "First Cube Look"},
  };
  for (size_t k = 0; k < built.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(built[k]->Name(), expected[k].object);
    EXPECT_EQ(built[k]->Tag(), expected[k].tag);
    EXPECT_EQ(MaterialOf(*built[k]), expected[k].material);
  }
  // Taken from the row Cube,Red,True,0,-3,0,0,0,45,4,1,1: after the name, tag and static flag come
  // the position (0, -3, 0), the rotation (0, 0, 45) and the scale (4, 1, 1).
  const engine::Transform& cube = built[0]->GetTransform();
  EXPECT_EQ(cube.Position(), glm::vec3(0.0f, -3.0f, 0.0f));
  EXPECT_EQ(cube.LocalScale(), glm::vec3(4.0f, 1.0f, 1.0f));
  EXPECT_NEAR(cube.LocalEulerAngles().z, 45.0f, 1e-4f);
}

TEST_F(StageLoadManagerTest, MovesEntranceAndGoalAndHandsOverTheStageValues) {
  LoaderScene scene = Load(kTwoStages, 2);
  EXPECT_EQ(scene.entrance->Object().GetTransform().Position(), glm::vec3(-6.0f, 2.5f, 0.0f));
  EXPECT_EQ(scene.goal->Object().GetTransform().Position(), glm::vec3(6.0f, -1.25f, 0.0f));
  EXPECT_EQ(scene.entrance->enterTimeInterval, 1.5f);
  EXPECT_EQ(scene.entrance->enterPeopleMax, 3);
  EXPECT_EQ(scene.entrance->enterPeopleColor, (std::vector<int>{4, 1, 4}));
  EXPECT_EQ(scene.entrance->stageStarPeople, glm::ivec3(1, 2, 3));
  // The entrance took the record's walkers at its own start, after the loader's.
  EXPECT_EQ(scene.entrance->enterPeopleCount, 3);
  // The controller started after the loader too: it took the colour and every element.
  EXPECT_EQ(scene.controller->GetInitBGColor(), 5);
  EXPECT_EQ(scene.controller->GetBackGroundColor(), 5);
  EXPECT_EQ(scene.controller->stageObjectLength, 5);
}

// Placements in the file are in world space, so the container's own transform has to be cancelled
// out. With a container turned by 30 degrees and doubled in size, the first cube needs a local
// angle of 45 - 30 = 15 and a local x scale of 4 / 2 = 2 to stand in the world at 45 degrees, 4
// wide, at (0, -3).
TEST_F(StageLoadManagerTest, ElementsKeepTheirWorldPlacementInATurnedAndScaledContainer) {
  LoaderScene scene;
  fixture_.World().RegisterScene("Stage2", [&](engine::World& w) {
    scene = BuildLoaderScene(w, kTwoStages, 2);
    // Set inside the builder, before the loader starts, so the elements go into a container that
    // is already turned, scaled and moved.
    scene.stageData->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    scene.stageData->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    scene.stageData->GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
  });
  fixture_.Load("Stage2");
  fixture_.Step();
  const engine::Transform& cube = scene.stageData->Children().at(0)->GetTransform();
  const glm::vec3 position = cube.Position();
  EXPECT_NEAR(position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(position.y, -3.0f, 1e-4f);
  EXPECT_NEAR(cube.EulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(cube.LocalEulerAngles().z, 15.0f, 1e-3f);
  EXPECT_NEAR(cube.LossyScale().x, 4.0f, 1e-4f);
  EXPECT_NEAR(cube.LocalScale().x, 2.0f, 1e-4f);
}

// The name becomes part of the gtest name, so it may hold only letters, digits and underscores.
// The file is a std::string because some cases edit a copy of kTwoStages.
struct FailureCase {
  const char* name;
  std::string file;
  int stage;
  const char* reason;  // what the log line and the message must say
};

class StageLoadFailureTest : public StageLoadManagerTest,
                             public ::testing::WithParamInterface<FailureCase> {};

// A failure must leave the scene as BuildLoaderScene made it: an empty container, the entrance at
// (3, 3) and no walkers in spite of the two set there. The same reason must then turn up in the
// log, in the panel's detail text and in StageLoadProblem.
TEST_P(StageLoadFailureTest, BuildsNothingReleasesNobodyAndSaysWhy) {
  const FailureCase& failure = GetParam();
  LoaderScene scene = Load(failure.file, failure.stage);
  EXPECT_FALSE(scene.loader->isStageBuilt);
  EXPECT_TRUE(scene.stageData->Children().empty());
  EXPECT_EQ(scene.entrance->Object().GetTransform().Position(), glm::vec3(3.0f, 3.0f, 0.0f));
  EXPECT_EQ(scene.entrance->enterPeopleCount, 0);
  EXPECT_EQ(scene.controller->stageObjectLength, 0);

  ASSERT_FALSE(LogLines().empty());
  // The failure has to be the last thing logged; a later line from another component would make
  // this check fail.
  const std::string& line = LogLines().back();
  EXPECT_THAT(line, HasSubstr("test.csv"));
  EXPECT_THAT(line, HasSubstr(failure.reason));
  EXPECT_TRUE(scene.errorPanel->ActiveSelf());
  // The headline in the player's language (no store in this scene: Japanese), the details
  // below it.
  EXPECT_EQ(scene.errorLabel->text,
            "ステージ " + std::to_string(scene.loader->stageNumber) + " なし");
  EXPECT_THAT(scene.errorDetail->text, HasSubstr("test.csv"));
  EXPECT_THAT(scene.errorDetail->text, HasSubstr(failure.reason));
  // What a run that asked for this stage reports before it stops.
  EXPECT_THAT(
      StageLoadProblem(fixture_.World()),
      HasSubstr("stage " + std::to_string(failure.stage) + " could not be loaded: test.csv: "));
  EXPECT_THAT(StageLoadProblem(fixture_.World()), HasSubstr(failure.reason));
}

// Cuts whole lines off the end of a text that ends in a newline. The search starts at size - 2,
// just before that newline, finds the one ending the previous line and erases what follows it. The
// loop runs inputDropLines + 1 times, so with 1 the 26 lines of kTwoStages shrink to 24.
std::string Truncated(std::string inputText, size_t inputDropLines) {
  for (size_t k = 0; k <= inputDropLines; ++k)
    inputText.erase(inputText.rfind('\n', inputText.size() - 2) + 1);
  return inputText;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StageLoadFailureTest,
    ::testing::Values(
        FailureCase{"BadLine",
                    std::string(kTwoStages).replace(std::string(kTwoStages).find("1.5"), 3, "x"), 2,
                    "line 13:"},
        FailureCase{"FileEndsInsideTheRows", Truncated(kTwoStages, 1), 2, "line 25:"},
        FailureCase{"StageZero", kTwoStages, 0, "stage 0 is not in the file"},
        FailureCase{"StageBeyondTheFile", kTwoStages, 3, "stage 3 is not in the file"},
        FailureCase{"RecordWithoutElements", "TotalStage,2\nStageNumber,1\nEnterPeopleMax,0\n", 2,
                    "stage 2 has no elements"}),
    [](const ::testing::TestParamInfo<FailureCase>& inputInfo) {
      return std::string(inputInfo.param.name);
    });

// The text in csvfile is still a good one here, so this also shows that a read error alone fails
// the stage and the text is not used in its place.
TEST_F(StageLoadManagerTest, AFileThatCannotBeReadFailsTheStageWithTheReadError) {
  LoaderScene scene;
  fixture_.World().RegisterScene("Stage2", [&](engine::World& w) {
    scene = BuildLoaderScene(w, kTwoStages, 2);
    scene.loader->csvfileError = "no such file";
  });
  fixture_.Load("Stage2");
  fixture_.Step();
  EXPECT_FALSE(scene.loader->isStageBuilt);
  EXPECT_TRUE(scene.stageData->Children().empty());
  EXPECT_THAT(LogLines().back(), HasSubstr("test.csv: no such file"));
}

// The whole stage scene on a file that breaks the format: a message, no crash, and the
// home button still leads home.
TEST(StageSceneFromFileTest, ABrokenFileShowsAMessageAndTheHomeButtonWorks) {
  // The process id keeps test runs going on at the same time from sharing one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("chromawalk_broken_stages-" + std::to_string(::getpid()) + ".csv");
  std::ofstream(file) << "TotalStage,1\nStageNumber,1\nEnterPeopleMax,2\nEnterPeopleColor,1\n";
  GameFixture fixture;
  SetStageFilePath(file.string());
  fixture.World().RegisterScene("Stage1", [](engine::World& w) { BuildStageFromFile(w, 1); });
  fixture.Load("Stage1");
  fixture.Step(60);
  // The path outlives this test's fixture, so it is put back before the first ASSERT, which could
  // leave the test early and pass the path on to later tests.
  SetStageFilePath({});

  engine::GameObject* panel = stage_play_test::FindAny(fixture.World(), "Stage Load Error");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveInHierarchy());
  auto* label =
      stage_play_test::FindComponent<engine::ui::Label>(fixture.World(), "Stage Load Error Text");
  ASSERT_NE(label, nullptr);
  EXPECT_THAT(label->text, HasSubstr("1"));  // the stage's number, in the player's language
  auto* detail =
      stage_play_test::FindComponent<engine::ui::Label>(fixture.World(), "Stage Load Error Detail");
  ASSERT_NE(detail, nullptr);
  EXPECT_THAT(detail->text, HasSubstr("line 4:"));
  EXPECT_THAT(detail->text, HasSubstr(file.string()));

  engine::GameObject* home = stage_play_test::FindAny(fixture.World(), "Button Home");
  ASSERT_NE(home, nullptr);
  stage_play_test::Tap(fixture, stage_play_test::ScreenPointOf(*home));
  // Leaves time for the tap to be handled and the scene to change before the name is checked.
  fixture.Step(60);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "TitleScene");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
