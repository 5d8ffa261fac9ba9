// Colour symbols in a stage: on its blocks, its walkers and its ring, out of the outline
// picture, and shown or hidden by the setting at once.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/walkers/people_figure.h"
#include "tests/game/settings/settings_test_support.h"

namespace {

using settings_test::Named;
using settings_test::OpenPanel;
using settings_test::TapOn;
using testing_support::GameFixture;

// Walks the tree depth first with its own stack, beginning at inputObject itself, so a symbol on
// the object counts as well as those below it. The order of the result follows the stack and means
// nothing; callers look at size and content only.
std::vector<game::ColorSymbol*> SymbolsUnder(engine::GameObject& inputObject) {
  std::vector<game::ColorSymbol*> out;
  std::vector<engine::GameObject*> stack{&inputObject};
  while (!stack.empty()) {
    engine::GameObject* object = stack.back();
    stack.pop_back();
    for (auto* child : object->Children()) stack.push_back(child);
    if (auto* symbol = object->GetComponent<game::ColorSymbol>()) out.push_back(symbol);
  }
  return out;
}

// Reads the renderer's own switch and nothing else: a symbol under an inactive object still counts
// as drawn here. A symbol's object must carry a MeshRenderer, since the pointer is not checked.
bool Drawn(const game::ColorSymbol& inputSymbol) {
  return inputSymbol.Object().GetComponent<engine::render::MeshRenderer>()->Enabled();
}

// The pointers are good only while their objects live, so the tests gather them anew after frames
// have run rather than keep an old list.
std::vector<game::ColorSymbol*> AllSymbols(GameFixture& inputFixture) {
  std::vector<game::ColorSymbol*> out;
  for (auto* root : inputFixture.World().RootObjects())
    for (auto* symbol : SymbolsUnder(*root)) out.push_back(symbol);
  return out;
}

struct StageSymbols : ::testing::Test {
  GameFixture fixture;
  // The preferences go into the store before the scene is loaded, so the stage already finds them
  // when it starts.
  void Open(std::map<std::string, int> inputStored = {}) {
    for (const auto& [key, value] : inputStored) fixture.Store().SetInt(key, value);
    fixture.Load("Stage5");
    fixture.RunFor(3.0);  // walkers are out
  }
};

TEST_F(StageSymbols, EveryColouredBlockWalkerAndSectorCarriesItsColoursSymbol) {
  Open();
  int blocks = 0;
  for (engine::GameObject* block : Named(fixture, "Stage Data").Children()) {
    const int color = game::ColorIndexFromName(block->Tag());
    const auto symbols = SymbolsUnder(*block);
    // A tag that names no ring colour gives an index outside 0 to RING_COLOR_COUNT - 1, and such a
    // block must carry no symbol at all.
    if (color < 0 || color >= game::RING_COLOR_COUNT) {
      EXPECT_TRUE(symbols.empty()) << block->Tag();
      continue;
    }
    // Counted so that a stage without coloured blocks fails below instead of passing with nothing
    // looked at.
    ++blocks;
    ASSERT_FALSE(symbols.empty()) << block->Tag();
    for (auto* symbol : symbols) {
      EXPECT_EQ(symbol->color, color);
      EXPECT_TRUE(Drawn(*symbol));
    }
  }
  EXPECT_GT(blocks, 0);

  int walkers = 0;
  for (auto* root : fixture.World().RootObjects()) {
    if (root->Name() != "People") continue;
    ++walkers;
    const auto symbols = SymbolsUnder(*root);
    ASSERT_EQ(symbols.size(), 2u);  // one on each side of the body
    // A walker's colour is told by the name of its material, where a block's is told by its tag.
    const auto* figure = root->GetComponent<game::PeopleFigure>();
    for (auto* symbol : symbols)
      EXPECT_EQ(symbol->color, game::ColorIndexFromName(figure->SharedMaterial()->Name()));
  }
  EXPECT_GT(walkers, 0);

  const auto ring = SymbolsUnder(Named(fixture, "Color Circle"));
  // This size and the set's size below together prove one symbol per colour: eight symbols with a
  // colour repeated would pass here and fail there, if the ring had eight.
  ASSERT_EQ(ring.size(), size_t(game::RING_COLOR_COUNT));
  std::set<int> colors;
  for (const game::ColorSymbol* symbol : ring) {
    colors.insert(symbol->color);
    // In the middle of its own sector: k x 45 degrees clockwise from straight up.
    const glm::vec3 at = symbol->Object().GetTransform().LocalPosition();
    // Colour 0 sits at (0, 0.75), straight up; colour 2 gives 90 degrees and so (0.75, 0), to the
    // right. Sine for x and cosine for y are what make the angle run clockwise from the top.
    const float angle = glm::radians(45.0f * float(symbol->color));
    EXPECT_NEAR(at.x, 0.75f * std::sin(angle), 1e-4f) << symbol->color;
    EXPECT_NEAR(at.y, 0.75f * std::cos(angle), 1e-4f) << symbol->color;
  }
  EXPECT_EQ(colors.size(), size_t(game::RING_COLOR_COUNT));
}

TEST_F(StageSymbols, TheyStayOutOfTheOutlinePictureAndGoWithTheirBlock) {
  Open();
  const int symbolLayer = fixture.World().Layers().NameToLayer(game::LAYER_COLOR_SYMBOL);
  ASSERT_EQ(symbolLayer, game::kColorSymbolLayer);
  auto* edgeCamera = Named(fixture, "Edge Camera").GetComponent<engine::render::Camera>();
  // The camera draws a layer only if its bit is set in the mask, so a clear bit keeps the symbols
  // out of its picture.
  EXPECT_EQ(edgeCamera->cullingMask & engine::LayerTable::Bit(symbolLayer), 0u);

  // Every ring colour in turn hides its blocks; their symbols keep their layer and go.
  for (int color = 0; color < game::RING_COLOR_COUNT; ++color) {
    // Digit keys count from 1 and colours from 0: key 1 picks colour 0.
    fixture.Script().KeyTap(fixture.NextInputFrame(), engine::input::DigitKey(color + 1));
    fixture.Step();
    for (game::ColorSymbol* symbol : AllSymbols(fixture)) {
      EXPECT_EQ(symbol->Object().Layer(), symbolLayer);
      engine::GameObject* owner = symbol->Object().Parent();
      // Only symbols whose parent has the picked colour's tag are judged. They must go through the
      // hierarchy, together with the block, and not by a change of their own layer.
      if (owner && owner->Tag() == game::COLOR_NAMES[size_t(color)]) {
        EXPECT_FALSE(symbol->Object().ActiveInHierarchy());
      }
    }
  }
}

TEST_F(StageSymbols, TheSettingHidesAndShowsThemAllAtOnceAndNewWalkersFollowIt) {
  Open();
  OpenPanel(fixture);
  // The stored value runs against its name: 1 hides the symbols and 0 shows them.
  TapOn(fixture, Named(fixture, "ToggleColorSymbol: 1"));
  EXPECT_EQ(game::StageManager::colorSymbolEnable, 1);
  EXPECT_EQ(fixture.Store().GetInt(game::prefs::kColorSymbolEnable), 1);
  for (game::ColorSymbol* symbol : AllSymbols(fixture)) EXPECT_FALSE(Drawn(*symbol));

  // Game time stands still while the panel is open, so it has to close before another walker can
  // come out.
  TapOn(fixture, Named(fixture, "Button Close Setting"));
  fixture.RunFor(4.0);  // another walker comes out
  for (game::ColorSymbol* symbol : AllSymbols(fixture)) EXPECT_FALSE(Drawn(*symbol));

  OpenPanel(fixture);
  TapOn(fixture, Named(fixture, "ToggleColorSymbol: 0"));
  const auto symbols = AllSymbols(fixture);
  // The loop below would pass on an empty list, so there must be symbols to look at.
  ASSERT_FALSE(symbols.empty());
  for (game::ColorSymbol* symbol : symbols) EXPECT_TRUE(Drawn(*symbol));
}

TEST_F(StageSymbols, StoredOffAStageOpensWithoutThem) {
  Open({{game::prefs::kColorSymbolEnable, 1}});
  // The ring too, once it is first opened.
  fixture.Script().Tap(fixture.NextInputFrame(), {640.0f, 300.0f});
  fixture.Step(2);
  // Makes sure the tap did open the ring, so that its symbols are in the state a player would see.
  ASSERT_TRUE(Named(fixture, "Color Circle").ActiveSelf());
  const auto symbols = AllSymbols(fixture);
  ASSERT_FALSE(symbols.empty());
  for (game::ColorSymbol* symbol : symbols)
    EXPECT_FALSE(Drawn(*symbol)) << symbol->Object().Parent()->Name();
}

}  // namespace
