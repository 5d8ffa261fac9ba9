/*
 * Exercises text conversion, reading and writing of text files, and the lookup of data files. The
 * conversion tests send UTF-8 through EncodeText and back through DecodeText, with one table of
 * texts that Shift_JIS holds and one of texts it cannot. The file tests share a fixture with a
 * scratch folder and handle raw bytes themselves, so the encoding on disk is visible. The data
 * folder is process-wide state, set by SetDataDirectory or CHROMA_DATA_DIR, so the test that
 * changes it puts it back at its end.
 */
#include "engine/text/text.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;
using namespace engine::text;

namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the caller goes on to read the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

struct RoundTrip {
  const char* name;
  const char* utf8;
  const char* sjisBytes;  // expected bytes, or null when not pinned
};

class ShiftJisRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

}  // namespace

TEST_P(ShiftJisRoundTrip, EncodesAndDecodesBackToTheSameText) {
  const RoundTrip& c = GetParam();
  TextResult encoded = EncodeText(c.utf8, "Shift_JIS");
  ASSERT_TRUE(encoded) << encoded.error;
  if (c.sjisBytes) {
    // The pinned bytes are compared as a C string, up to their first zero byte, so a text holding
    // a zero could not be pinned this way.
    EXPECT_EQ(encoded.text, c.sjisBytes);
  }
  TextResult decoded = DecodeText(encoded.text, "Shift_JIS");
  ASSERT_TRUE(decoded) << decoded.error;
  // Checked even where no bytes are pinned: two characters sent to the same bytes could not both
  // come back as themselves.
  EXPECT_EQ(decoded.text, c.utf8);
}

