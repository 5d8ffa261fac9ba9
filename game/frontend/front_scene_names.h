#pragma once

namespace game {

// The scenes of the front end, by the names they are loaded by.
inline constexpr const char* kTitleSceneName = "TitleScene";
inline constexpr const char* kSelectSceneName = "SelectScene";
inline constexpr const char* kEndingSceneName = "EndingScene";
inline constexpr const char* kThankYouSceneName = "ThankYouScene";
inline constexpr const char* kHowToPlaySceneName = "HowToPlayScene";

// The object the white flash stands on; the stage buttons find it by this name.
inline constexpr const char* kWhiteFlashName = "Image White Flash";

}  // namespace game
