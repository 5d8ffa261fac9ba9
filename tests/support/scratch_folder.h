#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A folder under the system's temporary folder for the running test alone: named for
// `inputPrefix`, this process and the test, so parallel runs and other tests never share it.
// Only the path: making and removing it is the caller's.
inline std::filesystem::path ScratchFolderPath(const std::string& inputPrefix) {
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test)
    if (c == '/') c = '_';  // parametrised tests
  return std::filesystem::temp_directory_path() /
         (inputPrefix + "-" + std::to_string(::getpid()) + "-" + test);
}

}  // namespace testing_support
