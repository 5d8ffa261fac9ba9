/*
 * Holds CFloatFromChars and CFloatToChars against std::from_chars and std::to_chars, so expected
 * results are computed at run time instead of being written down. The reading test runs once per
 * named text and compares error code, stopping place and value. The writing test formats a list of
 * floats at seven digits into two buffers and compares the characters.
 */
#include "engine/text/float_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using engine::text::CFloatFromChars;
using engine::text::CFloatToChars;

// The browser build reads and writes stage files' floats through the C library; here it
// is held against the C++ library's charconv on every kind of text a stage file may hold.
struct FloatText {
  const char* name;
  const char* text;
};

class CFloatReading : public ::testing::TestWithParam<FloatText> {};

TEST_P(CFloatReading, StopsAndFailsWhereFromCharsDoes) {
  const std::string text = GetParam().text;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Both start from a value that no listed text spells, so a reader that reports success without
  // storing a number fails the comparison below.
  float expected = -7.0f, got = -7.0f;
  const std::from_chars_result want =
      std::from_chars(first, last, expected, std::chars_format::general);
  const std::from_chars_result have = CFloatFromChars(first, last, got);
  EXPECT_EQ(have.ec, want.ec) << text;
  // A text that is not a number leaves where from_chars stopped unspecified past its start.
  if (want.ec != std::errc::invalid_argument) {
    // Offset of the first unread character: 2 for "12abc", 1 for "1e" and "0x10", where only the
    // leading digit counts as a number.
    EXPECT_EQ(have.ptr - first, want.ptr - first) << text;
  }
  if (want.ec == std::errc{}) {
    if (expected != expected) {
      EXPECT_TRUE(got != got) << text;  // NaN: any NaN will do
    } else {
      // Comparing bits is stricter than ==, which would let 0 pass for -0.
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
    }
  }
}

// 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, so it must round to the
// even one, 16777216.
INSTANTIATE_TEST_SUITE_P(
    StageFloats, CFloatReading,
    ::testing::Values(FloatText{"Whole", "2"}, FloatText{"Fraction", "0.5"},
                      FloatText{"Negative", "-3.25"}, FloatText{"LeadingPoint", ".75"},
                      FloatText{"TrailingPoint", "4."}, FloatText{"Exponent", "1E-05"},
                      FloatText{"ExponentPlus", "2.5e+3"}, FloatText{"Rounded", "0.1"},
                      FloatText{"ManyDigits", "3.14159265358979323846"},
                      FloatText{"HalfwayRounding", "16777217"}, FloatText{"DanglingExponent", "1e"},
                      FloatText{"TextAfter", "12abc"}, FloatText{"Hexadecimal", "0x10"},
                      FloatText{"LeadingPlus", "+1"}, FloatText{"Infinity", "inf"},
                      FloatText{"Empty", ""}, FloatText{"Blank", " 1"},
                      FloatText{"TooLarge", "3.5e38"}, FloatText{"TooSmall", "1e-50"},
                      FloatText{"PointOnly", "."}, FloatText{"NotANumber", "nan"}),
    [](const ::testing::TestParamInfo<FloatText>& info) { return std::string(info.param.name); });

TEST(CFloatWriting, WritesWhatToCharsWritesAtSevenDigits) {
  for (const float value : {2.0f, 0.5f, -3.25f, 1e-05f, 0.1f, 123456789.0f, 1.0f / 3.0f, 65536.5f,
                            -0.000123456f, 3.4e38f}) {
    char want[64], have[64];
    const std::to_chars_result a =
        std::to_chars(want, want + sizeof want, value, std::chars_format::general, 7);
    const std::to_chars_result b = CFloatToChars(have, have + sizeof have, value, 7);
    ASSERT_EQ(b.ec, std::errc{});
    // to_chars writes no terminating zero, so each string is cut at the returned end pointer.
    EXPECT_EQ(std::string(have, b.ptr), std::string(want, a.ptr)) << value;
  }
  // "1234.5" needs six characters, so three cannot hold it.
  char small[3];
  EXPECT_EQ(CFloatToChars(small, small + sizeof small, 1234.5f, 7).ec, std::errc::value_too_large);
}

}  // namespace
