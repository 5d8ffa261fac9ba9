/*
 * Plays the stage select scene as a player would, by tap, drag, wheel and keys, and checks the
 * cards, the scroll position and the scene that opens. SelectGame finds the scene's navigator and
 * reaches the cards and the list through it. Stored values given to its constructor decide which
 * stages are open and which is current, so they must be set before the scene loads. Input is
 * scheduled for the next frame and does nothing until the game steps. The last tests leave the
 * scene out and try single components on small hand-built worlds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/frontend/button_each_stage.h"
#include "game/frontend/scroll_bar_erase.h"
#include "game/frontend/scroll_bar_handle_color.h"
#include "game/frontend/scroll_view_reset_position.h"
#include "game/frontend/select_list_navigator.h"
#include "game/frontend/stage_pictures.h"
#include "game/scenes/select_scene.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/game/frontend/front_fixture.h"
#include "tests/game/settings/settings_test_support.h"
#include "tests/game/stagedata/stage_test_support.h"

namespace {

using engine::input::Key;
using front_test::FrontGame;
using game::ButtonEachStage;
using game::StageManager;

// The accessors look their objects up at each call and use the result unchecked, so they may be
// called only while SelectScene is open. A reference kept from one of them must not be used after
// the scene has changed.
class SelectGame : public FrontGame {
 public:
  using FrontGame::FrontGame;

  game::SelectListNavigator& Navigator() {
    return *World().Find("Select List Navigator")->GetComponent<game::SelectListNavigator>();
  }
  game::StagePictures& Pictures() {
    return *World().Find("Stage Pictures")->GetComponent<game::StagePictures>();
  }
  // The navigator's buttons are indexed by stage number, from 0 to kStageCount - 1; the index is
  // not checked here.
  ButtonEachStage& Stage(int inputNumber) {
    return *Navigator()._Buttons[size_t(inputNumber)].Get();
  }
  engine::ui::ScrollRect& List() { return *Navigator()._ScrollRect.Get(); }
  // Where a stage's card stands now, in canvas units from the screen's centre.
  glm::vec2 CardPoint(int inputNumber) {
    const glm::vec3 p = Stage(inputNumber).GetTransform().Position();
    return {p.x, p.y};
  }
  // A star counts as won when its colour equals the card's bloomColor exactly.
  int GoldStars(int inputNumber) {
    int gold = 0;
    for (const auto& star : Stage(inputNumber)._ImageStar)
      gold += star->color == Stage(inputNumber).bloomColor ? 1 : 0;
    return gold;
  }
  // All three elements have to agree. A card caught halfway between the two looks passes neither
  // this check nor ShowsNumberAlone.
  bool ShowsPicture(int inputNumber) {
    ButtonEachStage& s = Stage(inputNumber);
    return s._ImageStage->Enabled() && s._StageLabelMini->Enabled() && !s._StageLabel->Enabled();
  }
  bool ShowsNumberAlone(int inputNumber) {
    ButtonEachStage& s = Stage(inputNumber);
    return !s._ImageStage->Enabled() && !s._StageLabelMini->Enabled() && s._StageLabel->Enabled();
  }
  // Unlike TapAt this also plays the frame, so the key press has been handled on return. The
  // parameter's type is written in full because this method's name hides the Key enum inside the
  // class.
  void Key(engine::input::Key inputKey) {
    Script().KeyTap(NextInputFrame(), inputKey);
    Step();
  }
};

TEST(StageSelect, StagesUpToTheFurthestReachedAreOpenTheOthersLocked) {
  // The furthest stage reached is itself open, so 5 opens six stages, 0 to 5.
  SelectGame game({{game::prefs::kMaxPlayingStage, 5}});
  game.Open("SelectScene");
  for (int n = 0; n < game::kStageCount; ++n) {
    SCOPED_TRACE(n);
    ButtonEachStage& stage = game.Stage(n);
    EXPECT_EQ(stage.stageNumber, n);
    EXPECT_EQ(stage._StageLabel->text, std::to_string(n));
    EXPECT_EQ(stage.isOpen, n <= 5);
    EXPECT_EQ(stage._Button->Enabled(), n <= 5);
    EXPECT_EQ(stage._ImageRock->Enabled(), n > 5) << "the lock";
    EXPECT_EQ(stage._StarGroup->ActiveSelf(), n <= 5);
  }
  EXPECT_EQ(game.GoldStars(5), 0) << "stage 5 shows its stars, none of them won";

  game.TapAt(game.CardPoint(6));  // locked
  // Half a second, longer than the 0.4 s in which an open stage's scene is up in the tests below.
  game.Step(30);
  EXPECT_EQ(game.Scene(), "SelectScene");
  EXPECT_TRUE(game.ButtonSounds().empty());
  EXPECT_FALSE(
      game.World().Find("Image White Flash")->GetComponent<engine::ui::Image>()->Enabled());
}

TEST(StageSelect, StarsWonShowInGoldAndADamagedCountNeverShowsMoreThanThree) {
  // 7 and -5 stand for damaged values; the cards have to bring them into the range 0 to 3.
  SelectGame game({{game::prefs::StageGetStarKey(0), 3},
                   {game::prefs::StageGetStarKey(1), 1},
                   {game::prefs::StageGetStarKey(2), 2},
                   {game::prefs::StageGetStarKey(3), 0},
                   {game::prefs::StageGetStarKey(4), 7},
                   {game::prefs::StageGetStarKey(5), -5}});
  game.Open("SelectScene");
  const int expected[6] = {3, 1, 2, 0, 3, 0};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(game.GoldStars(n), expected[n]) << n;
  EXPECT_EQ(game.Stage(0).bloomColor, glm::vec4(1.0f, 0.8279877f, 0.0f, 1.0f));
  const auto label = [&](const char* name) {
    return game.World().Find(name)->GetComponent<engine::ui::Label>()->text;
  };
  // The total adds the corrected counts, 3 + 1 + 2 + 0 + 3 + 0 = 9, where the stored ones would
  // add up to 8. 240 is three stars for each of 80 stages.
  EXPECT_EQ(label("Text Star Total"), "9 / 240");
}

TEST(StageSelect, TheListOpensAtTheColumnOfTheCurrentStage) {
  for (int current : {0, 37, 79}) {
    SCOPED_TRACE(current);
    SelectGame game({{game::prefs::kNowPlayingStage, current}});
    game.Open("TitleScene");
    game.TapAt(game.CanvasPointOf("Button Go To Select"));
    game.Step(3);
    ASSERT_EQ(game.Scene(), "SelectScene");
    // Where the entry button put it, or as much further as shows the current stage whole.
    const float remembered = (current / 4) / 20.0f;
    // Stage 37 is in column 9, so 9 / 20 = 0.45. Stage 79 is in column 19 and gives 0.95, but
    // there the list moves on to its very end; the remembered value itself stays at 0.95.
    EXPECT_FLOAT_EQ(StageManager::selectHorizontalNormalizedPosition, remembered);
    if (current < 79)
      EXPECT_NEAR(game.List().HorizontalNormalizedPosition(), remembered, 1e-4f);
    else
      EXPECT_FLOAT_EQ(game.List().HorizontalNormalizedPosition(), 1.0f);
    const glm::vec2 card = game.CardPoint(current);
    // Card points are measured from the screen's centre, so a card is whole in view when its
    // distance from the centre plus half its width is below half the view's width.
    const float halfWidth = game.List().ViewBounds().Width() * 0.5f;
    EXPECT_LT(std::abs(card.x) + game::SelectLayout::kCardWidth * 0.5f, halfWidth)
        << "the current stage is in view, whole";
  }
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
  // The expected height in canvas units for a canvas at least 1280 wide and 720 high. 1024 x 768
  // gives 1280 * 768 / 1024 = 960; 2560 x 1080 would give 540 that way, so 720 holds.
  float canvasHeight;
};

class SelectListOnScreen : public testing::TestWithParam<ScreenCase> {};

// Started on a screen of this shape, or turned to it while the list is open, the list covers
// the canvas, its cards fill the canvas height as on a 16:9 screen (taller on a 4:3 one), and
// the current stage is whole in view.
TEST_P(SelectListOnScreen, CoversTheCanvasAndFillsItsHeight) {
  const ScreenCase& c = GetParam();
  // One stage from the middle of the list and the last one, where the list can scroll no further.
  for (const int current : {37, game::kLastStage}) {
    for (const bool resized : {false, true}) {
      SCOPED_TRACE(std::to_string(current) +
                   (resized ? ", resized from 1920 x 1080" : ", started at this size"));
      // The resized run starts at 1920 x 1080 and gets the case's size only after the scene is
      // open.
      SelectGame game({{game::prefs::kNowPlayingStage, current}}, resized ? 1920 : c.width,
                      resized ? 1080 : c.height);
      game.Open("SelectScene");
      if (resized) {
        game.Device().SetScreenSize(c.width, c.height);
        // Gives the canvas and the list frames to take up the new size before they are measured.
        game.Step(2);
      }
      ASSERT_FLOAT_EQ(StageManager::canvasHeight, c.canvasHeight);
      const glm::vec2 canvas =
          game.World().Find("Canvas")->GetComponent<engine::ui::Canvas>()->Size();
      EXPECT_EQ(game.List().ViewBounds().Size(), canvas);
      // ScreenRectOf answers in pixels, so its height is divided by this: 1080 / 720 = 1.5 on the
      // wide screens, 768 / 960 = 0.8 on the 4:3 one.
      const float pixelsPerUnit = float(c.height) / canvas.y;
      const engine::ui::Rect card = engine::ui::ScreenRectOf(game.Stage(current).Object());
      // Cards grow with the canvas: at a height of 960 they are 960 / 720, or a third, taller than
      // at 720.
      EXPECT_NEAR(card.Height() / pixelsPerUnit,
                  game::SelectLayout::kCardHeight * c.canvasHeight / 720.0f, 0.5f);
      EXPECT_GE(card.min.x, 0.0f) << "the current stage whole in view";
      EXPECT_LE(card.max.x, float(c.width));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StageSelect, SelectListOnScreen,
                         testing::Values(ScreenCase{"Wide16By9", 1920, 1080, 720.0f},
                                         ScreenCase{"Tall4By3", 1024, 768, 960.0f},
                                         ScreenCase{"Wider21By9", 2560, 1080, 720.0f}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(StageSelect, AStagesSelectButtonOpensTheListAtThatStagesColumn) {
  SelectGame game({{game::prefs::kNowPlayingStage, 9}});
  game.Open("Stage9");
  game.Step(5);
  game.TapAt(game.CanvasPointOf("Button Go To Select"));
  game.Step(3);
  ASSERT_EQ(game.Scene(), "SelectScene");
  EXPECT_EQ(game.ButtonSounds().front(), "se_button_5");
  // Stage 9 is in column 9 / 4 = 2, and 2 / 20 = 0.1.
  EXPECT_NEAR(game.List().HorizontalNormalizedPosition(), 0.1f, 1e-4f);
}

TEST(StageSelect, ATapOnStage7MakesItTheCurrentStageAndOpensIt) {
  // Another stage is current at first, so the 7 found at the end can only come from the tap.
  SelectGame game({{game::prefs::kNowPlayingStage, 2}});
  game.Open("SelectScene");
  EXPECT_EQ(game.TakeMusicEvents(), (std::vector<std::string>{"bgm1_title_loop (loop)"}));
  game.TapAt(game.CardPoint(7));
  game.Step(2);
  EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_3"}));
  EXPECT_EQ(game.Scene(), "SelectScene") << "through the white flash";
  game.RunFor(0.4);
  EXPECT_EQ(game.Scene(), "Stage7");
  EXPECT_EQ(StageManager::nowPlayingStage, 7);
  // The choice has to reach the store as well as the static field.
  EXPECT_EQ(game.Store().GetInt(game::prefs::kNowPlayingStage), 7);
}

TEST(StageSelect, ASecondTapWhileTheFlashRunsOpensTheStageTappedLast) {
  SelectGame game;
  game.Open("SelectScene");
  game.TapAt(game.CardPoint(7));
  // Six frames are a tenth of a second: the first tap has been played in full, but its stage is
  // not open yet. The ASSERT makes sure of that, since otherwise the second tap would miss the
  // list.
  game.Step(6);
  ASSERT_EQ(game.Scene(), "SelectScene");
  game.TapAt(game.CardPoint(2));
  game.RunFor(0.4);
  EXPECT_EQ(game.Scene(), "Stage2");
  EXPECT_EQ(game.Store().GetInt(game::prefs::kNowPlayingStage), 2);
}

TEST(StageSelect, TheStageImageOptionOfTheSettingsPanelSwapsPictureAndNumberInTheNextFrame) {
  SelectGame game({{game::prefs::kMaxPlayingStage, 5}});
  game.Open("SelectScene");
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(game.ShowsPicture(n)) << n;
  EXPECT_TRUE(game.ShowsNumberAlone(0)) << "the tutorial has no record in the stage file";
  settings_test::OpenPanel(game);
  settings_test::TapOn(game, settings_test::Named(game, "ToggleImage: 1"));
  ASSERT_EQ(StageManager::stageImageEnable, 1);
  // The option itself changes with the tap, but the cards are only promised to follow in the next
  // frame.
  game.Step();
  for (int n = 0; n <= 5; ++n) EXPECT_TRUE(game.ShowsNumberAlone(n)) << n;
  settings_test::TapOn(game, settings_test::Named(game, "ToggleImage: 0"));
  game.Step();
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(game.ShowsPicture(n)) << n;
  EXPECT_TRUE(game.ShowsNumberAlone(0));
  // The pictures are switched on again by now, so these cards show their number because they are
  // locked.
  for (int n : {6, 7, 12}) {
    EXPECT_TRUE(game.ShowsNumberAlone(n)) << n << ": a locked stage keeps its look";
    EXPECT_TRUE(game.Stage(n)._ImageRock->Enabled()) << n;
  }
}

TEST(StageSelect, TheListIsUsableWhilePicturesAreStillComing) {
  SelectGame game;
  game.Open("SelectScene");
  game::StagePictures& pictures = game.Pictures();
  // Open has played a single frame, so at least one picture is drawn and at most one frame's
  // share.
  EXPECT_GT(pictures.picturesDrawn, 0);
  EXPECT_LE(pictures.picturesDrawn, game::StagePictures::kDefaultPicturesPerFrame);
  // The tap below proves something only while pictures are still outstanding.
  ASSERT_FALSE(pictures.IsDone());
  game.TapAt(game.CardPoint(9));
  game.Step(2);
  EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_3"}));
  game.RunFor(0.4);
  EXPECT_EQ(game.Scene(), "Stage9");
}

// However many stages the stage file holds: each open stage it has a record of gets its
// picture, never more than a few in one frame; the others show their number.
TEST(StageSelect, EveryOpenStageOfTheStageFileGetsItsPictureAFewAFrame) {
  // Once with most stages locked and once with all of them open.
  for (const int furthest : {5, game::kLastStage}) {
    SCOPED_TRACE(furthest);
    SelectGame game({{game::prefs::kMaxPlayingStage, furthest}});
    game.Open("SelectScene");
    game::StagePictures& pictures = game.Pictures();
    // Starting from 0 makes the first pass of the loop check the pictures drawn in the frame Open
    // played.
    int before = 0;
    // One frame a stage is enough even at a single picture a frame, so running out of passes means
    // the drawing has stalled.
    for (int frame = 0; frame <= game::kStageCount && !pictures.IsDone(); ++frame) {
      EXPECT_LE(pictures.picturesDrawn - before, game::StagePictures::kDefaultPicturesPerFrame);
      before = pictures.picturesDrawn;
      game.Step();
    }
    ASSERT_TRUE(pictures.IsDone());
    EXPECT_EQ(pictures.picturesRead, 0) << "headless runs keep no cache";
    // The expectation comes from the shipped stage file, so the test keeps up when stages are
    // added to it.
    const std::vector<int> written = stage_data_test::ShippedStageNumbers();
    int pictured = 0;
    for (int n = 0; n < game::kStageCount; ++n) {
      const bool expected =
          n <= furthest && std::find(written.begin(), written.end(), n) != written.end();
      EXPECT_EQ(game.Stage(n).hasPicture, expected) << n;
      pictured += expected ? 1 : 0;
    }
    // Equal counts show that no picture was drawn twice and none for a card that does not show it.
    EXPECT_EQ(pictures.picturesDrawn, pictured);
    EXPECT_FALSE(game.Stage(0).hasPicture) << "the tutorial has no record";
    EXPECT_TRUE(game.Stage(1).hasPicture);
  }
}

TEST(StageSelect, TheWheelTurnsTheListAColumnANotch) {
  SelectGame game;
  game.Open("SelectScene");
  const float start = game.List().HorizontalNormalizedPosition();
  game.Script().Wheel(game.NextInputFrame(), {0.0f, -3.0f});  // towards the player
  game.RunFor(1.0);
  // The normalized position runs from 0 to 1 over the part of the content that does not fit the
  // view. Multiplying by that width turns it back into canvas units.
  const float hidden = game.List().ContentBounds().Width() - game.List().ViewBounds().Width();
  // Three notches move three columns of 256 units each, 768 in all.
  EXPECT_NEAR((game.List().HorizontalNormalizedPosition() - start) * hidden, 3 * 256.0f, 1.0f);
  // Ten notches back are more than the three gone forward, so the list has to stop at its start.
  game.Script().Wheel(game.NextInputFrame(), {0.0f, 10.0f});
  game.RunFor(1.0);
  EXPECT_FLOAT_EQ(game.List().HorizontalNormalizedPosition(), 0.0f) << "not past the start";
}

// A finger or the mouse flings the list: it goes on moving after the release.
class FlungList : public testing::TestWithParam<bool> {};

TEST_P(FlungList, GoesOnMovingAfterTheRelease) {
  SelectGame game;
  game.Open("SelectScene");
  // In screen pixels: 700 to the left along the middle of the screen, which pulls later columns
  // into view.
  const glm::vec2 from{1600.0f, 540.0f}, to{900.0f, 540.0f};
  if (GetParam())
    game.Script().TouchDrag(game.NextInputFrame(), 0, from, to, 8);
  else
    game.Script().Drag(game.NextInputFrame(), from, to, 8);
  // Outlasts the eight steps of the drag, so the position read next is one after the release.
  game.Step(10);
  const float released = game.List().HorizontalNormalizedPosition();
  EXPECT_GT(released, 0.0f);
  game.Step(20);
  EXPECT_GT(game.List().HorizontalNormalizedPosition(), released + 0.01f) << "inertia";
  EXPECT_TRUE(game.ButtonSounds().empty()) << "a drag over the cards chooses none";
  EXPECT_EQ(game.Scene(), "SelectScene");
}

// Bool runs the test with false for the mouse and true for the finger.
INSTANTIATE_TEST_SUITE_P(StageSelect, FlungList, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ByFinger" : "ByMouse");
                         });

TEST(StageSelect, KeysMoveTheFocusScrollToItAndEnterOpensAnOpenStage) {
  // Stages 0 to 40 are open, so the focus can move over open stages as well as locked ones.
  SelectGame game({{game::prefs::kMaxPlayingStage, 40}, {game::prefs::kNowPlayingStage, 9}});
  game.Open("SelectScene");
  game::SelectListNavigator& keys = game.Navigator();
  EXPECT_EQ(keys.focusedStage, 9) << "the focus starts on the current stage";
  EXPECT_FALSE(keys._FocusFrame->ActiveSelf()) << "and shows once a key is used";
  game.Key(Key::RIGHT);
  // Right moves one column, which is four stages: 9 + 4 = 13.
  EXPECT_EQ(keys.focusedStage, 13);
  EXPECT_TRUE(keys._FocusFrame->ActiveSelf());
  EXPECT_EQ(keys._FocusFrame->Parent(), &game.Stage(13).Object());
  game.Key(Key::DOWN);
  game.Key(Key::UP);
  game.Key(Key::UP);
  // Down and up move by one stage: 13 to 14, back to 13, then 12.
  EXPECT_EQ(keys.focusedStage, 12);
  game.Key(Key::END);
  EXPECT_EQ(keys.focusedStage, 79);
  // The focus moves in the frame of the key, while the list is given a second to scroll after it.
  game.RunFor(1.0);
  EXPECT_FLOAT_EQ(game.List().HorizontalNormalizedPosition(), 1.0f) << "scrolled to the end";
  game.Key(Key::RETURN);  // 79 is locked
  game.Step(30);
  EXPECT_EQ(game.Scene(), "SelectScene");
  game.Key(Key::PAGE_UP);
  // A page is as many columns as the view shows, at four stages a column, so the expected number
  // follows the navigator's own count.
  EXPECT_EQ(keys.focusedStage, 79 - 4 * keys.VisibleColumns());
  game.Key(Key::HOME);
  EXPECT_EQ(keys.focusedStage, 0);
  game.RunFor(1.0);
  EXPECT_FLOAT_EQ(game.List().HorizontalNormalizedPosition(), 0.0f);
  game.Key(Key::PAGE_DOWN);
  EXPECT_EQ(keys.focusedStage, 4 * keys.VisibleColumns());
  game.RunFor(1.0);
  EXPECT_GT(game.List().HorizontalNormalizedPosition(), 0.0f) << "the page after is in view";
  // From 4 * VisibleColumns a page back leads to stage 0, and Right then leads to stage 4, which
  // is open.
  game.Key(Key::PAGE_UP);
  game.Key(Key::RIGHT);
  game.Key(Key::RETURN);
  // The list holds every button sound of the run, so a single entry also shows that Enter on the
  // locked stage 79 made none.
  EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_3"}));
  game.RunFor(0.4);
  EXPECT_EQ(game.Scene(), "Stage4");
}

TEST(StageSelect, AnArrowHeldDownStepsOnAndOn) {
  SelectGame game;
  game.Open("SelectScene");
  // The key is pressed without a release and stays down until the KeyUp below.
  game.Script().KeyDown(game.NextInputFrame(), Key::DOWN);
  game.Step();
  EXPECT_EQ(game.Navigator().focusedStage, 1);
  game.RunFor(0.35);
  EXPECT_EQ(game.Navigator().focusedStage, 1) << "not before a while";
  game.RunFor(0.5);  // 0.85 s held: repeats at 0.4 s and every 0.09 s after
  // After the first repeat at 0.4 s, 0.45 s remain, which hold 0.45 / 0.09 = 5 more. That makes
  // six repeats on top of the first step; frame timing may shift it by one.
  EXPECT_NEAR(game.Navigator().focusedStage, 1 + 6, 1);
  game.Script().KeyUp(game.NextInputFrame(), Key::DOWN);
  game.Step();
  const int released = game.Navigator().focusedStage;
  game.RunFor(0.5);
  EXPECT_EQ(game.Navigator().focusedStage, released);
}

TEST(StageSelect, KeysRestWhileTheSettingsAreOpen) {
  SelectGame game;
  game.Open("SelectScene");
  // The panel is switched on directly, without going through its button.
  game.Navigator()._SettingPanel->SetActive(true);
  game.Key(Key::RIGHT);
  EXPECT_FALSE(game.Navigator().isKeyboardUsed);
  EXPECT_EQ(game.Navigator().focusedStage, 0);
  game.Navigator()._SettingPanel->SetActive(false);
  game.Key(Key::RIGHT);
  // 0 + 4. Had the key pressed under the panel been kept for later, the focus would now be on
  // stage 8.
  EXPECT_EQ(game.Navigator().focusedStage, 4);
}

TEST(StageSelect, TheHandleShowsWhileTheListMovesAndFadesAfter) {
  SelectGame game;
  game.Open("SelectScene");
  auto* erase = game.World().Find("Scrollbar")->GetComponent<game::ScrollBarErase>();
  // Gives the scene's opening time to settle, so that only the wheel can bring the handle up.
  game.RunFor(1.0);
  EXPECT_FLOAT_EQ(erase->_HandleImage->color.a, 0.0f) << "hidden while nothing moves";
  game.Script().Wheel(game.NextInputFrame(), {0.0f, -1.0f});
  game.Step(3);
  EXPECT_FLOAT_EQ(erase->_HandleImage->color.a, 1.0f);
  EXPECT_EQ(glm::vec3(erase->_HandleImage->color), game::ScrollBarErase::kHandleGrey);
  game.RunFor(1.5);
  EXPECT_FLOAT_EQ(erase->_HandleImage->color.a, 0.0f) << "faded out";
  auto* track = game.World().Find("Scrollbar")->GetComponent<game::ScrollBarHandleColor>();
  EXPECT_EQ(track->_HandleImage->color, game::ScrollBarHandleColor::kColor);
}

TEST(ScrollBarErase, ShowsForAShortWhileThenFadesOverFadeTimeOnRealTime) {
  testing_support::HeadlessGame game(0.05);
  // Game time stands still for the whole test, so the handle can fade only on real time, at 0.05 s
  // a frame.
  game.World().SetTimeScale(0.0f);
  engine::World& world = game.World();
  world.BeginBuild();
  engine::GameObject* bar = world.CreateObject("Bar");
  bar->AddComponent<engine::ui::RectTransform>();
  auto* image = bar->AddComponent<engine::ui::Image>();
  auto* erase = bar->AddComponent<game::ScrollBarErase>();
  erase->_HandleImage = image;
  world.EndBuild();
  game.Step();
  EXPECT_EQ(image->color.a, 0.0f);
  erase->EnableScrollBar();
  EXPECT_EQ(image->color.a, 1.0f);
  game.Step(3);  // 0.15 s
  EXPECT_TRUE(erase->isScrollBarFading);
  // The time shown starts anew with this call, so the three steps below are needed again before
  // the fade begins.
  erase->EnableScrollBar();  // a scroll event while it fades shows it again
  EXPECT_EQ(image->color.a, 1.0f);
  game.Step(3);
  game.Step(5);  // a quarter of a second into the fade
  // Half the alpha is gone after 0.25 s, so the whole fade takes about half a second. One frame is
  // worth 0.1 of alpha, and the tolerance allows for one frame either way.
  EXPECT_NEAR(image->color.a, 0.5f, 0.11f);
  // Eleven frames of fading make 0.55 s, just past its end.
  game.Step(6);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(erase->isScrollBarFading);
}

TEST(ScrollViewResetPosition, EveryEnableScrollsToTheTop) {
  testing_support::HeadlessGame game;
  game.Device().SetScreenSize(1280, 720);
  engine::World& world = game.World();
  world.BeginBuild();
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* viewObject = world.CreateObject("View", canvas);
  viewObject->AddComponent<engine::ui::RectTransform>()->SetSize(400.0f, 300.0f);
  engine::GameObject* content = world.CreateObject("Content", viewObject);
  // Content four times as tall as the view leaves 900 units to scroll; with nothing hidden the
  // position would mean little.
  content->AddComponent<engine::ui::RectTransform>()->SetSize(400.0f, 1200.0f);
  auto* view = viewObject->AddComponent<engine::ui::ScrollRect>();
  view->_Content = content->GetComponent<engine::ui::RectTransform>();
  view->horizontal = false;
  view->vertical = true;
  viewObject->AddComponent<game::ScrollViewResetPosition>();
  world.EndBuild();
  game.Step();
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f);
  // Moves away from the top, which is 1, so that finding 1 again must be the work of switching the
  // object off and on.
  view->SetVerticalNormalizedPosition(0.3f);
  viewObject->SetActive(false);
  viewObject->SetActive(true);
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f);
}

struct NamesCase {
  const char* name;
  const char* button;
  const char* line;
  const char* group;
  // The expected stage number, or -1 when one of the names cannot be read.
  int stage;
};

class StageNumberFromNames : public testing::TestWithParam<NamesCase> {};

TEST_P(StageNumberFromNames, ReadsTheDigitsOfTheThreeNames) {
  testing_support::HeadlessGame game;
  engine::World& world = game.World();
  // The function gets only the button, so the line and the group have to be its parent and
  // grandparent.
  engine::GameObject* group = world.CreateObject(GetParam().group);
  engine::GameObject* line = world.CreateObject(GetParam().line, group);
  engine::GameObject* button = world.CreateObject(GetParam().button, line);
  // The group gives the first stage, the line adds four a step and the button its own digit: 40 +
  // 3 * 4 + 2 = 54, and 60 + 4 * 4 + 3 = 79.
  EXPECT_EQ(ButtonEachStage::StageNumberFromNames(*button), GetParam().stage);
}

// The last three cases each spoil a single name, twice the button's and once the group's, and one
// bad name is enough for -1.
INSTANTIATE_TEST_SUITE_P(
    Names, StageNumberFromNames,
    testing::Values(NamesCase{"Stage54", "Stage Button 2", "Line 3", "040 Stages", 54},
                    NamesCase{"Stage0", "Stage Button 0", "Line 0", "000 Stages", 0},
                    NamesCase{"Stage79", "Stage Button 3", "Line 4", "060 Stages", 79},
                    NamesCase{"ShortName", "Stage 2", "Line 3", "040 Stages", -1},
                    NamesCase{"NoDigit", "Stage Button x", "Line 3", "040 Stages", -1},
                    NamesCase{"GroupWithoutNumber", "Stage Button 1", "Line 1", "Stages", -1}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

}  // namespace
