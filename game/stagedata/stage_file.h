#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file layer has a namespace of its own: the colour circle controller's registry record
// is also called StageObject, and both live in one program.
namespace game::stagefile {

// Limits the reader and writer hold a stage file to. The walker and element limits are the
// capacities of the colour circle controller's registries (the walker limit also bounds the
// exit counts of "StageStarPeople"); the stage limit only keeps a damaged "TotalStage" count
// from allocating without bound (the game has kStageCount).
inline constexpr int STAGE_FILE_STAGE_MAX = 1000;
inline constexpr int STAGE_FILE_PEOPLE_MAX = 10;
inline constexpr int STAGE_FILE_OBJECT_MAX = 1000;
// Colour indices 0..9 ("Black" ... "White"); anything else would index past the colour materials.
inline constexpr int STAGE_FILE_COLOR_COUNT = 10;

// One stage element: an element row of the stage file.
struct StageObject {
  std::string templateName;
  std::string tagName;
  bool isStatic = false;
  glm::vec3 position{0.0f};  // world
  glm::vec3 rotation{0.0f};  // Euler angles in degrees, relative to the stage container
  glm::vec3 scale{0.0f};     // relative to the stage container

  bool operator==(const StageObject&) const = default;
};

// One stage: the header lines of its block and its element rows. A stage without a block in
// the file keeps these defaults.
struct StageData {
  float enterTimeInterval = 0.0f;
  int enterPeopleMax = 0;
  std::vector<int> enterPeopleColor;  // enterPeopleMax entries once "EnterPeopleMax" is read
  glm::ivec3 stageStarPeople{0};      // exit counts for one, two and three stars
  glm::vec3 entrancePosition{0.0f};
  glm::vec3 goalPosition{0.0f};
  int InitBGColor = 0;
  int StageDataCount = 0;
  std::vector<StageObject> stageObject;  // StageDataCount entries

  bool operator==(const StageData&) const = default;
};

// A whole loadable file: stageData[n - 1] holds stage n.
struct StageFile {
  int stageMax = 0;
  std::vector<StageData> stageData;

  bool operator==(const StageFile&) const = default;
};

struct StageFileError {
  int line = 0;  // 1-based; one past the last line when the file ends too early
  std::string reason;

  std::string ToString() const;  // "line 12: reason"
};

struct StageReadResult {
  StageFile file;  // empty when error is set: a bad line rejects the whole file
  std::optional<StageFileError> error;

  bool Ok() const { return !error.has_value(); }
};

// Reads an already decoded stage file. Stops at the first line it cannot interpret.
StageReadResult ReadStageFile(std::string_view inputText);

struct StageWriteResult {
  std::string text;  // empty when error is set
  std::optional<std::string> error;

  bool Ok() const { return !error.has_value(); }
};

// One stage block as the exporter writes it: the nine header lines, then the element rows, each
// line ended by "\n". The stage number is written verbatim (it comes from the scene name).
// Fails, writing nothing, on a record the reader would not take back: a colour list shorter
// than enterPeopleMax, StageDataCount differing from the rows, a text holding a comma or a line
// break, a template name starting "//", a colour outside 0..9, a count (star counts included)
// beyond the limits, or a float that is not finite.
StageWriteResult WriteStageBlock(std::string_view inputStageNumber, const StageData& inputStage);

// A loadable file: the "TotalStage" line, then the block of every record that differs from an
// empty one, numbered by its place in the array (records left out read back empty).
StageWriteResult WriteStageFile(const StageFile& inputFile);

// The exporter's float form: general, at most seven significant digits, no trailing zeros,
// exponent as "E" with a sign and two digits (2, 0.5, -3.25, 1E-05, 1E+07); negative zero as "0".
std::string FormatStageFloat(float inputValue);

// The reader's value forms; blanks (space, tab) around the value are tolerated, never inside it.
// Integers: optional sign, decimal, 32-bit. Floats: optional sign, "." decimal separator whatever
// the process locale, optional exponent; values too small for a float read as zero, values too
// large fail. Booleans: "True" or "False" in any letter case.
std::optional<int> ParseStageInt(std::string_view inputText);
std::optional<float> ParseStageFloat(std::string_view inputText);
std::optional<bool> ParseStageBool(std::string_view inputText);

}  // namespace game::stagefile
