/*
 * Reads and writes stage files, a comma-separated text of key lines and element rows. Reading runs
 * through one StageReader: LineCursor hands out a line, SplitFields cuts it into fields, and the
 * key in the first field chooses which part of the current stage record is filled. "StageNumber"
 * moves that current record, and "TotalStage" must come before any key that fills one. The first
 * error stops the read, and only its line and reason are returned. Writing goes the other way:
 * CheckStage tests a record first, then AppendBlock puts out its lines in an order the reader
 * accepts. Both directions share the limits and number forms.
 */
#include "game/stagedata/stage_file.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/text/float_text.h"

namespace game::stagefile {

namespace {

constexpr std::string_view KEY_TOTAL_STAGE = "TotalStage";
constexpr std::string_view KEY_STAGE_NUMBER = "StageNumber";
constexpr std::string_view KEY_ENTER_TIME_INTERVAL = "EnterTimeInterval";
constexpr std::string_view KEY_ENTER_PEOPLE_MAX = "EnterPeopleMax";
constexpr std::string_view KEY_ENTER_PEOPLE_COLOR = "EnterPeopleColor";
constexpr std::string_view KEY_STAGE_STAR_PEOPLE = "StageStarPeople";
constexpr std::string_view KEY_ENTRANCE_POSITION = "EntrancePosition";
constexpr std::string_view KEY_GOAL_POSITION = "GoalPosition";
constexpr std::string_view KEY_INIT_BG_COLOR = "InitBGColor";
constexpr std::string_view KEY_STAGE_DATA_COUNT = "StageDataCount";

// ReadLine skips a line whose first field is not in this list. Its last branch takes whatever key
// is left over as "StageDataCount", so a key added here also needs a branch of its own there.
constexpr std::string_view KEYS[] = {
    KEY_TOTAL_STAGE,        KEY_STAGE_NUMBER,      KEY_ENTER_TIME_INTERVAL, KEY_ENTER_PEOPLE_MAX,
    KEY_ENTER_PEOPLE_COLOR, KEY_STAGE_STAR_PEOPLE, KEY_ENTRANCE_POSITION,   KEY_GOAL_POSITION,
    KEY_INIT_BG_COLOR,      KEY_STAGE_DATA_COUNT};

// Template name, tag and static flag, then three vectors of three floats: 3 + 9 = 12. A row may
// have more fields; the extra ones are not read.
constexpr int ELEMENT_ROW_FIELDS = 12;

bool IsBlank(char inputChar) {
  return inputChar == ' ' || inputChar == '\t';
}

// Used by the value parsers only. Keys, template names and tags are taken with their blanks, so "
// StageNumber" is not recognised as a key.
std::string_view TrimBlanks(std::string_view inputText) {
  while (!inputText.empty() && IsBlank(inputText.front())) inputText.remove_prefix(1);
  while (!inputText.empty() && IsBlank(inputText.back())) inputText.remove_suffix(1);
  return inputText;
}

bool IsDigit(char inputChar) {
  return inputChar >= '0' && inputChar <= '9';
}

// "1 value", "3 values".
std::string Counted(size_t inputCount, std::string_view inputNoun) {
  std::string text = std::to_string(inputCount) + " " + std::string(inputNoun);
  if (inputCount != 1) text += 's';
  return text;
}

std::string Quoted(std::string_view inputText) {
  std::string quoted;
  quoted.reserve(inputText.size() + 2);
  quoted += '"';
  quoted += inputText;
  quoted += '"';
  return quoted;
}

// For a well-formed number that does not fit a float: whether it is tiny rather than huge,
// from the decimal exponent of its first significant digit.
bool IsBelowOne(std::string_view inputNumber) {
  // Adds the power of ten of the first significant digit to the written exponent. "123e40" gives 2
  // + 40 = 42, so it is huge; "0.00012e-40" gives -4 - 40 = -44, so it is tiny. Without an "e",
  // find_first_of returns npos and the whole text is the mantissa.
  const size_t e = inputNumber.find_first_of("eE");
  const std::string_view mantissa = inputNumber.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = inputNumber.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
      digits.remove_prefix(1);
    const std::from_chars_result parsed =
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    constexpr long long EXPONENT_CLAMP = 1000000000;
    // An exponent too long for long long leaves the parsed value at 0, which would read as no
    // exponent at all, so it is set to the clamp instead. The clamp also keeps the negation and
    // the sum below from overflowing.
    if (parsed.ec != std::errc{} || exponent > EXPONENT_CLAMP) exponent = EXPONENT_CLAMP;
    if (negative) exponent = -exponent;
  }
  const size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const size_t firstWhole = whole.find_first_not_of('0');
  long long magnitude = 0;
  if (firstWhole != std::string_view::npos) {
    // Leading zeros do not count: "0012" has its first other digit at index 2, so 4 - 2 - 1 = 1,
    // the tens.
    magnitude = static_cast<long long>(whole.size() - firstWhole) - 1;
  } else {
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    const size_t firstFraction = fraction.find_first_not_of('0');
    // A mantissa of zeros only is zero whatever its exponent says.
    if (firstFraction == std::string_view::npos) return true;
    // The first decimal place is -1: for the fraction "00012" the index is 3, which gives -4.
    magnitude = -static_cast<long long>(firstFraction) - 1;
  }
  return magnitude + exponent < 0;
}

// Hands out the lines of a text one by one; LF, CR LF and CR all end a line, and a terminator
// at the very end does not start another line.
class LineCursor {
 public:
  explicit LineCursor(std::string_view inputText) : text_(inputText) {}

