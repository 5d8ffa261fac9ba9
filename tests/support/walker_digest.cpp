/*
 * Folds walker state into one running 64-bit hash. Add picks the root objects that carry a People
 * component and passes their fields through the Value template to Bytes, which updates hash_. The
 * result depends on the order of these calls as well as on the values, so reordering, adding or
 * dropping a field changes every digest that includes a walker.
 */
#include "tests/support/walker_digest.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/walkers/people.h"

namespace testing_support {

void WalkerDigest::Bytes(const void* inputData, unsigned long inputSize) {
  const auto* bytes = static_cast<const unsigned char*>(inputData);
  for (unsigned long i = 0; i < inputSize; ++i) {
    // FNV-1a xors before it multiplies; the unsigned product wraps modulo 2^64.
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ull;
  }
}

void WalkerDigest::Add(const engine::World& inputWorld) {
  for (engine::GameObject* object : inputWorld.RootObjects()) {
    const game::People* people = object->GetComponent<game::People>();
    if (!people) continue;
    ++walkers_;
    const engine::Transform& transform = object->GetTransform();
    Value(transform.Position());
    Value(transform.LocalEulerAngles());
    Value(transform.LocalScale());
    Value(object->Layer());
    Value(object->ActiveInHierarchy());
    // A walker without a body adds no bytes here, not zeros.
    if (const engine::Rigidbody2D* body = people->_Rigidbody2D.Get()) {
      Value(body->Velocity());
      Value(body->AngularVelocity());
    }
    Value(people->peopleState);
    Value(people->positionState);
    Value(people->isRight);
    Value(people->isWallHit);
    Value(people->isExit);
    Value(people->isBuried);
    Value(people->moveSpeed);
    Value(people->effectTimeElapsed);
    Value(people->scaleIncrease);
    Value(people->colorH);
    Value(people->colorV);
    Value(people->fallTimeElapsed);
    Value(people->isDisabled);
  }
}

}  // namespace testing_support
