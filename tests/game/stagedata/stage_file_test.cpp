/*
 * Pins down the stage text format from both directions: how single values parse and print, how a
 * text becomes a `StageFile`, and how records become text again. `BLOCK_2` and `Block2Record` hold
 * the same stage as text and as a record, and most reading and writing cases build on that pair,
 * so a change to one needs the matching change to the other. Failing input is checked for its
 * line, part of its reason and an empty result. The last group feeds written text back through the
 * reader, which ties both directions together. The tests share only constants and can run in any
 * order.
 */
#include "game/stagedata/stage_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game::stagefile {
namespace {

using ::testing::HasSubstr;

// Joins lines with the given terminator after each one.
std::string Lines(std::initializer_list<std::string_view> inputLines,
                  std::string_view inputEnd = "\n") {
  std::string text;
  for (std::string_view line : inputLines) {
    text += line;
    text += inputEnd;
  }
  return text;
}

// An exported block of stage 2 with two elements.
const std::initializer_list<std::string_view> BLOCK_2 = {
    "StageNumber,2",
    "EnterTimeInterval,1.5",
    "EnterPeopleMax,3",
    "EnterPeopleColor,4,1,4",
    "StageStarPeople,1,2,3",
    "EntrancePosition,-6,2.5,0",
    "GoalPosition,6,-1.25,0",
    "InitBGColor,9",
    "StageDataCount,2",
    "Cube,Red,True,0,-3,0,0,0,45,4,1,1",
    "Piller,Blue,False,2,0,0.5,0,0,0,1,5,1",
};

// The record that `BLOCK_2` must parse to, field by field. Each call returns a new copy, so tests
// may alter theirs freely.
StageData Block2Record() {
  StageData stage;
  stage.enterTimeInterval = 1.5f;
  stage.enterPeopleMax = 3;
  stage.enterPeopleColor = {4, 1, 4};
  stage.stageStarPeople = {1, 2, 3};
  stage.entrancePosition = {-6.0f, 2.5f, 0.0f};
  stage.goalPosition = {6.0f, -1.25f, 0.0f};
  stage.InitBGColor = 9;
  stage.StageDataCount = 2;
  stage.stageObject = {
      {"Cube", "Red", true, {0.0f, -3.0f, 0.0f}, {0.0f, 0.0f, 45.0f}, {4.0f, 1.0f, 1.0f}},
      {"Piller", "Blue", false, {2.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 1.0f}},
  };
  return stage;
}

// For texts that must parse. It cannot use ASSERT because it returns a value; after a failure the
// caller receives the empty file that goes with an error, so later comparisons may fail as well.
StageFile ReadOk(const std::string& inputText) {
  const StageReadResult result = ReadStageFile(inputText);
  EXPECT_TRUE(result.Ok()) << result.error->ToString();
  return result.file;
}

// ---- value forms ----

TEST(StageFileValues, Integers) {
  // Blanks and tabs around the number are dropped, but none may stand inside it. One sign is
  // allowed, and leading zeros do not mean octal. Both ends of the 32-bit range pass, while
  // 2147483648, one above the top, gives no value instead of wrapping round.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"5", 5},
      {" -3 ", -3},
      {"\t+7\t", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"- 5", std::nullopt},
      {"+-5", std::nullopt},
      {"5x", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"+", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseStageInt(text), expected) << text;
}

TEST(StageFileValues, Floats) {
  // The two ends of the range are treated differently. A number too small for a float becomes
  // zero, as "1e-50" does, but one too large, such as "1e39" against a maximum near 3.4e38, gives
  // no value. This must hold even when the exponent itself fits no integer type. "inf", "nan" and
  // hexadecimal are refused, though the C library's `strtof` would take them.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"2", 2.0f},
      {"-0.5", -0.5f},
      {"1E-05", 1e-5f},
      {"1e-05", 1e-5f},
      {" 1.5\t", 1.5f},
      {"+.5", 0.5f},
      {"5.", 5.0f},
      {"1E+07", 1e7f},
      {"-3.25", -3.25f},
      {"1e-50", 0.0f},
      {"0.00000000000000000000000000000000000000000000000001", 0.0f},
      {"1e-400", 0.0f},
      {"1e-99999999999999999999999", 0.0f},
      {"3.4028235e38", 3.4028235e38f},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e", std::nullopt},
      {"1e39", std::nullopt},
      {"-1e39", std::nullopt},
      {"1e400", std::nullopt},
      {"0.001e99999999999999999999999", std::nullopt},
      {"1.5.2", std::nullopt},
      {"0x1p3", std::nullopt},
      {"--1", std::nullopt},
      {"1 .5", std::nullopt},
      {"1,5", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
  };
  // Negative and positive zero compare equal here, which is why the sign needs its own check
  // below.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseStageFloat(text), expected) << text;
  // Tiny values keep their sign; the writer prints them as "0" either way.
  EXPECT_TRUE(std::signbit(*ParseStageFloat("-1e-50")));
}

TEST(StageFileValues, Booleans) {
  // Case and surrounding blanks do not matter, but only the two words count: "1" and "yes" give no
  // value.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"True", true},          {"false", false},      {" TRUE ", true},
      {"\tfAlSe", false},      {"yes", std::nullopt}, {"1", std::nullopt},
      {"Tru e", std::nullopt}, {"", std::nullopt},    {"Truee", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseStageBool(text), expected) << text;
}

TEST(StageFileValues, FloatFormat) {
  // At most seven significant digits, with trailing zeros dropped. Exponent form starts at 1E+07
  // and below 0.0001, with a signed exponent of at least two digits. Seven digits do not preserve
  // every float: 12345678 prints as "1.234568E+07", which reads back as 12345680.
  const std::pair<float, const char*> cases[] = {
      {2.0f, "2"},
      {0.5f, "0.5"},
      {-3.25f, "-3.25"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {1e7f, "1E+07"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {123.456f, "123.456"},
      {100.0f, "100"},
      {-0.0f, "0"},
      {0.0f, "0"},
      {3.4028235e38f, "3.402823E+38"},
      {-2.5e-12f, "-2.5E-12"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(FormatStageFloat(value), expected);
}

// ---- reading ----

TEST(StageFileRead, TotalStageFiveWithOnlyTheBlockOfStageFive) {
  std::string text = "TotalStage,5\n" + Lines(BLOCK_2);
  // 13 is the length of "StageNumber,2", so only the number changes and the line keeps its
  // terminator.
  text.replace(text.find("StageNumber,2"), 13, "StageNumber,5");
  const StageFile file = ReadOk(text);
  // The size checks are ASSERTs because the indexing below relies on five records.
  ASSERT_EQ(file.stageMax, 5);
  ASSERT_EQ(file.stageData.size(), 5u);
  // Stages without a block still get a record, filled with defaults, so that the index stays the
  // stage number minus one.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(file.stageData[n], StageData{}) << "stage " << n + 1;
  EXPECT_EQ(file.stageData[4], Block2Record());
}

TEST(StageFileRead, LineEndingsAllReadAlike) {
  const StageFile expected = ReadOk("TotalStage,2\n" + Lines(BLOCK_2));
  EXPECT_EQ(expected.stageData[1], Block2Record());
  for (std::string_view end : {"\r\n", "\r"}) {
    EXPECT_EQ(ReadOk(Lines({"TotalStage,2"}, end) + Lines(BLOCK_2, end)), expected);
  }
  // Mixes two terminators in one text, so the reader cannot settle on one kind from the first
  // line.
  std::string unterminated = "TotalStage,2\r\n" + Lines(BLOCK_2, "\r");
  // Removes the final "\r"; the last element row then ends with the text itself and must still
  // count.
  unterminated.pop_back();
  EXPECT_EQ(ReadOk(unterminated), expected);
}

TEST(StageFileRead, HeaderRulesAndTolerances) {
  // The selection made by the first line outlives "TotalStage,3", so everything up to
  // "StageNumber,3" lands in `stageData[1]`.
  const StageFile file = ReadOk(Lines({
      "StageNumber,2",  // allowed before "TotalStage"; it only selects the record
      "// designer's note, with commas",
      "TotalStage,3",
      "EnterPeopleMax,0",
      "//",
      "EnterPeopleColor",
      "EnterTimeInterval, 1E-05 ,",  // blanks and a trailing comma
      "EntrancePosition,\t-0.5 , +2,3",
      "GoalPosition,1,1,1",
      "GoalPosition ,9,9,9",  // not the key: ignored
      "Comment without slashes is ignored too",
      "StageStarPeople, 1 ,2, 3,",
      "InitBGColor,3",
      "InitBGColor,4",  // a repeated key keeps the later value
      "StageNumber,3",
      "EnterPeopleMax,2",
      "EnterPeopleColor,7,8,99,junk",  // only the first two are read
      "StageDataCount,1",
      "A, tag with blanks ,tRUE, 1 ,2,3,4,5,6,7,8,9,",  // a 13th empty field is ignored
  }));
  const StageData& two = file.stageData[1];
  EXPECT_EQ(two.enterPeopleMax, 0);
  // With "EnterPeopleMax,0" no colour values are needed, so the key standing alone is valid.
  EXPECT_TRUE(two.enterPeopleColor.empty());
  EXPECT_EQ(two.enterTimeInterval, 1e-5f);
  EXPECT_EQ(two.entrancePosition, glm::vec3(-0.5f, 2.0f, 3.0f));
  EXPECT_EQ(two.goalPosition, glm::vec3(1.0f));
  EXPECT_EQ(two.stageStarPeople, glm::ivec3(1, 2, 3));
  // The repeated key wins: 3 is read first, then replaced by 4.
  EXPECT_EQ(two.InitBGColor, 4);
  const StageData& three = file.stageData[2];
  EXPECT_EQ(three.enterPeopleColor, (std::vector<int>{7, 8}));
  ASSERT_EQ(three.stageObject.size(), 1u);
  const StageObject& element = three.stageObject[0];
  EXPECT_EQ(element.templateName, "A");
  // Text fields keep their blanks, whereas the flag and the numbers in the same row are trimmed
  // before parsing.
  EXPECT_EQ(element.tagName, " tag with blanks ");
  EXPECT_TRUE(element.isStatic);
  // The nine numbers of a row are position, rotation and scale in that order, so scale takes the
  // last three.
  EXPECT_EQ(element.scale, glm::vec3(7.0f, 8.0f, 9.0f));
  EXPECT_EQ(file.stageData[0], StageData{});
}

TEST(StageFileRead, RepeatedCountsStartOver) {
  const StageFile file = ReadOk(Lines({
      "TotalStage,1",
      "EnterPeopleMax,2",
      "EnterPeopleColor,5,6",
      "EnterPeopleMax,3",  // a new list of zeros
      "StageDataCount,1",
      "Cube,Red,True,0,0,0,0,0,0,1,1,1",
      "StageDataCount,0",
      "TotalStage,2",  // drops everything above
      "StageNumber,2",
      "EnterPeopleMax,1",
      "EnterPeopleColor,3",
  }));
  ASSERT_EQ(file.stageMax, 2);
  // The second "TotalStage" wiped stage 1, so this file cannot show what the repeated counts did
  // to it. The `kept` file below repeats the same lines without that reset.
  EXPECT_EQ(file.stageData[0], StageData{});
  EXPECT_EQ(file.stageData[1].enterPeopleColor, std::vector<int>{3});

  const StageFile kept =
      ReadOk(Lines({"TotalStage,1", "EnterPeopleMax,2", "EnterPeopleColor,5,6", "EnterPeopleMax,3",
                    "StageDataCount,1", "Cube,Red,True,0,0,0,0,0,0,1,1,1", "StageDataCount,0"}));
  // The second "EnterPeopleMax" discards 5 and 6 and starts a list of three zeros, which stays as
  // it is because no colour line follows.
  EXPECT_EQ(kept.stageData[0].enterPeopleColor, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(kept.stageData[0].StageDataCount, 0);
  // "StageDataCount,0" also drops the cube that was already read.
  EXPECT_TRUE(kept.stageData[0].stageObject.empty());
}

TEST(StageFileRead, EmptyTextHoldsNoStages) {
  // No text at all is valid, unlike an empty line inside a text, which is an error.
  const StageFile file = ReadOk("");
  EXPECT_EQ(file.stageMax, 0);
  EXPECT_TRUE(file.stageData.empty());
}

// One text that must be rejected. `line` counts from 1, and `reason` is only a part of the
// expected message, so the rest of the wording may change.
struct FailureCase {
  const char* name;
  std::string text;
  int line;
  const char* reason;
};

TEST(StageFileRead, FailuresNameTheLineAndRejectTheWholeFile) {
  const std::string header = "TotalStage,2\nStageNumber,2\n";                      // lines 1 and 2
  const std::string rows = "StageDataCount,2\nCube,Red,True,0,0,0,0,0,0,1,1,1\n";  // 3 and 4
  const FailureCase cases[] = {
      {"empty line", header + "\nInitBGColor,1\n", 3, "empty line"},
      {"final terminator twice", header + "InitBGColor,1\n\n", 4, "empty line"},
      {"one-character first field", header + "X,1\n", 3, "shorter than two"},
      {"key before TotalStage", "// fine\nEnterTimeInterval,2\nTotalStage,2\n", 2,
       "before the \"TotalStage\""},
      {"stage 3 of 2 fails at the next key", "TotalStage,2\nStageNumber,3\n//x\nInitBGColor,1\n", 4,
       "stage 3 is outside 1..2"},
      {"stage 0", "TotalStage,2\nStageNumber,0\nEnterPeopleMax,1\n", 3, "stage 0 is outside"},
      {"TotalStage 0 leaves no stage", "TotalStage,0\nInitBGColor,1\n", 2, "outside 1..0"},
      {"colours without EnterPeopleMax", header + "EnterPeopleColor,1\n", 3,
       "without an \"EnterPeopleMax\""},
      {"a second TotalStage forgets EnterPeopleMax",
       "TotalStage,1\nEnterPeopleMax,1\nTotalStage,1\nEnterPeopleColor,0\n", 4,
       "without an \"EnterPeopleMax\""},
      {"fewer colours than M", header + "EnterPeopleMax,3\nEnterPeopleColor,1,2\n", 4,
       "needs 3 values, has 2"},
      {"empty colour counts as a value that fails",
       header + "EnterPeopleMax,2\nEnterPeopleColor,1,\n", 4, "not a 32-bit integer"},
      {"vector short of a field", header + "GoalPosition,1,2\n", 3, "needs 3 values, has 2"},
      {"key alone", header + "EnterTimeInterval\n", 3, "needs 1 value, has 0"},
      {"float that does not parse", header + "EnterTimeInterval,2,5\nEntrancePosition,1,2,x\n", 4,
       "\"x\" is not a float"},
      {"comma as decimal separator", header + "EnterTimeInterval,\"2,5\"\n", 3, "not a float"},
      {"stage number as text", "TotalStage,2\nStageNumber,Model\n", 2, "not a 32-bit integer"},
      {"integer out of range", "TotalStage,2147483648\n", 1, "not a 32-bit integer"},
      {"negative TotalStage", "TotalStage,-1\n", 1, "negative"},
      {"negative EnterPeopleMax", header + "EnterPeopleMax,-1\n", 3, "negative"},
      {"negative StageDataCount", header + "StageDataCount,-1\n", 3, "negative"},
      {"too many walkers", header + "EnterPeopleMax,11\n", 3, "exceeds the limit of 10"},
      {"negative star count", header + "StageStarPeople,-2147483648,1,2\n", 3,
       "\"StageStarPeople\" count -2147483648 is outside 0..10"},
      {"star count beyond the walker limit", header + "StageStarPeople,1,2,11\n", 3,
       "count 11 is outside 0..10"},
      {"too many elements", header + "StageDataCount,1001\n", 3, "exceeds the limit of 1000"},
      {"too many stages", "TotalStage,1001\n", 1, "exceeds the limit of 1000"},
      {"background colour out of range", header + "InitBGColor,10\n", 3, "colour index 10"},
      {"walker colour out of range", header + "EnterPeopleMax,2\nEnterPeopleColor,0,-1\n", 4,
       "colour index -1"},
      {"comment among rows", header + rows + "// note\n", 5, "comment line"},
      {"key among rows", header + rows + "InitBGColor,1\n", 5, "has 2 fields, needs 12"},
      {"empty line among rows", header + rows + "\n", 5, "has 1 field,"},
      {"row short of a field", header + rows + "Cube,Red,True,0,0,0,0,0,0,1,1\n", 5,
       "element row 2 of 2 has 11 fields"},
      {"static flag", header + rows + "Cube,Red,Yes,0,0,0,0,0,0,1,1,1\n", 5, "static flag \"Yes\""},
      {"row number", header + rows + "Cube,Red,False,0,0,0,0,0,1..5,1,1,1\n", 5,
       "field 9 \"1..5\" is not a float"},
      {"file ends inside the rows", header + rows, 5,
       "ends after 1 of 2 element rows of the \"StageDataCount\" line 3"},
      {"file ends inside the rows, no terminator", header + "StageDataCount,1", 4,
       "ends after 0 of 1"},
  };
  for (const FailureCase& c : cases) {
    const StageReadResult result = ReadStageFile(c.text);
    // An ASSERT, because the next lines dereference `error`.
    ASSERT_FALSE(result.Ok()) << c.name;
    EXPECT_EQ(result.error->line, c.line) << c.name << ": " << result.error->reason;
    EXPECT_THAT(result.error->reason, HasSubstr(c.reason)) << c.name;
    // Records read before the error must not leak out, so a caller never gets half a file.
    EXPECT_EQ(result.file, StageFile{}) << c.name;
  }
}

TEST(StageFileRead, ErrorTextNamesLineAndReason) {
  const StageReadResult result = ReadStageFile("TotalStage,1\nEnterPeopleMax,x\n");
  ASSERT_FALSE(result.Ok());
  // The only case that fixes the complete message, including the "line N: " prefix; the table
  // above matches parts of the reason.
  EXPECT_EQ(result.error->ToString(),
            "line 2: \"EnterPeopleMax\" value \"x\" is not a 32-bit integer");
}

// ---- writing ----

TEST(StageFileWrite, BlockAsTheExporterWritesIt) {
  StageData stage = Block2Record();
  stage.enterTimeInterval = 1e-5f;
  stage.enterPeopleColor.push_back(7);  // beyond enterPeopleMax: not written
  // Covers a negative zero, which must come out as "0", next to a negative value that keeps its
  // sign.
  stage.stageObject[1].rotation = {-0.0f, 0.0f, -3.25f};
  const StageWriteResult written = WriteStageBlock("12", stage);
  ASSERT_TRUE(written.Ok()) << *written.error;
  // Compares the complete text, so key order, separators and the "\n" after the last row are all
  // fixed.
  EXPECT_EQ(written.text, Lines({
                              "StageNumber,12",
                              "EnterTimeInterval,1E-05",
                              "EnterPeopleMax,3",
                              "EnterPeopleColor,4,1,4",
                              "StageStarPeople,1,2,3",
                              "EntrancePosition,-6,2.5,0",
                              "GoalPosition,6,-1.25,0",
                              "InitBGColor,9",
                              "StageDataCount,2",
                              "Cube,Red,True,0,-3,0,0,0,45,4,1,1",
                              "Piller,Blue,False,2,0,0.5,0,0,-3.25,1,5,1",
                          }));
}

TEST(StageFileWrite, NoWalkersGivesTheColourKeyAlone) {
  // A default record is valid to write: no walkers, no colours and no elements agree with each
  // other.
  StageData stage;
  const StageWriteResult written = WriteStageBlock("Model", stage);
  ASSERT_TRUE(written.Ok());
  // The match spans neighbouring lines to show that the colour key has no comma after it when the
  // list is empty.
  EXPECT_THAT(written.text, HasSubstr("\nEnterPeopleMax,0\nEnterPeopleColor\nStageStarPeople,"));
  // The reader accepts only an integer here, so a block with such a name needs a number in its
  // place before it can be loaded.
  EXPECT_THAT(written.text, HasSubstr("StageNumber,Model\n"));  // verbatim from the scene name
}

TEST(StageFileWrite, RefusesWhatCouldNotBeReadBack) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(StageData&);
    const char* reason;
  };
  // Each entry makes one kind of change to a valid record, so the refusal can be traced to that
  // change. Several mirror reader rules: a comma would split a field, a line break would split a
  // row, and a name starting with "//" would turn the row into a comment.
  const Case cases[] = {
      {"colour list short of the walker count", [](StageData& s) { s.enterPeopleColor.pop_back(); },
       "fewer than enterPeopleMax"},
      {"count differs from rows", [](StageData& s) { s.StageDataCount = 3; }, "differs"},
      {"comma in a tag", [](StageData& s) { s.stageObject[0].tagName = "Re,d"; }, "comma"},
      {"line break in a name", [](StageData& s) { s.stageObject[0].templateName = "Cu\nbe"; },
       "line break"},
      {"name read as a comment", [](StageData& s) { s.stageObject[0].templateName = "//Cube"; },
       "comment"},
      {"NaN position", [](StageData& s) { s.stageObject[1].position.y = std::nanf(""); },
       "element position is not a finite"},
      {"infinite interval",
       [](StageData& s) { s.enterTimeInterval = std::numeric_limits<float>::infinity(); },
       "enterTimeInterval"},
      {"colour out of range", [](StageData& s) { s.enterPeopleColor[2] = 10; }, "outside 0..9"},
      {"background out of range", [](StageData& s) { s.InitBGColor = -1; }, "InitBGColor -1"},
      {"too many walkers",
       [](StageData& s) {
         s.enterPeopleMax = 11;
         // The list grows with the count, so the limit of 10 is the rule that is broken and not a
         // list that is too short.
         s.enterPeopleColor.assign(11, 0);
       },
       "enterPeopleMax 11"},
      {"star count out of range", [](StageData& s) { s.stageStarPeople.y = -1; },
       "stageStarPeople -1 is outside 0..10"},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps the changes from adding up.
    StageData stage = Block2Record();
    c.change(stage);
    const StageWriteResult written = WriteStageBlock("2", stage);
    ASSERT_FALSE(written.Ok()) << c.name;
    EXPECT_THAT(*written.error, HasSubstr(c.reason)) << c.name;
    // A refused block leaves no partial text that could be saved by mistake.
    EXPECT_TRUE(written.text.empty()) << c.name;
  }
  // The default record is writable on its own, so the comma in the stage name is what causes the
  // refusal.
  EXPECT_FALSE(WriteStageBlock("1,2", StageData{}).Ok());
}

TEST(StageFileWrite, ExportedBlocksRoundTripThroughALoadableFile) {
  StageFile file;
  file.stageMax = 6;
  // Fewer records than `stageMax` are allowed; more are refused, as the last test shows.
  file.stageData.resize(5);  // stage 6 has no record at all
  file.stageData[1] = Block2Record();
  file.stageData[3] = Block2Record();
  StageData& four = file.stageData[3];
  four.enterPeopleMax = 0;
  four.enterPeopleColor.clear();
  four.enterTimeInterval = 0.625f;
  // These print as 1E-05, -1E+07 and 1234567, on both sides of the switch to exponent form, and
  // all fit into seven digits, so they read back exactly.
  four.entrancePosition = {1e-5f, -1e7f, 1234567.0f};
  four.stageObject.push_back({"Cube (3",
                              "White",
                              false,
                              {-7.5f, 4.25f, 0.1f},
                              {0.0f, 180.0f, -90.0f},
                              {0.333f, 12.5f, 1.0f}});
  // Has to follow the added element, because the writer refuses a count that differs from the
  // number of rows.
  four.StageDataCount = 3;
  file.stageData[4].InitBGColor = 5;  // a record that is all defaults but one value

  const StageWriteResult written = WriteStageFile(file);
  ASSERT_TRUE(written.Ok()) << *written.error;
  // Stage 1 holds only defaults, so the first block written is that of stage 2.
  EXPECT_TRUE(written.text.starts_with("TotalStage,6\nStageNumber,2\n"));
  EXPECT_EQ(written.text.find("StageNumber,1\n"), std::string::npos);  // empty records left out

  StageFile expected = file;
  // The reader creates as many records as "TotalStage" says, so the sixth, empty one has to be
  // added before comparing.
  expected.stageData.resize(6);
  EXPECT_EQ(ReadOk(written.text), expected);

  // Assembled by hand from one exported block: "TotalStage" in front is all it takes.
  const StageWriteResult block = WriteStageBlock("4", four);
  ASSERT_TRUE(block.Ok());
  // Stages 1 to 3 have no block here, yet they take up indices 0 to 2, so stage 4 is found at
  // index 3.
  EXPECT_EQ(ReadOk("TotalStage,4\n" + block.text).stageData[3], four);
}

TEST(StageFileWrite, FileRefusesRecordsBeyondTotalStage) {
  StageFile file;
  file.stageMax = 1;
  // Two records against a total of one: the second would be stage 2, outside 1..1.
  file.stageData.resize(2);
  EXPECT_FALSE(WriteStageFile(file).Ok());
  // Raising the total removes the first cause, so the colour index 12, outside 0..9, is the one
  // left.
  file.stageMax = 2;
  file.stageData[1].InitBGColor = 12;
  const StageWriteResult written = WriteStageFile(file);
  ASSERT_FALSE(written.Ok());
  // The file writer puts the stage number, counted from 1, in front of the block's own message.
  EXPECT_THAT(*written.error, HasSubstr("stage 2: InitBGColor 12"));
}

}  // namespace
}  // namespace game::stagefile