  // The line handed out is a view into the text without its terminator, so the text must outlive
  // it. "a\r\n\nb" gives "a", an empty line and "b"; an empty text gives no line.
  bool Next(std::string_view& outputLine) {
    if (position_ >= text_.size()) return false;
    // A plain scan: find_first_of calls memchr on its set once per character.
    size_t end = position_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    if (end == text_.size()) {
      outputLine = text_.substr(position_);
      position_ = text_.size();
    } else {
      outputLine = text_.substr(position_, end - position_);
      position_ = end + 1;
      if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
    }
    // Counted as the line is handed out, so LineNumber names the line last returned, from 1, and
    // is 0 before the first.
    ++lineNumber_;
    return true;
  }

  int LineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  size_t position_ = 0;
  int lineNumber_ = 0;
};

// Splits at every comma; no quoting, and empty fields count.
void SplitFields(std::string_view inputLine, std::vector<std::string_view>& outputFields) {
  outputFields.clear();
  size_t start = 0;
  for (size_t i = 0; i < inputLine.size(); ++i) {
    if (inputLine[i] != ',') continue;
    outputFields.push_back(inputLine.substr(start, i - start));
    start = i + 1;
  }
  // The rest after the last comma is a field too, so even an empty line gives one empty field. The
  // reader relies on this when it looks at fields_[0] without checking the size.
  outputFields.push_back(inputLine.substr(start));
}

// The whole field must match, upper and lower case included.
bool IsKey(std::string_view inputField) {
  for (std::string_view key : KEYS) {
    if (inputField == key) return true;
  }
  return false;
}

// Holds the state of one read. fields_ has views into the input text and is refilled for each line
// or element row, so whatever must last is copied into file_. Read moves the file or the error
// out, so a reader serves for one call.
class StageReader {
 public:
  explicit StageReader(std::string_view inputText) : lines_(inputText) {}

  StageReadResult Read() {
    std::string_view line;
    while (lines_.Next(line)) {
      if (!ReadLine(line)) return Failed();
    }
    StageReadResult result;
    result.file = std::move(file_);
    return result;
  }

 private:
  // Returns false in every case, so a check can record its reason and leave its function in one
  // statement. The callers pass that false up to Read, which stops there.
  bool Fail(std::string inputReason) { return Fail(lines_.LineNumber(), std::move(inputReason)); }
  bool Fail(int inputLine, std::string inputReason) {
    error_.line = inputLine;
    error_.reason = std::move(inputReason);
    return false;
  }

