/*
 * Checks what the localizers write into a label for a given language, and when they write it. Each
 * label carries one localizer per language, and the one whose number equals
 * StageManager::localizeLanguage supplies text and, depending on its kind, size and font. That
 * language is a static shared by all the games in the process, so each test sets it itself, and
 * does so before loading the scene, because the kinds without a title in their name do not follow
 * a later change. The tests then run a frame and read the labels back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_label.h"
#include "game/services/stage_manager.h"
#include "game/settings/text_localizer.h"
#include "game/settings/title_text_localizer.h"
#include "game/settings/title_tmp_text_localizer.h"
#include "game/settings/tmp_text_localizer.h"
#include "tests/support/game_fixture.h"

namespace {

using game::StageManager;
using testing_support::GameFixture;

// Adds a localizer of kind T per language to the object, with texts "ja"/"en" and sizes
// 40/30.
template <class T>
void Localize(engine::GameObject& inputObject) {
  const char* texts[] = {"ja", "en"};
  for (int language = 0; language < 2; ++language) {
    // The fields are filled in after AddComponent returns, so a localizer may only read them
    // later, when it is started. Both localizers sit on the same object, and only the one for the
    // current language may write.
    auto* localizer = inputObject.AddComponent<T>();
    localizer->localizeNumber = language;
    localizer->localizeText = texts[language];
    // The branch is dropped at compile time for TitleTextLocalizer, so that type need not have a
    // font size field for the template to compile.
    if constexpr (!std::is_same_v<T, game::TitleTextLocalizer>)
      localizer->localizeFontSize = language == 0 ? 40 : 30;
    if constexpr (std::is_same_v<T, game::TMPTextLocalizer> ||
                  std::is_same_v<T, game::TitleTMPTextLocalizer>)
      localizer->localizeFont = language == 0 ? "JA Font" : "EN Font";
  }
}

// Four labels, one per kind of localizer, each configured as "configured" in size 20.
void LabelsScene(engine::World& inputWorld) {
  // Both kinds of label are set up through a Label pointer, which works because RichLabel derives
  // from Label.
  auto label = [&](const char* inputName, bool inputRich) {
    engine::GameObject* object = inputWorld.CreateObject(inputName);
    engine::ui::Label* text = inputRich ? object->AddComponent<engine::ui::RichLabel>()
                                        : object->AddComponent<engine::ui::Label>();
    text->text = "configured";
    text->fontSize = 20.0f;
    return object;
  };
  Localize<game::TextLocalizer>(*label("Plain", false));
  Localize<game::TitleTextLocalizer>(*label("Title Plain", false));
  Localize<game::TMPTextLocalizer>(*label("Rich", true));
  Localize<game::TitleTMPTextLocalizer>(*label("Title Rich", true));
}

struct Localizers : ::testing::Test {
  GameFixture fixture;
  // The language comes first and the load after it, so the localizers find it when they start.
  void Open(int inputLanguage) {
    StageManager::localizeLanguage = inputLanguage;
    fixture.World().RegisterScene("Labels", LabelsScene);
    fixture.Load("Labels");
    fixture.Step();
  }
  engine::ui::Label& Label(const char* inputName) {
    // Finds the rich labels too, through their base class. The name must be one that LabelsScene
    // makes, as the result of Find is not checked.
    return *fixture.World().Find(inputName)->GetComponent<engine::ui::Label>();
  }
  engine::ui::RichLabel& Rich(const char* inputName) {
    return *fixture.World().Find(inputName)->GetComponent<engine::ui::RichLabel>();
  }
};

TEST(LocalizerKinds, EachLabelShowsTheTextOfTheCurrentLanguage) {
  struct Case {
    int language;
    const char* text;
    float size;
  };
  for (const Case& c : {Case{0, "ja", 40.0f}, Case{1, "en", 30.0f}}) {
    SCOPED_TRACE(c.language);
    // A new game for each language, since the kinds that write only once would keep the text of
    // the first.
    GameFixture fresh;
    StageManager::localizeLanguage = c.language;
    fresh.World().RegisterScene("Labels", LabelsScene);
    fresh.Load("Labels");
    fresh.Step();
    for (const char* name : {"Plain", "Title Plain", "Rich", "Title Rich"}) {
      SCOPED_TRACE(name);
      const auto& label = *fresh.World().Find(name)->GetComponent<engine::ui::Label>();
      EXPECT_EQ(label.text, c.text);
      // The plain title kind writes the text only.
      EXPECT_EQ(label.fontSize, std::string(name) == "Title Plain" ? 20.0f : c.size);
    }
  }
}

TEST_F(Localizers, ALanguageNoLocalizerServesLeavesTheLabelsAsConfigured) {
  // The localizers serve 0 and 1, so 5 matches neither and the configured text and size must stay
  // as they were.
  Open(5);
  for (const char* name : {"Plain", "Title Plain", "Rich", "Title Rich"}) {
    EXPECT_EQ(Label(name).text, "configured") << name;
    EXPECT_EQ(Label(name).fontSize, 20.0f) << name;
  }
}

TEST_F(Localizers, ARichTextLabelGetsItsLanguagesFontAndAFaintBlackOutline) {
  Open(1);
  for (const char* name : {"Rich", "Title Rich"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Rich(name).font, "EN Font");
    EXPECT_EQ(Rich(name).outlineWidth, 0.5f);
    // 26 of 255 is an opacity of about a tenth.
    EXPECT_EQ(Rich(name).outlineColor, glm::vec4(0.0f, 0.0f, 0.0f, 26.0f / 255.0f));
  }
}

TEST_F(Localizers, OnlyTheTitleKindsFollowALanguageChangeOnTheNextFrame) {
  Open(0);
  StageManager::localizeLanguage = 1;
  // One frame is all the title kinds get to notice the change.
  fixture.Step();
  EXPECT_EQ(Label("Title Plain").text, "en");
  EXPECT_EQ(Label("Title Rich").text, "en");
  EXPECT_EQ(Rich("Title Rich").font, "EN Font");
  // These two wrote their text when the scene started and keep it, although the language is now 1.
  EXPECT_EQ(Label("Plain").text, "ja");
  EXPECT_EQ(Label("Rich").text, "ja");
}

// A label shown for the first time in the middle of a frame already has its text when
// that frame is drawn.
TEST_F(Localizers, ALabelShownLaterIsWrittenBeforeItIsFirstDrawn) {
  StageManager::localizeLanguage = 1;
  fixture.World().RegisterScene("Later", [](engine::World& w) {
    engine::GameObject* object = w.CreateObject("Later");
    object->AddComponent<engine::ui::Label>();
    Localize<game::TextLocalizer>(*object);
    // Switched off while the scene is still being built, so its localizer has not run by the time
    // the scene is up.
    object->SetActive(false);
  });
  fixture.Load("Later");
  fixture.Step();
  engine::GameObject* later = nullptr;
  // The root objects are searched because they include the label while it is inactive.
  for (auto* root : fixture.World().RootObjects())
    if (root->Name() == "Later") later = root;
  ASSERT_NE(later, nullptr);
  // Still empty after a whole frame: an inactive label is not written.
  EXPECT_EQ(later->GetComponent<engine::ui::Label>()->text, "");
  later->SetActive(true);
  // No frame is run between SetActive and this check, so the text must be written within the
  // SetActive call itself. A localizer that waited for the next update would fail here.
  EXPECT_EQ(later->GetComponent<engine::ui::Label>()->text, "en");
}

}  // namespace
