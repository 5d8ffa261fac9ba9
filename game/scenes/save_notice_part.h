#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// "Save Notice": a canvas of its own over every other, surviving scene loads, with the
// notice that progress cannot be saved now (SaveNotice) on an inactive plate near the
// bottom of the screen, its text in the language of the setting.
engine::GameObject* CreateSaveNotice(engine::World& inputWorld);

}  // namespace game
