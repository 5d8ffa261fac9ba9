/*
 * Sets up touching, passing and disappearing objects and compares the contact hooks they receive
 * with the expected ones. ContactRecorder writes lines of the form "receiver:kind:other" into the
 * shared log, which tests read whole for the order or through Count for totals. A collision gives
 * both sides one enter in its first step and a stay in each later step, a trigger gives one line
 * per entry. Later tests change layers, activity and facing between steps, or destroy and create
 * objects from within a hook.
 */
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

// Runs a callback from a contact hook, to test what hooks may do.
class OnContact : public engine::Component {
 public:
  explicit OnContact(std::function<void(GameObject&)> inputAction)
      : action_(std::move(inputAction)) {}
  // Runs the action while contacts are being handed out, so whatever it destroys or creates
  // changes the world in the middle of that.
  void OnCollisionEnter(GameObject& other) override { action_(other); }

 private:
  std::function<void(GameObject&)> action_;
};

class ContactTest : public PhysicsTest {
 protected:
  GameObject* Ground(int layer = 0) {
    // The block is 1 high and centred at -0.5, so its surface lies at y = 0.
    GameObject* g = Block("Ground", {0.0f, -0.5f}, {20.0f, 1.0f}, layer);
    g->AddComponent<ContactRecorder>(log_);
    return g;
  }
  // A box that starts touching the ground (sunk a little into Box2D's skin) and rests.
  GameObject* RestingBox(const std::string& name, float x, int layer = 0) {
    // The bottom lies at 0.495 - 0.5 = -0.005, which makes the contact begin in the first step
    // without a fall before it.
    GameObject* b = DynamicBox(name, {x, 0.495f}, {1.0f, 1.0f}, layer);
    b->AddComponent<ContactRecorder>(log_);
    return b;
  }
};

TEST_F(ContactTest, LastingContactBeginsOnceAndPersistsEveryStep) {
  Ground();
  RestingBox("Box", 0.0f);
  Steps(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Ground:enter:Box", "Box:enter:Ground"}));
  Steps(10);
  EXPECT_EQ(Count("Ground:enter:Box"), 1);
  EXPECT_EQ(Count("Box:enter:Ground"), 1);
  // The step of the enter brings no stay, so eleven steps give one enter and ten stays.
  EXPECT_EQ(Count("Ground:stay:Box"), 10);
  EXPECT_EQ(Count("Box:stay:Ground"), 10);
  EXPECT_EQ(Physics().ContactCount(), 1);
}

// Compares the whole log, order included: the pairs come in the same order in both steps, and
// within a pair the ground hears first.
TEST_F(ContactTest, DispatchOrderIsStableAcrossPairs) {
  Ground();
  RestingBox("B1", -3.0f);
  RestingBox("B2", 0.0f);
  RestingBox("B3", 3.0f);
  Steps(1);
  EXPECT_EQ(log_,
            (std::vector<std::string>{"Ground:enter:B1", "B1:enter:Ground", "Ground:enter:B2",
                                      "B2:enter:Ground", "Ground:enter:B3", "B3:enter:Ground"}));
  log_.clear();
  Steps(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Ground:stay:B1", "B1:stay:Ground", "Ground:stay:B2",
                                            "B2:stay:Ground", "Ground:stay:B3", "B3:stay:Ground"}));
}

TEST_F(ContactTest, HooksGoToTheColliderObjectWithTheOtherColliderObject) {
  Ground();
  GameObject* walker = Object("Walker", {0.0f, 0.495f});
  walker->AddComponent<engine::Rigidbody2D>();
  walker->AddComponent<ContactRecorder>(log_);  // the body's object has no collider
  GameObject* core = Object("Core", {0.0f, 0.0f}, walker);
  core->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
  core->AddComponent<ContactRecorder>(log_);
  Steps(1);
  // The exact log also shows that the walker's own recorder stays silent: the hook goes to the
  // object with the collider and not to the one with the body.
  EXPECT_EQ(log_, (std::vector<std::string>{"Ground:enter:Core", "Core:enter:Ground"}));
}