  StageReadResult Failed() {
    StageReadResult result;
    result.error = std::move(error_);
    return result;
  }

  // Handles one line outside the element rows; ReadElementRows takes those straight from the
  // cursor. False means error_ is set.
  bool ReadLine(std::string_view inputLine) {
    SplitFields(inputLine, fields_);
    const std::string_view first = fields_[0];
    if (inputLine.empty()) return Fail("empty line");
    // The field must hold at least two characters even on a line that would otherwise be skipped:
    // "a,b" is an error, while "ab,c" is passed over.
    if (first.size() < 2) {
      return Fail("first field " + Quoted(first) + " is shorter than two characters");
    }
    if (first.starts_with("//")) return true;
    if (!IsKey(first)) return true;  // unrecognised lines are skipped

    if (first == KEY_TOTAL_STAGE) return ReadTotalStage();
    if (first == KEY_STAGE_NUMBER) {
      int number = 0;
      if (!IntValue(1, number)) return false;
      // The range is not checked here but at the next key that fills a record. A "StageNumber"
      // line may therefore stand before "TotalStage", and a number out of range does no harm while
      // no such key follows.
      currentStage_ = number;
      return true;
    }
    // The records exist only once "TotalStage" has been read, so there is nothing to fill before
    // it.
    if (!totalStageRead_) {
      return Fail(Quoted(first) + " before the " + Quoted(KEY_TOTAL_STAGE) + " line");
    }
    if (currentStage_ < 1 || currentStage_ > file_.stageMax) {
      return Fail("stage " + std::to_string(currentStage_) + " is outside 1.." +
                  std::to_string(file_.stageMax) + " of " + Quoted(KEY_TOTAL_STAGE));
    }
    // Stage numbers start at 1, the vector at 0. The range check above must come first, as it
    // keeps this index inside the vector.
    StageData& stage = file_.stageData[currentStage_ - 1];

    if (first == KEY_ENTER_TIME_INTERVAL) return FloatValue(1, stage.enterTimeInterval);
    if (first == KEY_ENTER_PEOPLE_MAX) {
      int count = 0;
      if (!CountValue(count, STAGE_FILE_PEOPLE_MAX)) return false;
      stage.enterPeopleMax = count;
      // Every walker starts with colour 0 and keeps it when no colour line follows. Repeating the
      // key for a stage drops the colours read for it before.
      stage.enterPeopleColor.assign(static_cast<size_t>(count), 0);
      peopleMaxRead_[currentStage_ - 1] = true;
      return true;
    }
    if (first == KEY_ENTER_PEOPLE_COLOR) return ReadPeopleColor(stage);
    if (first == KEY_STAGE_STAR_PEOPLE) return ReadStarPeople(stage);
    if (first == KEY_ENTRANCE_POSITION) return VectorValue(1, stage.entrancePosition);
    if (first == KEY_GOAL_POSITION) return VectorValue(1, stage.goalPosition);
    if (first == KEY_INIT_BG_COLOR) {
      int color = 0;
      // ColorInRange reports its own error, so both tests can share one return.
      if (!IntValue(1, color) || !ColorInRange(color)) return false;
      stage.InitBGColor = color;
      return true;
    }
    return ReadElementRows(stage);  // KEY_STAGE_DATA_COUNT, the last key
  }

  bool ReadTotalStage() {
    int count = 0;
    if (!CountValue(count, STAGE_FILE_STAGE_MAX)) return false;
    // A second "TotalStage" line starts over: every record read so far is dropped.
    file_.stageMax = count;
    // Both vectors get the same size here, since currentStage_ - 1 indexes either of them.
    // currentStage_ itself is left alone, so keys after a second "TotalStage" still go to the
    // stage number last read.
    file_.stageData.assign(static_cast<size_t>(count), StageData{});
    peopleMaxRead_.assign(static_cast<size_t>(count), false);
    totalStageRead_ = true;
    return true;
  }

