#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The pieces every scene of the game is built from.

// The two services that survive loads: the store ("Stage Manager") and the sound service
// ("Audio Manager"), and with them the notice that progress cannot be saved ("Save
// Notice"). Every scene holds them, so the game can open with any of them; the copies a
// later scene brings remove themselves.
void CreateServices(engine::World& inputWorld);

// "Main Camera", tagged "MainCamera": orthographic, from z = -10, looking along +z, with
// the graphics level's post-processing. The title's camera follows a level chosen in its
// settings panel on the next frame (`inputFollowsGraphicsLevel`); the others keep the
// level they started with.
engine::GameObject* CreateMainCamera(engine::World& inputWorld,
                                     bool inputFollowsGraphicsLevel = false);

// "Canvas": screen space, 1280 x 720 reference, never smaller than that either way, so it
// is 720 units high on 16:9 and wider screens and 1280 units wide on narrower ones.
engine::GameObject* CreateCanvas(engine::World& inputWorld);

// The screen in canvas units, as the canvas's scaler sees it now.
glm::vec2 CanvasSizeOf(engine::World& inputWorld, engine::GameObject& inputCanvas);

// How a localized label follows the language setting: when its scene starts (a later
// change shows at the next load), or every frame, as the title's labels do so that a
// change in the title's settings panel shows at once.
enum class TextFollow { ON_LOAD, EVERY_FRAME };

// The fonts of the two languages for the rich-text labels.
inline constexpr const char* kJapaneseFont = "IPAPGothic";
inline constexpr const char* kEnglishFont = "DejaVu Sans";

// Gives the label on `inputObject` a localizer per language, each with the text of
// `inputTextId` in the strings table in its language (followed by `inputSuffix` as it
// stands, a stage number say) and the font size.
void AddTextLocalizers(engine::GameObject& inputObject, const std::string& inputTextId,
                       int inputFontSize, const std::string& inputSuffix = {},
                       TextFollow inputFollow = TextFollow::ON_LOAD);
// The same for the rich-text label on `inputObject`, with each language's font.
void AddRichTextLocalizers(engine::GameObject& inputObject, const std::string& inputTextId,
                           int inputFontSize, TextFollow inputFollow = TextFollow::ON_LOAD);

// A label element under `inputParent` whose text comes from the strings table, in the
// language of the setting.
engine::GameObject* CreateTextLabel(engine::World& inputWorld, engine::GameObject& inputParent,
                                    const std::string& inputName, const std::string& inputTextId,
                                    glm::vec2 inputPosition, glm::vec2 inputSize,
                                    float inputFontSize, const std::string& inputSuffix = {},
                                    TextFollow inputFollow = TextFollow::ON_LOAD);
// The same with a rich-text label (a faint outline round the glyphs).
engine::GameObject* CreateRichTextLabel(engine::World& inputWorld, engine::GameObject& inputParent,
                                        const std::string& inputName,
                                        const std::string& inputTextId, glm::vec2 inputPosition,
                                        glm::vec2 inputSize, float inputFontSize,
                                        TextFollow inputFollow = TextFollow::ON_LOAD);

// An empty user-interface element under `inputParent`: a rectangle of `inputSize` at
// `inputPosition`, for other elements to go in.
engine::GameObject* CreatePlaceholder(engine::World& inputWorld, engine::GameObject& inputParent,
                                      const std::string& inputName, glm::vec2 inputPosition,
                                      glm::vec2 inputSize);

}  // namespace game
