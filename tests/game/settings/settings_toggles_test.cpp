/*
 * Checks what choosing an option in the settings panel changes, and what merely opening the panel
 * leaves alone. A tap on an option travels through its toggle to the preference store, to the
 * global value in StageManager and to whatever the setting governs, such as the mixer volume, the
 * device requests, the outline image or the labels. The fixture records store writes, device
 * requests and audio events, and a test clears such a record just before the step it studies, so
 * that only that step's effects are counted. The settings are globals, so each test loads its own
 * scene before reading them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/render/post_processing.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle_group.h"
#include "game/scenes/strings_table.h"
#include "game/services/audio_manager.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/settings/setting_toggle.h"
#include "game/settings/toggle_bgm.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/settings/settings_test_support.h"

namespace {

using engine::device::DeviceRequest;
using engine::store::MemoryStore;
using game::StageManager;
using settings_test::Named;
using settings_test::OpenPanel;
using settings_test::Option;
using settings_test::ScreenPointOf;
using settings_test::TapOn;
using stage_play_test::ButtonSoundsPlayed;
using testing_support::GameFixture;

// The writes of one key since the events were last cleared, each with whether a flush
// followed it at once.
std::vector<std::pair<int, bool>> WritesOf(MemoryStore& inputStore, const std::string& inputKey) {
  std::vector<std::pair<int, bool>> out;
  const auto& events = inputStore.Events();
  // Only the very next event counts as the flush. A write of 1 followed by FLUSH gives {1, true};
  // with another key's write in between it gives {1, false}, and so does a write that is the last
  // event, where the size check stops the read past the end.
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].kind == MemoryStore::Kind::SET_INT && events[i].key == inputKey)
      out.push_back({events[i].value,
                     i + 1 < events.size() && events[i + 1].kind == MemoryStore::Kind::FLUSH});
  return out;
}

// The options that are on in one setting's group.
std::vector<std::string> OptionsOn(GameFixture& inputFixture, const std::string& inputClass) {
  std::vector<std::string> on;
  // The group object is named after the setting's class, as in "Setting ToggleBGM". The result may
  // hold no name or several, so a group that fails to keep its options exclusive shows up in the
  // comparison.
  auto* group =
      Named(inputFixture, "Setting " + inputClass).GetComponent<engine::ui::ToggleGroup>();
  for (engine::ui::Toggle* toggle : group->Toggles())
    if (toggle->IsOn()) on.push_back(toggle->Object().Name());
  return on;
}

// The shadow's size is the visible sign of an option's state, so it is compared with the on and
// off sizes of SettingToggle.
glm::vec2 ShadowOf(GameFixture& inputFixture, const std::string& inputOption) {
  return Named(inputFixture, inputOption)
      .FindChild("Shadow")
      ->GetComponent<engine::ui::RectTransform>()
      ->size;
}

struct OptionCase {
  const char* option;  // the option's object
  const char* key;
  int value;
  // Points at a static member of StageManager, so reading through it after a tap gives the current
  // value and not a copy from when the case was built.
  int* setting;
};

// GoogleTest accepts only letters, digits and underscores in a case name, and each name must be
// unique in its suite. "ToggleBGM: 0" first becomes "ToggleBGM__0", then the repeated underscore
// is dropped to give "ToggleBGM_0"; the digit keeps the options of one setting apart.
std::string CaseName(const ::testing::TestParamInfo<OptionCase>& inputInfo) {
  std::string name = inputInfo.param.option;
  for (char& c : name)
    if (c == ':' || c == ' ') c = '_';
  std::string out;
  for (char c : name)
    if (!(c == '_' && !out.empty() && out.back() == '_')) out += c;
  return out;
}

// Holds no fixture of its own, because the store's starting contents depend on the case and are
// passed to GameFixture in the test body.
class ChoosingAnOption : public ::testing::TestWithParam<OptionCase> {};

// Every option of every setting, chosen on the title with another option stored: its key
// is written once and flushed, the global setting follows, button sound 2 plays; choosing
// it again writes nothing and plays nothing.
TEST_P(ChoosingAnOption, WritesItsKeyOnceAndNothingWhenChosenAgain) {
  const OptionCase& c = GetParam();
  // Any value other than the one under test will do: 0 gets 1, while 1 and 2 get 0. Starting with
  // the option already on would make the first tap a repeat that writes nothing.
  const int other = c.value == 0 ? 1 : 0;
  GameFixture fixture({{c.key, other}});
  fixture.Load("TitleScene");
  fixture.Step();
  OpenPanel(fixture);
  fixture.Store().ClearEvents();
  ASSERT_FALSE(Option(fixture, c.option).IsOn());

  TapOn(fixture, Named(fixture, c.option));
  EXPECT_TRUE(Option(fixture, c.option).IsOn());
  EXPECT_EQ(WritesOf(fixture.Store(), c.key), (std::vector<std::pair<int, bool>>{{c.value, true}}));
  EXPECT_EQ(*c.setting, c.value);
  EXPECT_EQ(ButtonSoundsPlayed(fixture), (std::vector<int>{0, 2}));
  EXPECT_EQ(ShadowOf(fixture, c.option), game::SettingToggle::kShadowOnSize);

  // The second tap falls on an option that is already on. It has to stay on, since switching it
  // off would leave its group with no choice.
  TapOn(fixture, Named(fixture, c.option));
  EXPECT_EQ(WritesOf(fixture.Store(), c.key).size(), 1u);
  EXPECT_EQ(ButtonSoundsPlayed(fixture), (std::vector<int>{0, 2}));
  EXPECT_TRUE(Option(fixture, c.option).IsOn());
}

// Each row ties an option's object name to its key, its value and its global. An option added to
// the panel is covered only once it has a row here.
INSTANTIATE_TEST_SUITE_P(
    EveryOption, ChoosingAnOption,
    ::testing::Values(
        OptionCase{"ToggleBGM: 0", game::prefs::kBGMEnable, 0, &StageManager::BGMEnable},
        OptionCase{"ToggleBGM: 1", game::prefs::kBGMEnable, 1, &StageManager::BGMEnable},
        OptionCase{"ToggleSE: 0", game::prefs::kSEEnable, 0, &StageManager::SEEnable},
        OptionCase{"ToggleSE: 1", game::prefs::kSEEnable, 1, &StageManager::SEEnable},
        OptionCase{"ToggleEdge: 0", game::prefs::kEdgeEnable, 0, &StageManager::edgeEnable},
        OptionCase{"ToggleEdge: 1", game::prefs::kEdgeEnable, 1, &StageManager::edgeEnable},
        OptionCase{"ToggleGraphics: 0", game::prefs::kGraphicsSetting, 0,
                   &StageManager::graphicsSetting},
        OptionCase{"ToggleGraphics: 1", game::prefs::kGraphicsSetting, 1,
                   &StageManager::graphicsSetting},
        OptionCase{"ToggleGraphics: 2", game::prefs::kGraphicsSetting, 2,
                   &StageManager::graphicsSetting},
        OptionCase{"ToggleImage: 0", game::prefs::kStageImageEnable, 0,
                   &StageManager::stageImageEnable},
        OptionCase{"ToggleImage: 1", game::prefs::kStageImageEnable, 1,
                   &StageManager::stageImageEnable},
        OptionCase{"ToggleColorSymbol: 0", game::prefs::kColorSymbolEnable, 0,
                   &StageManager::colorSymbolEnable},
        OptionCase{"ToggleColorSymbol: 1", game::prefs::kColorSymbolEnable, 1,
                   &StageManager::colorSymbolEnable},
        OptionCase{"ToggleLanguage: 0", game::prefs::kLocalizeLanguage, 0,
                   &StageManager::localizeLanguage},
        OptionCase{"ToggleLanguage: 1", game::prefs::kLocalizeLanguage, 1,
                   &StageManager::localizeLanguage}),
    CaseName);

TEST(SettingToggles, OpeningThePanelShowsTheStoredOptionsWithoutSoundWriteOrChange) {
  // The 7 for the stage image is deliberately a value without an option; effects and outlines have
  // no stored value at all.
  GameFixture fixture({{game::prefs::kBGMEnable, 1},
                       {game::prefs::kGraphicsSetting, 2},
                       {game::prefs::kLocalizeLanguage, 1},
                       {game::prefs::kStageImageEnable, 7}});
  fixture.Load("TitleScene");
  fixture.Step();
  // All three records are emptied after loading, so whatever they hold at the end was caused by
  // opening the panel.
  fixture.Store().ClearEvents();
  fixture.Device().ClearRequests();
  fixture.AudioRecorder().ClearEvents();
  OpenPanel(fixture);

  using Names = std::vector<std::string>;
  EXPECT_EQ(OptionsOn(fixture, "ToggleBGM"), Names{"ToggleBGM: 1"});
  // With nothing stored for this key, the option shown is the one for 0.
  EXPECT_EQ(OptionsOn(fixture, "ToggleSE"), Names{"ToggleSE: 0"});
  EXPECT_EQ(OptionsOn(fixture, "ToggleEdge"), Names{"ToggleEdge: 0"});
  EXPECT_EQ(OptionsOn(fixture, "ToggleGraphics"), Names{"ToggleGraphics: 2"});
  EXPECT_EQ(OptionsOn(fixture, "ToggleLanguage"), Names{"ToggleLanguage: 1"});
  // A stored value no option carries leaves every option of its group off.
  EXPECT_EQ(OptionsOn(fixture, "ToggleImage"), Names{});
  EXPECT_EQ(ShadowOf(fixture, "ToggleBGM: 1"), game::SettingToggle::kShadowOnSize);
  EXPECT_EQ(ShadowOf(fixture, "ToggleBGM: 0"), game::SettingToggle::kShadowOffSize);

  EXPECT_TRUE(fixture.Store().Events().empty());
  EXPECT_EQ(ButtonSoundsPlayed(fixture), std::vector<int>{0});  // the open button's only
  // Switching the toggles to their stored state must not count as a choice, or the volumes would
  // be set again here. Play events are allowed, as the open button makes one.
  for (const auto& event : fixture.AudioRecorder().Events())
    EXPECT_NE(event.kind, engine::audio::NullAudioBackend::EventKind::VOLUME);
  EXPECT_TRUE(fixture.Device().Requests().empty());
}

float MixerDecibels(const char* inputParameter) {
  // Starts at 1, a level no step below expects, so a read that left it untouched could not pass
  // for 0 or -80.
  float decibels = 1.0f;
  game::AudioManager::instance->_AudioMixer->GetFloat(inputParameter, decibels);
  return decibels;
}

TEST(SettingToggles, MusicAndEffectsVolumesFollowAtOnceAfterTheClickSound) {
  GameFixture fixture;
  fixture.Load("TitleScene");
  fixture.Step();
  OpenPanel(fixture);
  struct Step {
    const char* option;
    const char* parameter;
    float decibels;
  };
  // Option 1 is the silent one, at -80 decibels, and option 0 the audible one, despite the word
  // "Enable" in the settings' names. Both start at 0, so muting comes first and every tap is a
  // real change.
  for (const Step& step :
       {Step{"ToggleBGM: 1", "BGMVol", -80.0f}, Step{"ToggleSE: 1", "SEVol", -80.0f},
        Step{"ToggleBGM: 0", "BGMVol", 0.0f}, Step{"ToggleSE: 0", "SEVol", 0.0f}}) {
    SCOPED_TRACE(step.option);
    fixture.AudioRecorder().ClearEvents();
    TapOn(fixture, Named(fixture, step.option));
    EXPECT_EQ(MixerDecibels(step.parameter), step.decibels);
    // The click is asked for before the volume changes.
    using Kind = engine::audio::NullAudioBackend::EventKind;
    std::vector<Kind> kinds;
    for (const auto& event : fixture.AudioRecorder().Events())
      if (event.kind != Kind::STOP) kinds.push_back(event.kind);
    // An exact match also demands that each choice makes one click and one volume change, no more.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PLAY_ONE_SHOT, Kind::VOLUME}));
  }
}

TEST(SettingToggles, GraphicsLevelSetsResolutionAndFrameRateAndTheTitleCameraNextFrame) {
  GameFixture fixture;  // 1920 x 1080, level 0
  fixture.Load("TitleScene");
  fixture.Step();
  auto* effects = Named(fixture, "Main Camera").GetComponent<engine::render::PostProcessing>();
  ASSERT_TRUE(effects->Enabled());
  OpenPanel(fixture);

  struct Step {
    const char* option;
    DeviceRequest resolution;
    int quality;
    int frameRate;
    bool postProcessing;
  };
  // Level 0 is already in force, so the walk runs 2, 1, 0 to make each tap a change. The quality
  // number runs the other way from the level: 4 for level 0, 3 for level 1, 2 for level 2. Level 2
  // is the lightest, with 30 frames a second and no post-processing.
  for (const Step& step :
       {Step{"ToggleGraphics: 2", DeviceRequest::Resolution(800, 450, 30), 2, 30, false},
        Step{"ToggleGraphics: 1", DeviceRequest::Resolution(800, 450, 60), 3, 60, true},
        Step{"ToggleGraphics: 0", DeviceRequest::Resolution(960, 540, 60), 4, 60, true}}) {
    SCOPED_TRACE(step.option);
    fixture.Device().ClearRequests();
    TapOn(fixture, Named(fixture, step.option));
    // The whole list is compared, so the order of the four requests matters and an additional one
    // fails the step.
    EXPECT_EQ(fixture.Device().Requests(),
              (std::vector<DeviceRequest>{DeviceRequest::QualityLevel(step.quality),
                                          step.resolution, DeviceRequest::VSyncCount(0),
                                          DeviceRequest::TargetFrameRate(step.frameRate)}));
    EXPECT_EQ(effects->Enabled(), step.postProcessing);
  }
  EXPECT_EQ(effects->profile, engine::render::PostProcessProfile::High());
}

// A stage whose first colour change has drawn the outlines.
struct StageWithOutlines : ::testing::Test {
  GameFixture fixture;
  void SetUp() override {
    fixture.Load("Stage1");
    fixture.RunFor(1.5);
    // This drag over the colour ring makes the first colour change, which the outlines wait for;
    // the eight steps after it outlast its four frames.
    fixture.Script().Drag(fixture.NextInputFrame(), {900.0f, 300.0f}, {900.0f, 400.0f}, 4);
    fixture.Step(8);
  }
  engine::GameObject& EdgeImage() { return Named(fixture, "Edge Image"); }
};

TEST_F(StageWithOutlines, TheOutlineImageFollowsTheSettingAtOnce) {
  // Without an image showing at the start, the check that option 1 hides it would prove nothing.
  ASSERT_TRUE(EdgeImage().ActiveSelf());
  OpenPanel(fixture);
  TapOn(fixture, Named(fixture, "ToggleEdge: 1"));
  EXPECT_EQ(StageManager::edgeEnable, 1);
  EXPECT_FALSE(EdgeImage().ActiveSelf());

  // Counted right before the tap, so the growth comes from the tap's own frames. Bringing the
  // outlines back has to render again, not just show the object.
  const size_t rendersBefore = fixture.Game().RenderRecorder().CameraRenders().size();
  TapOn(fixture, Named(fixture, "ToggleEdge: 0"));
  EXPECT_TRUE(EdgeImage().ActiveSelf());
  EXPECT_GT(fixture.Game().RenderRecorder().CameraRenders().size(), rendersBefore);
}

TEST(SettingToggles, BeforeTheFirstColourChangeOutlinesOnShowNothingYet) {
  // Starts with outlines off, as 1 is the hidden state, and changes no colour. Choosing 0 then
  // updates the setting, but there is no drawn outline to show, so the image stays inactive.
  GameFixture fixture({{game::prefs::kEdgeEnable, 1}});
  fixture.Load("Stage1");
  fixture.RunFor(1.0);
  OpenPanel(fixture);
  TapOn(fixture, Named(fixture, "ToggleEdge: 0"));
  EXPECT_EQ(StageManager::edgeEnable, 0);
  EXPECT_FALSE(Named(fixture, "Edge Image").ActiveSelf());
}

std::string Text(GameFixture& inputFixture, const std::string& inputName) {
  return Named(inputFixture, inputName).GetComponent<engine::ui::Label>()->text;
}

TEST(SettingToggles, ALanguageChosenOnTheTitleRelabelsItInTheSameFrame) {
  GameFixture fixture({{game::prefs::kLocalizeLanguage, 0}});
  fixture.Load("TitleScene");
  fixture.Step();
  // Expected texts come from the game's own table, so a change of wording does not break the test.
  const auto& strings = game::GameStrings();
  ASSERT_EQ(Text(fixture, "Text Tagline"), strings.Text("title.tagline", 0));
  OpenPanel(fixture);

  // The tap is scripted by hand because TapOn runs both of its frames at once, and this test has
  // to look between the press and the release.
  fixture.Script().Tap(fixture.NextInputFrame(),
                       ScreenPointOf(Named(fixture, "ToggleLanguage: 1")));
  fixture.Step();  // pressed
  EXPECT_EQ(StageManager::localizeLanguage, 0);
  fixture.Step();  // released: the option is chosen, and the frame's texts follow
  EXPECT_EQ(StageManager::localizeLanguage, 1);
  EXPECT_EQ(Text(fixture, "Text Tagline"), strings.Text("title.tagline", 1));
  // The panel's own labels are the title's too.
  EXPECT_EQ(Text(fixture, "Setting Title"), strings.Text("settings.title", 1));
}

TEST(SettingToggles, ALanguageChosenInAStageShowsWhenTheSceneIsNextLoaded) {
  GameFixture fixture({{game::prefs::kLocalizeLanguage, 0}});
  fixture.Load("Stage2");
  fixture.Step();
  const auto& strings = game::GameStrings();
  OpenPanel(fixture);
  TapOn(fixture, Named(fixture, "ToggleLanguage: 1"));
  EXPECT_EQ(StageManager::localizeLanguage, 1);
  // A few frames more show that the labels are really left alone, not just late. The global has
  // already changed, unlike on the title, where the texts follow in the same frame.
  fixture.Step(5);
  EXPECT_EQ(Text(fixture, "Stage Number"), strings.Text("stage.number", 0) + " 2");
  EXPECT_EQ(Text(fixture, "Setting Title"), strings.Text("settings.title", 0));

  // Loading the stage again builds its labels under the new language; the " 2" after the
  // translated word is the stage's number.
  fixture.World().LoadScene("Stage2");
  fixture.Step(2);
  EXPECT_EQ(Text(fixture, "Stage Number"), strings.Text("stage.number", 1) + " 2");
}

TEST(SettingToggles, AnOptionWhoseNameCarriesNoValueIsLoggedAndDoesNothing) {
  GameFixture fixture;
  // A scene made by hand, since the faulty name is needed on a real object: "on" stands where the
  // option's number should be.
  fixture.World().RegisterScene("Broken", [](engine::World& w) {
    game::CreateServices(w);
    engine::GameObject* object = w.CreateObject("ToggleBGM: on");
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    auto* setting = object->AddComponent<game::ToggleBGM>();
    // The listener drops the toggle's bool. The cast makes the object pointer match the class
    // named in the member pointer.
    toggle->onValueChanged.AddListener(engine::ui::BindIgnoringArgs<bool>(
        static_cast<game::SettingToggle*>(setting), &game::SettingToggle::OnToggleChange));
  });
  fixture.Load("Broken");
  fixture.Step();
  fixture.Store().ClearEvents();
  auto& toggle = *Named(fixture, "ToggleBGM: on").GetComponent<engine::ui::Toggle>();
  // Switched in code, as this scene has no panel to tap; the change reaches the setting through
  // the listener added above.
  toggle.SetIsOn(true);
  EXPECT_TRUE(fixture.Store().Events().empty());
  EXPECT_TRUE(fixture.World().GetLog().Contains("ToggleBGM: on"));
}

}  // namespace