  // Exit counts: a stage never has more walkers to count than the walker limit.
  bool ReadStarPeople(StageData& inputStage) {
    glm::ivec3 stars{0};
    for (glm::length_t k = 0; k < 3; ++k) {
      // Field 0 is the key, so the three counts are in fields 1 to 3. They are collected in a
      // local first and reach the record only when all are good.
      if (!IntValue(static_cast<size_t>(k) + 1, stars[k])) return false;
      if (stars[k] < 0 || stars[k] > STAGE_FILE_PEOPLE_MAX) {
        return Fail(Quoted(fields_[0]) + " count " + std::to_string(stars[k]) + " is outside 0.." +
                    std::to_string(STAGE_FILE_PEOPLE_MAX));
      }
    }
    inputStage.stageStarPeople = stars;
    return true;
  }

  bool ReadPeopleColor(StageData& inputStage) {
    // The colour vector gets its size from "EnterPeopleMax", so without that line there would be
    // no known number of values to read.
    if (!peopleMaxRead_[currentStage_ - 1]) {
      return Fail(Quoted(KEY_ENTER_PEOPLE_COLOR) + " for stage " + std::to_string(currentStage_) +
                  " without an " + Quoted(KEY_ENTER_PEOPLE_MAX) + " line");
    }
    const int count = inputStage.enterPeopleMax;
    // With 3 walkers the line needs at least 3 values after the key. With 0 walkers the bare key
    // is enough.
    if (!HasValues(static_cast<size_t>(count))) return false;
    // Only the first enterPeopleMax values count; any further ones are ignored unread.
    for (int k = 0; k < count; ++k) {
      int color = 0;
      if (!IntValue(static_cast<size_t>(k) + 1, color) || !ColorInRange(color)) return false;
      inputStage.enterPeopleColor[static_cast<size_t>(k)] = color;
    }
    return true;
  }

  // Reads the count and then takes exactly that many lines as rows. Nothing is skipped among them:
  // a blank line, a comment or a key line in between is treated as a row and normally fails as
  // one.
  bool ReadElementRows(StageData& inputStage) {
    int count = 0;
    if (!CountValue(count, STAGE_FILE_OBJECT_MAX)) return false;
    // Kept now because reading rows moves the line number on. For the same reason the messages
    // below name the key by its constant: by then fields_ holds the fields of a row.
    const int countLine = lines_.LineNumber();
    inputStage.StageDataCount = count;
    // A second "StageDataCount" for the same stage replaces its elements instead of adding to
    // them.
    inputStage.stageObject.clear();
    inputStage.stageObject.reserve(static_cast<size_t>(count));
    std::string_view line;
    for (int row = 1; row <= count; ++row) {
      if (!lines_.Next(line)) {
        return Fail(lines_.LineNumber() + 1, "file ends after " + std::to_string(row - 1) + " of " +
                                                 std::to_string(count) + " element rows of the " +
                                                 Quoted(KEY_STAGE_DATA_COUNT) + " line " +
                                                 std::to_string(countLine));
      }
      StageObject element;
      if (!ReadElementRow(line, row, count, element)) return false;
      inputStage.stageObject.push_back(std::move(element));
    }
    return true;
  }

