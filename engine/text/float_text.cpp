/*
 * Parses and prints floats as text, reporting through the result types of <charconv>. The strtof
 * and snprintf pair is compiled in every build; under __EMSCRIPTEN__ the other pair forwards to
 * it, elsewhere that pair calls the standard library directly.
 */
#include "engine/text/float_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::text {

std::from_chars_result CFloatFromChars(const char* first, const char* last, float& value) {
  // strtof reads more than from_chars does (blanks, a leading '+', hexadecimal): it gets
  // only the run of characters a decimal float (or an infinity, or NaN) is made of, so it
  // stops where from_chars would.
  const char* word = first != last && *first == '-' ? first + 1 : first;
  auto spells = [&](const char* inputWord) {
    const size_t n = std::strlen(inputWord);
    if (size_t(last - word) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(word[i])) != inputWord[i]) return false;
    return true;
  };
  const char* end = first;
  // The longer word goes first: "inf" also matches the start of "infinity" and would leave five
  // letters unread.
  if (spells("infinity")) {
    end = word + 8;
  } else if (spells("inf") || spells("nan")) {
    end = word + 3;
  } else {
    // The run may be wider than the number: "1.5-2" is taken whole, strtof stops after "1.5", and
    // the result points at first + 3.
    while (end != last && ((*end >= '0' && *end <= '9') || *end == '.' || *end == 'e' ||
                           *end == 'E' || *end == '+' || *end == '-'))
      ++end;
  }
  if (first == end || *first == '+') return {first, std::errc::invalid_argument};
  // strtof needs a terminator, which the caller's range need not have, hence the copy.
  const std::string text(first, end);
  char* stop = nullptr;
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &stop);
  if (stop == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (stop - text.c_str());
  // Out of range leaves value untouched but still points past the number, so a caller can skip it.
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc{}};
}

std::to_chars_result CFloatToChars(char* first, char* last, float value, int precision) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
  // The count excludes the terminator, so text that exactly fills the range is accepted.
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  for (int i = 0; i < n; ++i) first[i] = buffer[i];
  return {first + n, std::errc{}};
}

#ifdef __EMSCRIPTEN__

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return CFloatFromChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value, int precision) {
  return CFloatToChars(first, last, value, precision);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result FloatToChars(char* first, char* last, float value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::general, precision);
}

#endif

}  // namespace engine::text
