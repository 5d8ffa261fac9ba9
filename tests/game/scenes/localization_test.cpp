#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/scenes/strings_table.h"
#include "game/services/preference_keys.h"
#include "game/settings/text_localizer.h"
#include "game/settings/title_text_localizer.h"
#include "game/settings/title_tmp_text_localizer.h"
#include "game/settings/tmp_text_localizer.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Decodes UTF-8 and tells whether any character is a letter of a language: Latin,
// kana or CJK. Digits, spaces, punctuation and symbols such as stars are not.
bool HasLetters(const std::string& inputText) {
  for (size_t i = 0; i < inputText.size();) {
    const unsigned char lead = static_cast<unsigned char>(inputText[i]);
    char32_t code = lead;
    size_t length = 1;
    if (lead >= 0xF0) {
      code = lead & 0x07u;
      length = 4;
    } else if (lead >= 0xE0) {
      code = lead & 0x0Fu;
      length = 3;
    } else if (lead >= 0xC0) {
      code = lead & 0x1Fu;
      length = 2;
    }
    for (size_t k = 1; k < length && i + k < inputText.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(inputText[i + k]) & 0x3Fu);
    i += length;
    const bool latin = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
                       (code >= 0xC0 && code <= 0x24F);
    const bool kana = code >= 0x3040 && code <= 0x30FF;
    const bool cjk = (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF);
    const bool wide = (code >= 0xFF21 && code <= 0xFF5A) || (code >= 0xFF66 && code <= 0xFF9D);
    if (latin || kana || cjk || wide) return true;
  }
  return false;
}

// True when `inputText` is the table's text of some id in that language, maybe followed
// by a number (a stage number, say).
bool IsTableText(const std::string& inputText, int inputLanguage) {
  const game::StringsTable& table = game::GameStrings();
  for (const std::string& id : table.Ids()) {
    const std::string text = table.Text(id, inputLanguage);
    if (inputText.compare(0, text.size(), text) != 0) continue;
    const std::string rest = inputText.substr(text.size());
    if (!HasLetters(rest)) return true;
  }
  return false;
}

// True when `inputText` is a text of the table in that language in which each "{n}"
// stands for a number: what a component writes at run time from texts it was given.
bool IsFilledTableText(const std::string& inputText, int inputLanguage) {
  const game::StringsTable& table = game::GameStrings();
  for (const std::string& id : table.Ids()) {
    const std::string pattern = table.Text(id, inputLanguage);
    size_t p = 0, t = 0;
    bool match = true;
    while (match && p < pattern.size()) {
      if (pattern.compare(p, 3, "{n}") == 0) {
        const size_t start = t;
        while (t < inputText.size() && std::isdigit(static_cast<unsigned char>(inputText[t]))) ++t;
        match = t > start;
        p += 3;
      } else {
        match = t < inputText.size() && inputText[t] == pattern[p];
        ++p;
        ++t;
      }
    }
    if (match && t == inputText.size()) return true;
  }
  return false;
}

// Labels for whoever made a stage file, not for the player: they repeat the log's details.
const std::set<std::string> kUntranslatedDetails = {"Stage Load Error Detail"};

struct LocalizedText {
  int language;
  std::string text;
};

std::vector<LocalizedText> LocalizersOf(const engine::GameObject& inputObject) {
  std::vector<LocalizedText> out;
  for (auto* l : inputObject.GetComponents<game::TextLocalizer>())
    out.push_back({l->localizeNumber, l->localizeText});
  for (auto* l : inputObject.GetComponents<game::TitleTextLocalizer>())
    out.push_back({l->localizeNumber, l->localizeText});
  for (auto* l : inputObject.GetComponents<game::TMPTextLocalizer>())
    out.push_back({l->localizeNumber, l->localizeText});
  for (auto* l : inputObject.GetComponents<game::TitleTMPTextLocalizer>())
    out.push_back({l->localizeNumber, l->localizeText});
  return out;
}

std::string PathOf(const engine::GameObject& inputObject) {
  std::string path = inputObject.Name();
  for (const engine::GameObject* o = inputObject.Parent(); o; o = o->Parent())
    path = o->Name() + "/" + path;
  return path;
}

// Every label of the scene, shown or not: a label with words carries a localizer per
// language whose text comes from the strings table, and a shown one shows the text of
// the current language. Labels of figures and symbols only (counts, stars) need none.
void CheckLabels(GameFixture& inputFixture, int inputLanguage) {
  std::vector<engine::GameObject*> stack = inputFixture.World().RootObjects();
  int labels = 0;
  while (!stack.empty()) {
    engine::GameObject* object = stack.back();
    stack.pop_back();
    for (auto* child : object->Children()) stack.push_back(child);
    auto* label = object->GetComponent<engine::ui::Label>();
    if (!label) continue;
    ++labels;
    SCOPED_TRACE(PathOf(*object));
    const std::vector<LocalizedText> localizers = LocalizersOf(*object);
    if (localizers.empty()) {
      const bool fromTable = IsFilledTableText(label->text, inputLanguage);
      if (!kUntranslatedDetails.count(object->Name())) {
        EXPECT_TRUE(!HasLetters(label->text) || fromTable)
            << "a text outside the table: " << label->text;
      }
      continue;
    }
    std::set<int> languages;
    for (const LocalizedText& l : localizers) {
      languages.insert(l.language);
      EXPECT_TRUE(IsTableText(l.text, l.language)) << l.text;
      if (l.language == inputLanguage && object->ActiveInHierarchy()) {
        EXPECT_EQ(label->text, l.text);
      }
    }
    EXPECT_EQ(languages, (std::set<int>{0, 1}));
  }
  EXPECT_GT(labels, 0);
}

struct SceneCase {
  std::string scene;
  int language;
};

class EverySceneLabel : public ::testing::TestWithParam<SceneCase> {};

TEST_P(EverySceneLabel, ComesFromTheStringsTableInBothLanguages) {
  const SceneCase& c = GetParam();
  GameFixture fixture({{game::prefs::kLocalizeLanguage, c.language}});
  fixture.Load(c.scene);
  fixture.RunFor(1.0);
  CheckLabels(fixture, c.language);
}

// Every scene the game registers, in both languages.
std::vector<SceneCase> AllScenes() {
  GameFixture fixture;
  std::vector<SceneCase> out;
  for (const std::string& scene : fixture.World().SceneNames())
    for (int language : {0, 1}) out.push_back({scene, language});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, EverySceneLabel, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<SceneCase>& inputInfo) {
                           return inputInfo.param.scene +
                                  (inputInfo.param.language == 0 ? "_Japanese" : "_English");
                         });

}  // namespace
