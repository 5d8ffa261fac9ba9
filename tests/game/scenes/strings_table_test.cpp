/*
 * Tests string lookup on small JSON texts parsed into local tables, then loads the game's own
 * table and scans its entries. The second argument of Text picks the language: 0 reads the "ja"
 * field and 1 the "en" field. Rejection is tested by parsing a good text first and a faulty one
 * into the same table, so that any trace of the second parse shows.
 */
#include "game/scenes/strings_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

using game::StringsTable;

TEST(StringsTable, ChoosesTheLanguageAndShowsAMissingIdAsItself) {
  StringsTable table;
  std::string error;
  ASSERT_TRUE(table.Parse(R"({"strings":[{"id":"a","ja":"エー","en":"A"},
                                          {"id":"b","ja":"ビー","en":"B"}]})",
                          error))
      << error;
  EXPECT_EQ(table.Text("a", 0), "エー");
  EXPECT_EQ(table.Text("a", 1), "A");
  EXPECT_EQ(table.Text("b", 7), "B");  // a language without texts of its own: the second one
  EXPECT_EQ(table.Text("nope", 0), "nope");
}

TEST(StringsTable, ADamagedFileLeavesTheTableAsItWas) {
  // From the third on, each text is valid JSON that breaks one rule: the root must be an object,
  // "strings" an array, both languages present, ids strings and ids unique.
  const char* faults[] = {
      "",
      "{ not json",
      R"([1, 2])",
      R"({"strings": {}})",
      R"({"strings":[{"id":"x","ja":"エックス"}]})",
      R"({"strings":[{"id":3,"ja":"三","en":"three"}]})",
      R"({"strings":[{"id":"x","ja":"一","en":"one"},{"id":"x","ja":"二","en":"two"}]})",
  };
  for (const char* json : faults) {
    SCOPED_TRACE(json);
    StringsTable table;
    std::string error;
    ASSERT_TRUE(table.Parse(R"({"strings":[{"id":"kept","ja":"ja","en":"en"}]})", error));
    EXPECT_FALSE(table.Parse(json, error));
    EXPECT_FALSE(error.empty());
    // The repeated-id text starts with a valid "x", so a table filled while still parsing would
    // hold two entries here.
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Text("kept", 1), "en");
  }
}

TEST(StringsTable, TheGameTableHoldsBothLanguagesForEveryText) {
  engine::Log log;
  ASSERT_TRUE(game::LoadGameStrings(log)) << (log.Lines().empty() ? "" : log.Lines().back());
  const StringsTable& table = game::GameStrings();
  for (const char* id : {"stage.start", "stage.good", "stage.great", "stage.clear", "stage.next",
                         "stage.number", "title.tap", "ending.tap", "thankyou.tap", "howto.tap"})
    EXPECT_TRUE(table.Has(id)) << id;
  for (const std::string& id : table.Ids()) {
    EXPECT_FALSE(table.Text(id, 0).empty()) << id;
    EXPECT_FALSE(table.Text(id, 1).empty()) << id;
    // The language options are names, written the same in either language.
    if (id != "settings.japanese" && id != "settings.english") {
      EXPECT_NE(table.Text(id, 0), table.Text(id, 1)) << id;
    }
  }
}

}  // namespace