  bool ReadElementRow(std::string_view inputLine, int inputRow, int inputCount,
                      StageObject& outputElement) {
    SplitFields(inputLine, fields_);
    // Built only on failure: this is the reader's hot loop.
    auto row = [inputRow, inputCount] {
      return "element row " + std::to_string(inputRow) + " of " + std::to_string(inputCount);
    };
    // Tested before the field count, since a row commented out with "//" can still have 12 fields
    // and would otherwise be read as an element with an odd template name.
    if (fields_[0].starts_with("//")) return Fail("comment line in place of the " + row());
    if (fields_.size() < ELEMENT_ROW_FIELDS) {
      return Fail(row() + " has " + Counted(fields_.size(), "field") + ", needs " +
                  std::to_string(ELEMENT_ROW_FIELDS));
    }
    // Copied into strings, as the views in fields_ are replaced with the next row. Blanks around
    // the names stay.
    outputElement.templateName = std::string(fields_[0]);
    outputElement.tagName = std::string(fields_[1]);
    const std::optional<bool> isStatic = ParseStageBool(fields_[2]);
    if (!isStatic) {
      return Fail(row() + ": static flag " + Quoted(fields_[2]) + " is not True or False");
    }
    outputElement.isStatic = *isStatic;
    glm::vec3* vectors[] = {&outputElement.position, &outputElement.rotation, &outputElement.scale};
    for (size_t v = 0; v < 3; ++v) {
      for (size_t axis = 0; axis < 3; ++axis) {
        // Position takes fields 3 to 5, rotation 6 to 8, scale 9 to 11. For rotation z, v = 1 and
        // axis = 2 give 3 + 3 + 2 = 8, which the message reports as field 9, counted from 1.
        const size_t field = 3 + v * 3 + axis;
        const std::optional<float> value = ParseStageFloat(fields_[field]);
        if (!value) {
          return Fail(row() + ": field " + std::to_string(field + 1) + " " +
                      Quoted(fields_[field]) + " is not a float");
        }
        (*vectors[v])[static_cast<glm::length_t>(axis)] = *value;
      }
    }
    return true;
  }

  // The key line must carry at least inputCount values after the key.
  bool HasValues(size_t inputCount) {
    // Cannot wrap below zero, since SplitFields leaves at least one field. Empty fields count as
    // values here and are refused later by the number parsers.
    const size_t values = fields_.size() - 1;
    if (values >= inputCount) return true;
    return Fail(Quoted(fields_[0]) + " needs " + Counted(inputCount, "value") + ", has " +
                std::to_string(values));
  }

  bool IntValue(size_t inputField, int& outputValue) {
    // The key is field 0, so reading field n takes n values after the key. This check is also what
    // keeps fields_[inputField] within the vector.
    if (!HasValues(inputField)) return false;
    const std::optional<int> value = ParseStageInt(fields_[inputField]);
    if (!value) {
      return Fail(Quoted(fields_[0]) + " value " + Quoted(fields_[inputField]) +
                  " is not a 32-bit integer");
    }
    outputValue = *value;
    return true;
  }

  bool FloatValue(size_t inputField, float& outputValue) {
    if (!HasValues(inputField)) return false;
    const std::optional<float> value = ParseStageFloat(fields_[inputField]);
    if (!value) {
      return Fail(Quoted(fields_[0]) + " value " + Quoted(fields_[inputField]) + " is not a float");
    }
    outputValue = *value;
    return true;
  }

  bool VectorValue(size_t inputField, glm::vec3& outputValue) {
    // Filled as a local so a bad third component does not leave a half-changed vector. On
    // "GoalPosition,1,2" the third step fails with "needs 3 values, has 2".
    glm::vec3 value{0.0f};
    for (glm::length_t axis = 0; axis < 3; ++axis) {
      if (!FloatValue(inputField + static_cast<size_t>(axis), value[axis])) return false;
    }
    outputValue = value;
    return true;
  }

  // The callers size vectors by this count, so both bounds are tested before it is handed out. A
  // huge number in the file then ends in an error and not in a huge allocation.
  bool CountValue(int& outputValue, int inputLimit) {
    int count = 0;
    if (!IntValue(1, count)) return false;
    if (count < 0)
      return Fail(Quoted(fields_[0]) + " count " + std::to_string(count) + " is negative");
    if (count > inputLimit) {
      return Fail(Quoted(fields_[0]) + " count " + std::to_string(count) +
                  " exceeds the limit of " + std::to_string(inputLimit));
    }
    outputValue = count;
    return true;
  }

  bool ColorInRange(int inputColor) {
    if (inputColor >= 0 && inputColor < STAGE_FILE_COLOR_COUNT) return true;
    return Fail(Quoted(fields_[0]) + " colour index " + std::to_string(inputColor) +
                " is outside 0.." + std::to_string(STAGE_FILE_COLOR_COUNT - 1));
  }

