/*
 * Turns the JSON list of texts into a map from id to its two languages and answers lookups from
 * it. LoadGameStrings reads the resource and hands its text to Parse on the one table that
 * GameStrings returns; a failed read and a failed parse end in the same log line and a false
 * result. Lookups made before a successful load give back the ids.
 */
#include "game/scenes/strings_table.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/text/text.h"

namespace game {

bool StringsTable::Parse(std::string_view json, std::string& error) {
  // With exceptions switched off, a syntax error gives a discarded value instead of a throw, so
  // that is tested first.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!document.is_object() || !document.contains("strings") || !document["strings"].is_array()) {
    error = "no \"strings\" list";
    return false;
  }
  // Filled apart from texts_ and moved over only once the last entry has passed, so a fault in a
  // later entry cannot leave a half-replaced table.
  std::map<std::string, Entry, std::less<>> texts;
  size_t index = 0;
  for (const auto& item : document["strings"]) {
    auto field = [&](const char* name) -> const nlohmann::json* {
      if (!item.is_object() || !item.contains(name) || !item[name].is_string()) return nullptr;
      return &item[name];
    };
    const auto* id = field("id");
    const auto* japanese = field("ja");
    const auto* english = field("en");
    if (!id || !japanese || !english) {
      error = "entry " + std::to_string(index) + " needs the strings \"id\", \"ja\" and \"en\"";
      return false;
    }
    const std::string key = id->get<std::string>();
    // emplace leaves the first entry in place and reports false when the id is taken.
    if (!texts.emplace(key, Entry{japanese->get<std::string>(), english->get<std::string>()})
             .second) {
      error = "the id \"" + key + "\" appears twice";
      return false;
    }
    ++index;
  }
  texts_ = std::move(texts);
  return true;
}

std::string StringsTable::Text(const std::string& inputId, int inputLanguage) const {
  auto it = texts_.find(inputId);
  if (it == texts_.end()) return inputId;
  return inputLanguage == 0 ? it->second.japanese : it->second.english;
}

std::vector<std::string> StringsTable::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, entry] : texts_) ids.push_back(id);
  return ids;
}

StringsTable& GameStrings() {
  static StringsTable table;
  return table;
}

bool LoadGameStrings(engine::Log& inputLog) {
  const engine::text::TextResult file = engine::text::ReadTextResource(StringsTable::kResource);
  std::string error;
  if (!file) {
    error = file.error;
  } else if (GameStrings().Parse(file.text, error)) {
    return true;
  }
  inputLog.Write(std::string("strings table ") + StringsTable::kResource + " could not be read (" +
                 error + "); texts show their ids");
  return false;
}

}  // namespace game
