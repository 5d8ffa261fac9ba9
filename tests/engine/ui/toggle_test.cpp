/*
 * Checks how toggles in a radio group hand the on state to one another, and which events a click
 * or a change from code raises. The constructor turns A on silently, so a test starts with A on
 * and an empty event list. Clicks are booked in the input script and play out when the game is
 * stepped, while changes from code are checked at once. Both toggles append to one list, which
 * therefore also shows the order of events between them.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using Events = std::vector<std::string>;

// Two toggles of one radio group, A at (-150, 0) and B at (150, 0), each with a checkmark.
class ToggleTest : public UiFixture {
 protected:
  ToggleTest() {
    Build([&] {
      engine::GameObject* canvas = MakeCanvas();
      group = MakeElement("Group", canvas, {0.0f, 0.0f}, {600.0f, 100.0f}, false)
                  ->AddComponent<ToggleGroup>();
      a = AddToggle("A", {-150.0f, 0.0f});
      b = AddToggle("B", {150.0f, 0.0f});
    });
    a->SetIsOnWithoutNotify(true);
    game.Step();
  }

  // The object needs its image, which MakeElement adds by default, because the checkmark's image
  // becomes the toggle's graphic. The listener copies the name, since it runs long after this call
  // has returned.
  Toggle* AddToggle(const std::string& name, glm::vec2 position) {
    engine::GameObject* o = MakeElement(name, &group->Object(), position, {100.0f, 100.0f});
    engine::GameObject* mark = MakeElement("Checkmark", o, {0.0f, 0.0f}, {50.0f, 50.0f});
    auto* t = o->AddComponent<Toggle>();
    t->_Graphic = mark->GetComponent<engine::ui::Image>();
    t->SetGroup(group);
    t->onValueChanged.AddListener(
        [this, name](bool on) { events.push_back(name + (on ? ":on" : ":off")); });
    return t;
  }

  float CheckAlpha(Toggle* t) { return t->_Graphic->crossFadeAlpha; }

  ToggleGroup* group = nullptr;
  Toggle* a = nullptr;
  Toggle* b = nullptr;
  std::vector<std::string> events;
};

TEST_F(ToggleTest, SwitchingTheGroupFromAToBRaisesAOffThenBOn) {
  // Canvas (150, 0) is the centre of B, screen pixel (790, 360). The two steps run the frame the
  // tap is booked for and the one after it.
  game.Script().Tap(NextFrame(), Screen(150, 0));
  game.Step(2);
  EXPECT_EQ(events, (Events{"A:off", "B:on"}));
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(b->IsOn());
  EXPECT_EQ(CheckAlpha(a), 0.0f);
  EXPECT_EQ(CheckAlpha(b), 1.0f);
}

TEST_F(ToggleTest, ChangesFromCodeRaiseTheSameEventsUnlessSilent) {
  b->SetIsOn(true);
  EXPECT_EQ(events, (Events{"A:off", "B:on"}));
  events.clear();
  // Turning A on silently still turns B off, and B's change is silent too.
  a->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(b->IsOn());
  b->SetIsOn(false);  // already off: no change, no event
  a->SetIsOn(true);   // already on
  EXPECT_TRUE(events.empty());
}

TEST_F(ToggleTest, TheOptionThatIsOnStaysOnWhenClickedUnlessTheGroupAllowsSwitchingOff) {
  game.Script().Tap(NextFrame(), Screen(-150, 0));
  game.Step(2);
  EXPECT_TRUE(a->IsOn());
  EXPECT_TRUE(events.empty());

  // The same click that had no effect above now turns A off and leaves the group with nothing on.
  group->allowSwitchOff = true;
  game.Script().Tap(NextFrame(), Screen(-150, 0));
  game.Step(2);
  EXPECT_FALSE(a->IsOn());
  EXPECT_EQ(events, (Events{"A:off"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, ATogglesWithoutAGroupFlipsOnEveryClick) {
  b->SetGroup(nullptr);
  for (int i = 0; i < 2; ++i) {
    game.Script().Tap(NextFrame(), Screen(150, 0));
    game.Step(2);
  }
  EXPECT_EQ(events, (Events{"B:on", "B:off"}));
  EXPECT_TRUE(a->IsOn());  // not in B's group any more
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicksButFollowsCode) {
  // The flag holds back clicks alone: a change from code still goes through the group, so A goes
  // off first.
  b->interactable = false;
  game.Script().Tap(NextFrame(), Screen(150, 0));
  game.Step(2);
  EXPECT_TRUE(events.empty());
  b->SetIsOn(true);
  EXPECT_EQ(events, (Events{"A:off", "B:on"}));
}

TEST_F(ToggleTest, ARemovedToggleLeavesTheGroup) {
  b->Object().Destroy();
  game.Step();
  // An assertion that stops the test, because the next line reads element 0.
  ASSERT_EQ(group->Toggles().size(), 1u);
  EXPECT_EQ(group->Toggles()[0], a);
}

}  // namespace
}  // namespace ui_test