  LineCursor lines_;
  std::vector<std::string_view> fields_;
  // Built up line by line and returned only when the whole text has been read without an error.
  StageFile file_;
  std::vector<bool> peopleMaxRead_;  // per record: "EnterPeopleMax" seen, so colours may follow
  bool totalStageRead_ = false;
  int currentStage_ = 1;  // record 1 until the first "StageNumber" line
  StageFileError error_;
};

// Checks of the writer: it never writes what the reader would refuse.
std::optional<std::string> CheckText(std::string_view inputWhat, std::string_view inputText) {
  // Fields are written without quotes, so a comma would shift every field after it, and a line
  // break would split the row.
  if (inputText.find_first_of(",\r\n") == std::string_view::npos) return std::nullopt;
  return std::string(inputWhat) + " " + Quoted(inputText) + " holds a comma or a line break";
}

std::optional<std::string> CheckFloat(std::string_view inputWhat, float inputValue) {
  // ParseStageFloat refuses "inf" and "nan", so such values are stopped before they are written.
  if (std::isfinite(inputValue)) return std::nullopt;
  return std::string(inputWhat) + " is not a finite number";
}

std::optional<std::string> CheckVector(std::string_view inputWhat, const glm::vec3& inputValue) {
  for (glm::length_t axis = 0; axis < 3; ++axis) {
    if (auto error = CheckFloat(inputWhat, inputValue[axis])) return error;
  }
  return std::nullopt;
}

std::optional<std::string> CheckColor(std::string_view inputWhat, int inputColor) {
  if (inputColor >= 0 && inputColor < STAGE_FILE_COLOR_COUNT) return std::nullopt;
  return std::string(inputWhat) + " " + std::to_string(inputColor) + " is outside 0.." +
         std::to_string(STAGE_FILE_COLOR_COUNT - 1);
}

std::optional<std::string> CheckCount(std::string_view inputWhat, int inputCount, int inputLimit) {
  if (inputCount >= 0 && inputCount <= inputLimit) return std::nullopt;
  return std::string(inputWhat) + " " + std::to_string(inputCount) + " is outside 0.." +
         std::to_string(inputLimit);
}

// Returns the first reason the record cannot be written, or nullopt. The order matters: the walker
// count is checked before it is turned into a size_t, where a negative one would become huge, and
// the number of colours before they are indexed.
std::optional<std::string> CheckStage(std::string_view inputStageNumber,
                                      const StageData& inputStage) {
  if (auto error = CheckText("stage number", inputStageNumber)) return error;
  if (auto error = CheckFloat("enterTimeInterval", inputStage.enterTimeInterval)) return error;
  if (auto error = CheckCount("enterPeopleMax", inputStage.enterPeopleMax, STAGE_FILE_PEOPLE_MAX)) {
    return error;
  }
  const size_t people = static_cast<size_t>(inputStage.enterPeopleMax);
  // More colours than walkers are allowed; AppendBlock writes only the first enterPeopleMax of
  // them.
  if (inputStage.enterPeopleColor.size() < people) {
    return "enterPeopleColor holds " + std::to_string(inputStage.enterPeopleColor.size()) +
           " colours, fewer than enterPeopleMax " + std::to_string(people);
  }
  for (size_t k = 0; k < people; ++k) {
    if (auto error = CheckColor("enterPeopleColor", inputStage.enterPeopleColor[k])) return error;
  }
  for (glm::length_t k = 0; k < 3; ++k) {
    if (auto error =
            CheckCount("stageStarPeople", inputStage.stageStarPeople[k], STAGE_FILE_PEOPLE_MAX)) {
      return error;
    }
  }
  if (auto error = CheckVector("entrancePosition", inputStage.entrancePosition)) return error;
  if (auto error = CheckVector("goalPosition", inputStage.goalPosition)) return error;
  if (auto error = CheckColor("InitBGColor", inputStage.InitBGColor)) return error;
  if (auto error = CheckCount("StageDataCount", inputStage.StageDataCount, STAGE_FILE_OBJECT_MAX)) {
    return error;
  }
  // The reader takes as many rows as the count says. Too high a count would swallow the lines
  // after the block, and too low a one would leave rows to be read as key lines.
  if (static_cast<size_t>(inputStage.StageDataCount) != inputStage.stageObject.size()) {
    return "StageDataCount " + std::to_string(inputStage.StageDataCount) + " differs from the " +
           std::to_string(inputStage.stageObject.size()) + " elements";
  }
  for (const StageObject& element : inputStage.stageObject) {
    if (auto error = CheckText("template name", element.templateName)) return error;
    // The reader refuses a row that starts with "//", so the name is refused here too.
    if (element.templateName.starts_with("//")) {
      return "template name " + Quoted(element.templateName) + " would read as a comment";
    }
    if (auto error = CheckText("tag", element.tagName)) return error;
    if (auto error = CheckVector("element position", element.position)) return error;
    if (auto error = CheckVector("element rotation", element.rotation)) return error;
    if (auto error = CheckVector("element scale", element.scale)) return error;
  }
  return std::nullopt;
}

// Puts a comma before each number, so it can follow directly on a key or on an earlier field.
void AppendVector(std::string& outputText, const glm::vec3& inputValue) {
  for (glm::length_t axis = 0; axis < 3; ++axis) {
    outputText += ',';
    outputText += FormatStageFloat(inputValue[axis]);
  }
}

void AppendKeyLine(std::string& outputText, std::string_view inputKey,
                   std::string_view inputValue) {
  outputText += inputKey;
  outputText += ',';
  outputText += inputValue;
  outputText += '\n';
}

// Expects a record that passed CheckStage, since it indexes the colours without a check.
// "EnterPeopleMax" has to come before the colours, and the element rows right after
// "StageDataCount", because the reader depends on both.
void AppendBlock(std::string& outputText, std::string_view inputStageNumber,
                 const StageData& inputStage) {
  AppendKeyLine(outputText, KEY_STAGE_NUMBER, inputStageNumber);
  AppendKeyLine(outputText, KEY_ENTER_TIME_INTERVAL,
                FormatStageFloat(inputStage.enterTimeInterval));
  AppendKeyLine(outputText, KEY_ENTER_PEOPLE_MAX, std::to_string(inputStage.enterPeopleMax));
  // With no walkers this line is the bare key, which ReadPeopleColor accepts for a count of 0.
  outputText += KEY_ENTER_PEOPLE_COLOR;
  for (int k = 0; k < inputStage.enterPeopleMax; ++k) {
    outputText += ',';
    outputText += std::to_string(inputStage.enterPeopleColor[static_cast<size_t>(k)]);
  }
  outputText += '\n';
  outputText += KEY_STAGE_STAR_PEOPLE;
  for (glm::length_t axis = 0; axis < 3; ++axis) {
    outputText += ',';
    outputText += std::to_string(inputStage.stageStarPeople[axis]);
  }
  outputText += '\n';
  outputText += KEY_ENTRANCE_POSITION;
  AppendVector(outputText, inputStage.entrancePosition);
  outputText += '\n';
  outputText += KEY_GOAL_POSITION;
  AppendVector(outputText, inputStage.goalPosition);
  outputText += '\n';
  AppendKeyLine(outputText, KEY_INIT_BG_COLOR, std::to_string(inputStage.InitBGColor));
  AppendKeyLine(outputText, KEY_STAGE_DATA_COUNT, std::to_string(inputStage.StageDataCount));
  for (const StageObject& element : inputStage.stageObject) {
    outputText += element.templateName;
    outputText += ',';
    outputText += element.tagName;
    outputText += element.isStatic ? ",True" : ",False";
    AppendVector(outputText, element.position);
    AppendVector(outputText, element.rotation);
    AppendVector(outputText, element.scale);
    outputText += '\n';
  }
}

StageWriteResult WriteFailed(std::string inputReason) {
  StageWriteResult result;
  result.error = std::move(inputReason);
  return result;
}

}  // namespace