TEST_F(ContactTest, TriggerPassedThroughEntersOncePerEntryAndNeverCollides) {
  GameObject* exit = Block("Exit", {0.0f, 0.0f}, {1.0f, 1.0f});
  exit->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  exit->AddComponent<ContactRecorder>(log_);
  GameObject* walker = DynamicBox("Walker", {-2.0f, 0.0f}, {0.2f, 0.2f});
  walker->AddComponent<ContactRecorder>(log_);
  auto* body = walker->GetComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.0f);
  body->SetVelocity({5.0f, 0.0f});  // 0.1 per step: through the trigger in 12 steps

  Steps(40);
  EXPECT_EQ(log_, (std::vector<std::string>{"Exit:trigger:Walker", "Walker:trigger:Exit"}));
  EXPECT_GT(walker->GetTransform().Position().x, 1.0f);  // it was not stopped
  // Forty steps of 0.1 took the walker from -2 to 2. The way back enters the trigger a second
  // time.
  body->SetVelocity({-5.0f, 0.0f});
  Steps(40);
  EXPECT_EQ(Count("Exit:trigger:Walker"), 2);
  EXPECT_EQ(Count("Walker:trigger:Exit"), 2);
  // Two entries with two receivers make four lines, which leaves no room for a collision line.
  EXPECT_EQ(log_.size(), 4u);
}

TEST_F(ContactTest, TriggerThatMovesWithItsBodyStillEntersOnce) {
  Ground();
  GameObject* walker = Object("Walker", {-3.0f, 0.6f});
  auto* body = walker->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.0f);
  body->SetVelocity({5.0f, 0.0f});
  GameObject* front = Object("Front", {0.3f, 0.0f}, walker);
  front->AddComponent<engine::BoxCollider2D>(glm::vec2(0.2f, 0.2f))->SetIsTrigger(true);
  front->AddComponent<ContactRecorder>(log_);
  GameObject* exit = Block("Exit", {0.0f, 0.6f}, {0.5f, 0.5f});
  // Both shapes are triggers here, and the pair must still be reported, once, although one of them
  // moves at every step.
  exit->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  Steps(60);
  EXPECT_EQ(Count("Front:trigger:Exit"), 1);
  EXPECT_EQ(Count("Ground:trigger:Front"), 0);  // 0.1 above the ground: never touches it
}

TEST_F(ContactTest, LayerSeparatedByTheMatrixEndsTheContact) {
  constexpr int kPeople = 9, kHidingPeople = 10;
  // The pair is given as (0, 10) and read back below as (10, 0), so the matrix has to work both
  // ways.
  Physics().SetLayerCollision(0, kHidingPeople, false);
  Ground();
  GameObject* box = RestingBox("Box", 0.0f, kPeople);
  Steps(3);
  EXPECT_EQ(Count("Box:stay:Ground"), 2);
  // The box changes layer while it rests on the ground, so the existing contact must be judged
  // again and not just new ones.
  box->SetLayer(kHidingPeople);
  Steps(25);
  EXPECT_EQ(Count("Box:stay:Ground"), 2);
  EXPECT_EQ(Physics().ContactCount(), 0);
  // In 25 steps the box falls about 1.28, from 0.495 to roughly -0.78.
  EXPECT_LT(box->GetTransform().Position().y, -0.5f);  // and it falls through
  EXPECT_FALSE(Physics().GetLayerCollision(kHidingPeople, 0));
  EXPECT_TRUE(Physics().GetLayerCollision(kPeople, 0));
}

TEST_F(ContactTest, MatrixChangeRefiltersExistingContacts) {
  Ground();
  RestingBox("Box", 0.0f, 4);
  Steps(2);
  // This time the layers stay and the rule changes. The contact made in the first two steps has to
  // end, leaving its single stay.
  Physics().SetLayerCollision(4, 0, false);
  Steps(3);
  EXPECT_EQ(Count("Box:stay:Ground"), 1);
  EXPECT_EQ(Physics().ContactCount(), 0);
}

TEST_F(ContactTest, InactiveObjectMakesNoContactsAndReactivationRestoresThem) {
  Ground();
  GameObject* box = RestingBox("Box", 0.0f);
  // Without gravity the box stays in its touching place, so that contact can begin anew as soon as
  // it comes back.
  box->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  Steps(2);
  box->SetActive(false);
  // Checked before a step runs: deactivating ends the contact at once.
  EXPECT_EQ(Physics().ContactCount(), 0);
  Steps(3);
  EXPECT_EQ(Count("Box:stay:Ground"), 1);
  box->SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("Box:enter:Ground"), 2);  // a new entry after it came back
  EXPECT_EQ(Count("Box:stay:Ground"), 2);
}

