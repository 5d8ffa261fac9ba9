#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace game {

// The player-facing texts: for each id, the Japanese text and the second language's.
// Read at start-up from data/strings/strings.json:
//   { "strings": [ { "id": "stage.start", "ja": "スタート！", "en": "Start!" }, ... ] }
class StringsTable {
 public:
  static constexpr const char* kResource = "strings/strings.json";

  // Replaces the table with the texts of `json`. On any fault (not JSON, an entry without
  // a string id, ja or en, an id twice) the table stays as it was and `error` says why.
  bool Parse(std::string_view json, std::string& error);

  // Language 0 is Japanese, any other value the second language. An id the table does not
  // hold comes back as itself, so a missing text shows as its id rather than as nothing.
  std::string Text(const std::string& inputId, int inputLanguage) const;
  bool Has(const std::string& inputId) const { return texts_.count(inputId) != 0; }
  std::vector<std::string> Ids() const;
  size_t Size() const { return texts_.size(); }

 private:
  struct Entry {
    std::string japanese;
    std::string english;
  };
  std::map<std::string, Entry, std::less<>> texts_;
};

// The game's table, shared by every scene builder.
StringsTable& GameStrings();
// Reads the game's table from the data folder; a file that is missing or damaged is
// reported in one log line and leaves the texts showing their ids.
bool LoadGameStrings(engine::Log& inputLog);

}  // namespace game