std::string StageFileError::ToString() const {
  return "line " + std::to_string(line) + ": " + reason;
}

// The result holds copies, so the text needs to live only for this call.
StageReadResult ReadStageFile(std::string_view inputText) {
  return StageReader(inputText).Read();
}

// The block starts at its "StageNumber" line. ReadStageFile needs a "TotalStage" line ahead of it.
StageWriteResult WriteStageBlock(std::string_view inputStageNumber, const StageData& inputStage) {
  if (auto error = CheckStage(inputStageNumber, inputStage)) return WriteFailed(std::move(*error));
  StageWriteResult result;
  AppendBlock(result.text, inputStageNumber, inputStage);
  return result;
}

StageWriteResult WriteStageFile(const StageFile& inputFile) {
  if (auto error = CheckCount("TotalStage", inputFile.stageMax, STAGE_FILE_STAGE_MAX)) {
    return WriteFailed(std::move(*error));
  }
  // Fewer records than stageMax are fine: the reader creates all stageMax records from the
  // "TotalStage" line, and those without a block keep their defaults.
  if (inputFile.stageData.size() > static_cast<size_t>(inputFile.stageMax)) {
    return WriteFailed(std::to_string(inputFile.stageData.size()) + " records exceed TotalStage " +
                       std::to_string(inputFile.stageMax));
  }
  const StageData empty;
  StageWriteResult result;
  AppendKeyLine(result.text, KEY_TOTAL_STAGE, std::to_string(inputFile.stageMax));
  for (size_t n = 0; n < inputFile.stageData.size(); ++n) {
    const StageData& stage = inputFile.stageData[n];
    // A record equal to a default one gets no block, as the reader starts every record that way.
    // Numbers come from the position, so if only records 1 and 3 are filled, the blocks are still
    // numbered 1 and 3.
    if (stage == empty) continue;
    const std::string number = std::to_string(n + 1);
    if (auto error = CheckStage(number, stage)) {
      return WriteFailed("stage " + number + ": " + std::move(*error));
    }
    AppendBlock(result.text, number, stage);
  }
  return result;
}