// The pinned bytes show both widths: each half-width katakana takes one byte (B6 C0 B6 C5), while
// each character of 日本語 takes two.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShiftJisRoundTrip,
    ::testing::Values(
        RoundTrip{"Japanese", "日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
        RoundTrip{"JapaneseSentence", "ステージをクリアしました！　ひらがな、カタカナ。", nullptr},
        RoundTrip{"HalfWidthKatakana", "ｶﾀｶﾅ", "\xB6\xC0\xB6\xC5"},
        RoundTrip{"JisSymbols", "〜−‖￥", nullptr},
        RoundTrip{"English", "Stage clear! Retry? (1,2;3)", "Stage clear! Retry? (1,2;3)"},
        RoundTrip{"AsciiBackslashAndTilde", "C:\\stages\\~old", "C:\\stages\\~old"},
        RoundTrip{"StageLine", "StageNumber,7\r\nInitBGColor,-0.5,1E-05\n",
                  "StageNumber,7\r\nInitBGColor,-0.5,1E-05\n"},
        RoundTrip{"Mixed", "Stage 1 ステージ1", nullptr}, RoundTrip{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct Unwritable {
  const char* name;
  const char* utf8;
  const char* mentions;  // the character's code and position in the message
};

class ShiftJisCannotHold : public ::testing::TestWithParam<Unwritable> {};

TEST_P(ShiftJisCannotHold, IsAnErrorNamingTheCharacter) {
  const Unwritable& c = GetParam();
  TextResult encoded = EncodeText(c.utf8, "Shift_JIS");
  EXPECT_FALSE(encoded);
  // A failure hands back no partial text, even when good characters come first, as "Price 5" does
  // before the euro sign.
  EXPECT_TRUE(encoded.text.empty());
  EXPECT_NE(encoded.error.find(c.mentions), std::string::npos) << encoded.error;
}

// Positions count characters from 1, not bytes. Three kana, nine bytes of UTF-8, stand before the
// emoji, and it is still character 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShiftJisCannotHold,
    ::testing::Values(Unwritable{"Euro", "Price 5€", "(U+20AC), character 8"},
                      Unwritable{"Emoji", "やった😀", "(U+1F600), character 4"},
                      Unwritable{"Hangul", "한", "(U+D55C), character 1"},
                      // Would share the bytes of "\" and "~"; reading back gives those.
                      Unwritable{"YenSign", "¥100", "(U+00A5), character 1"},
                      Unwritable{"Overline", "a‾", "(U+203E), character 2"},
                      // Windows additions, not Shift_JIS
                      Unwritable{"CircledDigit", "①", "(U+2460)"},
                      Unwritable{"FullWidthTilde", "～", "(U+FF5E)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextConversion, BadInputAndUnknownEncodingsAreErrors) {
  EXPECT_FALSE(EncodeText("abc\xC3", "Shift_JIS"));       // cut-off UTF-8
  EXPECT_FALSE(EncodeText("\xC0\xAF", "Shift_JIS"));      // overlong "/"
  EXPECT_FALSE(EncodeText("\xED\xA0\x80", "Shift_JIS"));  // a surrogate
  EXPECT_FALSE(DecodeText("ab\x93", "Shift_JIS"));        // ends inside a character
  EXPECT_FALSE(DecodeText("\x85\x40", "Shift_JIS"));      // an unassigned code
  TextResult unknown = EncodeText("abc", "No-Such-Encoding");
  EXPECT_FALSE(unknown);
  EXPECT_NE(unknown.error.find("No-Such-Encoding"), std::string::npos) << unknown.error;
  EXPECT_FALSE(DecodeText("abc", "No-Such-Encoding"));

  // Other names go to the converter as they are; the Windows flavour holds its additions.
  TextResult cp932 = EncodeText("①", "CP932");
  ASSERT_TRUE(cp932) << cp932.error;
  EXPECT_EQ(cp932.text, "\x87\x40");
}

namespace {

class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::ScratchFolderPath("chroma-text");
    // Clears whatever is already at that path, so files from an earlier run cannot change a result
    // such as the entry count in the writing test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

}  // namespace

TEST_F(TextFiles, ReadingDecodesMarkedUtf8AndUtf16AndRefusesOtherBytes) {
  WriteBytes(dir / "bom.txt", "\xEF\xBB\xBFStage,1\n日本");
  // The length is given because the text holds a zero byte, which would end a C string early. The
  // literal is split because "A" is a hex digit and would be taken into the \xFE escape. FF FE
  // marks little-endian UTF-16, so E5 65 is U+65E5.
  WriteBytes(dir / "utf16.txt", std::string("\xFF\xFE"
                                            "A\0\xE5\x65",
                                            6));  // "A日"
  WriteBytes(dir / "sjis.txt", "\x93\xFA\x96\x7B");
  WriteBytes(dir / "plain.txt", "plain");

  EXPECT_EQ(ReadTextFile(dir / "bom.txt").text, "Stage,1\n日本");
  EXPECT_EQ(ReadTextFile(dir / "utf16.txt").text, "A日");
  EXPECT_EQ(ReadTextFile(dir / "plain.txt").text, "plain");
  EXPECT_EQ(ReadTextFile(dir / "sjis.txt", "Shift_JIS").text, "日本");

  // These bytes were read well above with the encoding named. Without it they must be valid UTF-8,
  // and 0x93 cannot start a character there.
  TextResult notUtf8 = ReadTextFile(dir / "sjis.txt");
  EXPECT_FALSE(notUtf8);
  EXPECT_NE(notUtf8.error.find((dir / "sjis.txt").string()), std::string::npos) << notUtf8.error;
  TextResult missing = ReadTextFile(dir / "none.txt");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("none.txt"), std::string::npos) << missing.error;
}

TEST_F(TextFiles, WritingEncodesAndLeavesNothingBehindWhenTheTextCannotBeHeld) {
  fs::path file = dir / "Stage7.csv";
  TextResult written = WriteTextFile(file, "StageNumber,7\nステージ\n", "Shift_JIS");
  ASSERT_TRUE(written) << written.error;
  EXPECT_EQ(ReadBytes(file), "StageNumber,7\n\x83\x58\x83\x65\x81\x5B\x83\x57\n");

  TextResult refused = WriteTextFile(file, "StageNumber,€\n", "Shift_JIS");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("U+20AC"), std::string::npos) << refused.error;
  // The refused write has left the earlier contents as they were, so the text is not lost when its
  // replacement cannot be encoded.
  EXPECT_EQ(ReadBytes(file), "StageNumber,7\n\x83\x58\x83\x65\x81\x5B\x83\x57\n");
  EXPECT_FALSE(WriteTextFile(dir / "new.csv", "😀", "Shift_JIS"));
  EXPECT_FALSE(fs::exists(dir / "new.csv"));
  // Stage7.csv must be the only entry, so a refused write may not leave a partial or temporary
  // file under another name either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // "again" is shorter than the old contents, so a leftover tail would show if the file were not
  // replaced whole.
  ASSERT_TRUE(WriteTextFile(file, "again", "Shift_JIS"));
  EXPECT_EQ(ReadBytes(file), "again");
}

TEST_F(TextFiles, ResourcesComeFromTheNamedDataFolderElseTheSourceTree) {
  std::string saved = getenv("CHROMA_DATA_DIR") ? getenv("CHROMA_DATA_DIR") : "";

  // The variable has to go first, or a value from the caller's environment would hide the source
  // tree default.
  unsetenv("CHROMA_DATA_DIR");
  EXPECT_EQ(DataDirectory(), fs::path(CHROMA_SOURCE_DIR) / "data");

  setenv("CHROMA_DATA_DIR", dir.c_str(), 1);
  fs::create_directories(dir / "stages");
  WriteBytes(dir / "stages" / "stages.csv", "TotalStage,1\n");
  EXPECT_EQ(DataPath("stages/stages.csv"), dir / "stages" / "stages.csv");
  TextResult resource = ReadTextResource("stages/stages.csv");
  ASSERT_TRUE(resource) << resource.error;
  EXPECT_EQ(resource.text, "TotalStage,1\n");

  // The file really exists beside the data folder, so the refusal below comes from the path
  // leading outside and not from a missing file. It lies outside dir, so TearDown does not remove
  // it and the test does so itself.
  WriteBytes(dir.parent_path() / "outside.txt", "secret");
  EXPECT_FALSE(ReadTextResource("../outside.txt"));
  // The same file that was just read is refused when named by its full path instead of its path
  // within the data folder.
  EXPECT_FALSE(ReadTextResource((dir / "stages" / "stages.csv").string()));
  EXPECT_FALSE(ReadTextResource("stages/missing.csv"));
  fs::remove(dir.parent_path() / "outside.txt");

  // A folder set by the program wins over the environment, until it is set back to none.
  const fs::path chosen = dir / "chosen";
  fs::create_directories(chosen / "stages");
  // The count differs from the one in dir, so the text read back tells which of the two folders
  // was used.
  WriteBytes(chosen / "stages" / "stages.csv", "TotalStage,2\n");
  SetDataDirectory(chosen);
  EXPECT_EQ(DataDirectory(), chosen);
  resource = ReadTextResource("stages/stages.csv");
  ASSERT_TRUE(resource) << resource.error;
  EXPECT_EQ(resource.text, "TotalStage,2\n");
  // CHROMA_DATA_DIR still names dir here, so clearing the program's choice leads back to that
  // folder and not to the source tree.
  SetDataDirectory({});
  EXPECT_EQ(DataDirectory(), dir);

  if (saved.empty())
    unsetenv("CHROMA_DATA_DIR");
  else
    setenv("CHROMA_DATA_DIR", saved.c_str(), 1);
}
