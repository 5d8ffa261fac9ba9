#pragma once
#include <gtest/gtest.h>

#include "tests/support/test_names.h"

namespace testing_support {

// A window size a player may have, named for the test that runs at it.
struct ScreenShape {
  const char* name;
  int width;
  int height;
};

// The shapes the stage's controls must keep to: 16:9, 4:3, 21:9 and a tall phone's 19.5:9.
inline auto EveryScreenShape() {
  return testing::Values(ScreenShape{"Wide16x9", 1920, 1080}, ScreenShape{"Classic4x3", 1024, 768},
                         ScreenShape{"Cinema21x9", 2560, 1080},
                         ScreenShape{"Phone19_5x9", 2340, 1080});
}

inline std::string ScreenShapeName(const testing::TestParamInfo<ScreenShape>& inputInfo) {
  return NamePart(inputInfo.param.name);
}

}  // namespace testing_support