TEST_F(ContactTest, BlockAppearingAroundARestingBodyIsFeltAtOnce) {
  Ground();
  GameObject* box = RestingBox("Box", 0.0f);
  // A sleeping body gets no new contacts with static shapes in Box2D, so the appearing wall has to
  // wake it.
  Steps(60);  // long enough for Box2D to put the box to sleep
  GameObject* wall = Block("Wall", {0.0f, 0.5f}, {0.5f, 0.5f});  // inside the box
  wall->AddComponent<ContactRecorder>(log_);
  Steps(1);
  EXPECT_EQ(Count("Box:enter:Wall"), 1);
  (void)box;
}

TEST_F(ContactTest, HookMayRemoveTheOtherObjectAndCreateNewOnes) {
  GameObject* ground = Ground();
  GameObject* box = RestingBox("Box", 0.0f);
  int created = 0;
  ground->AddComponent<OnContact>([&](GameObject& other) {
    // The ground hears first, so the box is removed while its own call is still to come. That call
    // must be dropped.
    other.Destroy();
    GameObject* spawned = World().CreateObject("Spawned");
    // Placed just like a resting box, so it touches the ground in the next step. It has no
    // recorder, hence a single log line for it.
    spawned->GetTransform().SetPosition({5.0f, 0.495f, 0.0f});
    spawned->AddComponent<engine::Rigidbody2D>();
    spawned->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
    ++created;
  });
  Steps(1);
  // The ground heard the box; the box, removed by that hook, heard nothing.
  EXPECT_EQ(log_, (std::vector<std::string>{"Ground:enter:Box"}));
  EXPECT_EQ(created, 1);
  EXPECT_EQ(World().Find("Box"), nullptr);
  log_.clear();
  Steps(1);  // the spawned box lands in this step; the removed one is gone for good
  EXPECT_EQ(log_, (std::vector<std::string>{"Ground:enter:Spawned"}));
  // The hook ran for the spawned box too, removed it and made another.
  EXPECT_EQ(created, 2);
  (void)box;
}

TEST_F(ContactTest, TurningWalkerKeepsItsContactsAndMirrorsItsProbe) {
  Ground();
  GameObject* walker = Object("Walker", {0.0f, 0.495f});
  auto* body = walker->AddComponent<engine::Rigidbody2D>();
  body->SetFreezeRotation(true);
  // Mirroring moves this collider from x = 0.1 to -0.1, so its shape really changes under the
  // contact that has to last.
  GameObject* core = Object("Core", {0.1f, 0.0f}, walker);  // off-centre on purpose
  core->AddComponent<engine::BoxCollider2D>(glm::vec2(0.6f, 1.0f));
  core->AddComponent<ContactRecorder>(log_);
  GameObject* front = Object("Front", {0.5f, 0.0f}, walker);
  front->AddComponent<engine::BoxCollider2D>(glm::vec2(0.1f, 0.1f));
  Steps(3);
  EXPECT_EQ(Physics().OverlapCircleAll({0.5f, 0.5f}, 0.02f).size(), 1u);
  // Half a turn about the vertical axis is how the walker faces the other way. In the plane it
  // mirrors x and is no rotation of the body, which the last check confirms.
  walker->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  Steps(3);
  EXPECT_EQ(Count("Core:enter:Ground"), 1);  // the turn did not begin the contact anew
  // Six steps in total, one enter and five stays, so the turn cost no step of contact.
  EXPECT_EQ(Count("Core:stay:Ground"), 5);
  EXPECT_TRUE(Physics().OverlapCircleAll({0.5f, 0.5f}, 0.02f).empty());
  // The core ends at -0.4 after the turn, so a probe at -0.5 can find nothing but the front
  // collider.
  ASSERT_EQ(Physics().OverlapCircleAll({-0.5f, 0.5f}, 0.02f).size(), 1u);
  EXPECT_EQ(Physics().OverlapCircleAll({-0.5f, 0.5f}, 0.02f)[0]->Object().Name(), "Front");
  EXPECT_NEAR(body->Rotation(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
