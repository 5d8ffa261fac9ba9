#pragma once

namespace engine {
class World;
}

namespace game {

// "IconScene": the game's icon, a walker running in front of the colour ring on a dark
// disc, in a square view from -1 to 1 both ways. Its camera's background is what shows
// around the ring (`chromawalk --icon` draws it over two and keeps what covers both). It
// is none of the player's scenes: only the icon drawing registers it.
inline constexpr const char* kIconScene = "IconScene";
// The walker's colour and how long it has run when the picture is taken.
inline constexpr int kIconWalkerColor = 9;  // "White"
inline constexpr int kIconPoseFrames = 14;  // at 60 frames a second: mid-stride

void BuildIconScene(engine::World& inputWorld);

}  // namespace game
