#pragma once
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

// Pieces of readable names for the cases of parametrised suites. GoogleTest allows only
// letters, digits and underscores: "0.35" becomes "0p35", "-4" "m4", "en_GB.UTF-8"
// "en_GB_UTF_8".
inline std::string NamePart(std::string_view inputText) {
  std::string out;
  for (char c : inputText) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

inline std::string NamePart(double inputValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", inputValue);
  std::string out;
  for (char c : std::string_view(text)) {
    if (c == '.')
      out += 'p';
    else if (c == '-')
      out += 'm';
    else if (std::isalnum(static_cast<unsigned char>(c)))
      out += c;
  }
  return out;
}

inline std::string NamePart(int inputValue) {
  return NamePart(double(inputValue));
}

}  // namespace testing_support
