/*
 * Plays scripted pointer and touch input against two buttons and checks which events fire, in what
 * order, and which screen points count as lying over a control. The fixture's listeners append
 * tagged strings such as "A:down" to one shared log, which most tests compare as a whole, so a
 * missing, extra or misplaced event fails. Input is scripted for coming frames first and takes
 * effect only when the game is stepped through them. Later tests remove a button or a listening
 * component and check that further input does no harm.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::Button;

// A canvas with one button at (0, 0), 200 x 100, inside a panel; a second button at
// (300, 0). Every event of both lands in `events`.
class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    Build([&] {
      engine::GameObject* canvas = MakeCanvas();
      panel = MakeElement("Panel", canvas, {0.0f, 0.0f}, {1000.0f, 400.0f}, false);
      button = AddButton("A", panel, {0.0f, 0.0f});
      other = AddButton("B", panel, {300.0f, 0.0f});
    });
    game.Step();
  }

  // The listeners capture the name by value, because the reference parameter is gone by the time
  // an event fires. They also hold the fixture's pointer to reach the log. The position counts
  // from the parent's centre.
  Button* AddButton(const std::string& name, engine::GameObject* parent, glm::vec2 position) {
    engine::GameObject* o = MakeElement(name, parent, position, {200.0f, 100.0f});
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([this, name] { events.push_back(name + ":click"); });
    b->onPointerDown.AddListener([this, name] { events.push_back(name + ":down"); });
    b->onPointerUp.AddListener([this, name] { events.push_back(name + ":up"); });
    return b;
  }

  bool Over(glm::vec2 screen) { return ui->IsOverControl(screen); }

 public:  // the case tables below reach in
  engine::GameObject* panel = nullptr;
  Button* button = nullptr;
  Button* other = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverTheSameButton) {
  struct Case {
    const char* what;
    glm::vec2 press;
    glm::vec2 release;
    Events expected;
  };
  // A spans x -100..100 and y -50..50, so (-99, -49) and (99, 49) are both just inside it. A
  // pointer that travels almost the whole button still clicks. The up event goes to the button
  // that took the press, wherever the release lands, which is why B logs nothing.
  const Case cases[] = {
      {"tap on A", Screen(0, 0), Screen(0, 0), {"A:down", "A:up", "A:click"}},
      {"released beside A", Screen(0, 0), Screen(0, 200), {"A:down", "A:up"}},
      {"pressed beside A", Screen(0, 200), Screen(0, 0), {}},
      {"pressed on A, released on B", Screen(0, 0), Screen(300, 0), {"A:down", "A:up"}},
      {"edge of A to its other edge",
       Screen(-99, -49),
       Screen(99, 49),
       {"A:down", "A:up", "A:click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    // The frame number is taken once, so press, move and release fall on three successive frames,
    // and Step(3) plays exactly those.
    const int f = NextFrame();
    // Without a scroll view nothing can be dragged, so any move keeps the press.
    game.Script().Press(f, c.press).Move(f + 1, c.release).Release(f + 2, c.release);
    game.Step(3);
    EXPECT_EQ(events, c.expected);
  }
}

// A single step has to deliver all three events, so a tap shorter than a frame is not lost.
TEST_F(ButtonTest, PressAndReleaseInOneFrameIsAClick) {
  const int f = NextFrame();
  game.Script().Press(f, Screen(0, 0)).Release(f, Screen(0, 0));
  game.Step();
  EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click"}));
}

TEST_F(ButtonTest, DisabledButtonsAndInactivePanelsTakeNothingAndAreNotControls) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to a plain function pointer, so the fixture is handed in as
    // an argument.
    void (*disable)(ButtonTest&);
  };
  const Case cases[] = {
      {"not interactable", [](ButtonTest& t) { t.button->interactable = false; }},
      {"component disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }},
      {"panel inactive", [](ButtonTest& t) { t.panel->SetActive(false); }},
      {"button object inactive", [](ButtonTest& t) { t.button->Object().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case switches off one thing and leaves it off, so all four switches are restored first.
    // The assertion that follows proves the point was a control beforehand; without it the
    // negative checks could pass for the wrong reason.
    button->interactable = true;
    button->SetEnabled(true);
    panel->SetActive(true);
    button->Object().SetActive(true);
    ASSERT_TRUE(Over(Screen(0, 0)));
    c.disable(*this);
    events.clear();
    game.Script().Tap(NextFrame(), Screen(0, 0));
    game.Step(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Over(Screen(0, 0)));
    EXPECT_FALSE(engine::ui::IsPointerOverControl(World()));
  }
}

TEST_F(ButtonTest, ButtonDisabledDuringThePressDoesNotClick) {
  const int f = NextFrame();
  game.Script().Press(f, Screen(0, 0)).Release(f + 1, Screen(0, 0));
  // This step plays only the press. The release is still waiting when the button stops being
  // interactable, and then brings neither an up nor a click.
  game.Step();
  button->interactable = false;
  game.Step();
  EXPECT_EQ(events, (Events{"A:down"}));
}

TEST_F(ButtonTest, TheLastDrawnElementIsOnTop) {
  // A later sibling covers the centre of A; a canvas of higher sorting order lies over B,
  // one of lower order under it, whatever the order they were made in.
  Build([&] {
    MakeElement("Cover", panel, {0.0f, 0.0f}, {50.0f, 50.0f});
    MakeElement("Front", MakeCanvas("Front Canvas", 5), {300.0f, 40.0f}, {50.0f, 50.0f});
    MakeElement("Behind", MakeCanvas("Behind Canvas", -1), {300.0f, -40.0f}, {50.0f, 50.0f});
  });
  // B reaches y -50..50, Front 15..65 and Behind -65..-15, so at y 40 only the first two are hit.
  // The list runs from the topmost down.
  const std::vector<engine::ui::Graphic*> hits = ui->RaycastAll(Screen(300, 40));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->Object().Name(), "Front");
  EXPECT_EQ(hits[1]->Object().Name(), "B");

  // The taps land in turn on the cover, on A beside the cover (which ends at x 25), on Front, and
  // on B where it hides Behind. The first and third are swallowed by plain images, so only the
  // second and fourth log events.
  for (glm::vec2 p : {Screen(0, 0), Screen(80, 0), Screen(300, 40), Screen(300, -40)}) {
    game.Script().Tap(NextFrame(), p);
    game.Step(2);
  }
  EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click", "B:down", "B:up", "B:click"}));
  // A plain image is a control too: the pointer over the cover is over the interface.
  EXPECT_TRUE(Over(Screen(0, 0)));
}

TEST_F(ButtonTest, TouchIdsAreTestedWhileTheyLeadThePointer) {
  const int f = NextFrame();
  game.Script().TouchBegin(f, 7, Screen(0, 0));
  game.Step();
  EXPECT_TRUE(engine::ui::IsPointerOverControl(World(), 7));
  EXPECT_FALSE(engine::ui::IsPointerOverControl(World(), 3));
  // Id -1 asks about the pointer itself, which the touch is leading at this moment.
  EXPECT_TRUE(engine::ui::IsPointerOverControl(World(), -1));
  game.Script().TouchMove(f + 1, 7, Screen(0, 300));
  game.Step();
  EXPECT_FALSE(engine::ui::IsPointerOverControl(World(), 7));
}

TEST_F(ButtonTest, ListenersMayRemoveTheButtonTheyListenTo) {
  // The button is destroyed from inside its own click event. From then on the `button` member must
  // not be used, so the test looks the object up by name instead.
  button->onClick.AddListener([this] { button->Object().Destroy(); });
  game.Script().Tap(NextFrame(), Screen(0, 0));
  game.Step(3);
  EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click"}));
  EXPECT_EQ(World().Find("A"), nullptr);
  game.Script().Tap(NextFrame(), Screen(0, 0));
  game.Step(2);
  EXPECT_FALSE(Over(Screen(0, 0)));
}

// A game component whose methods the scene builder binds to control events.
struct Counter : engine::Component {
  void OnClick() { log->push_back("click"); }
  void OnToggleChange() { log->push_back("change"); }
  // Not owned, and used without a null check, so it has to be set before the first event arrives.
  std::vector<std::string>* log = nullptr;
};

TEST_F(ButtonTest, BoundMethodsGoQuietOnceTheirComponentIsRemoved) {
  std::vector<std::string> log;
  Counter* counter = World().CreateObject("Counter")->AddComponent<Counter>();
  counter->log = &log;
  button->onClick.AddListener(engine::ui::Bind(counter, &Counter::OnClick));
  // This event belongs to the test and not to a scene object, so it outlives the component.
  // Invoking it after the removal shows that the binding itself falls silent, not merely that its
  // event has gone.
  engine::ui::UiEvent<bool> changed;
  changed.AddListener(engine::ui::BindIgnoringArgs<bool>(counter, &Counter::OnToggleChange));

  game.Script().Tap(NextFrame(), Screen(0, 0));
  game.Step(2);
  changed.Invoke(true);
  EXPECT_EQ(log, (Events{"click", "change"}));

  counter->Object().Destroy();
  game.Step();  // freed at the end of this frame
  game.Script().Tap(NextFrame(), Screen(0, 0));
  game.Step(2);
  changed.Invoke(false);
  EXPECT_EQ(log, (Events{"click", "change"}));
  EXPECT_EQ(events.back(), "A:click");  // the button itself still works
}

}  // namespace
}  // namespace ui_test
