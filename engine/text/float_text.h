#pragma once
#include <charconv>

namespace engine::text {

// The float forms of std::from_chars and std::to_chars, with their meaning (the "C"
// locale's decimal text; the general format at a given precision is printf's "%.*g"), on
// every target: the browser build's C++ library has no float forms of them, and uses the
// C library's forms below instead.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::to_chars_result FloatToChars(char* first, char* last, float value, int precision);

// The same through strtof and snprintf, built everywhere so that they can be held against
// the C++ library's forms where it has them.
std::from_chars_result CFloatFromChars(const char* first, const char* last, float& value);
std::to_chars_result CFloatToChars(char* first, char* last, float value, int precision);

}  // namespace engine::text