std::string FormatStageFloat(float inputValue) {
  // -0.0f compares equal to 0.0f, so both are caught here.
  if (inputValue == 0.0f) return "0";  // no "-0" from a rotation that passed through zero
  char buffer[32];
  const std::to_chars_result written =
      engine::text::FloatToChars(buffer, buffer + sizeof(buffer), inputValue, 7);
  // Built from the end pointer, as the to_chars style of call does not end the text with a null.
  std::string text(buffer, written.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// Blanks around the number are allowed, other text is not: " +12 " gives 12, while "12a", an empty
// field and 2147483648 give nullopt.
std::optional<int> ParseStageInt(std::string_view inputText) {
  std::string_view text = TrimBlanks(inputText);
  // std::from_chars takes a minus sign but no plus, so the plus is removed by hand. A digit must
  // follow it, or "+-5" would pass as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  }
  int value = 0;
  const std::from_chars_result parsed =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseStageFloat(std::string_view inputText) {
  std::string_view text = TrimBlanks(inputText);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    // The sign is taken off here and put back at the end. IsBelowOne needs the bare number too: it
    // would take a "-" for the first significant digit.
    text.remove_prefix(1);
  }
  // Digits or a point must come first: no second sign, no "inf" or "nan".
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return std::nullopt;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  float value = 0.0f;
  std::from_chars_result parsed = engine::text::FloatFromChars(begin, end, value);
  // Checked before the range error, so text after the number is refused even when the number
  // itself does not fit.
  if (parsed.ptr != end) return std::nullopt;
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too small for a float reads as zero; too large is an error.
    if (!IsBelowOne(text)) return std::nullopt;
    // The sign still applies below, so "-1e-60" comes out as -0.0f, which FormatStageFloat writes
    // as "0".
    value = 0.0f;
  } else if (parsed.ec != std::errc{}) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// Accepts "True", "TRUE" or " false ", but not "1" or "yes".
std::optional<bool> ParseStageBool(std::string_view inputText) {
  const std::string_view text = TrimBlanks(inputText);
  auto equalsIgnoringCase = [text](std::string_view inputWord) {
    if (text.size() != inputWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      // Only the text is put into lower case, so the words passed in must already be lower case.
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != inputWord[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

}  // namespace game::stagefile
