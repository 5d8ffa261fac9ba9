#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/world.h"

namespace {

struct Weather {
  int temperature = 0;
};
struct Tide {};

struct Counter : engine::Subsystem {};

// What a world hands out is what it was last given, whichever worlds were asked before,
// however often it was asked, and for a world made where an old one stood.
TEST(Services, EachWorldAnswersWithWhatItWasLastGiven) {
  Weather warm{25}, cold{-5};
  engine::World first;
  engine::World second;
  EXPECT_EQ(first.TryGet<Weather>(), nullptr);
  first.Provide(&warm);
  second.Provide(&cold);
  for (int i = 0; i < 3; ++i) {  // asked in turn, again and again
    EXPECT_EQ(first.TryGet<Weather>(), &warm);
    EXPECT_EQ(second.TryGet<Weather>(), &cold);
  }
  EXPECT_EQ(first.TryGet<Tide>(), nullptr);

  first.Provide(&cold);  // given another in place of the first
  EXPECT_EQ(first.TryGet<Weather>(), &cold);
  Counter& counter = first.AddSubsystem<Counter>();  // another type added meanwhile
  EXPECT_EQ(first.TryGet<Counter>(), &counter);
  EXPECT_EQ(&first.Get<Weather>(), &cold);
  EXPECT_EQ(second.TryGet<Counter>(), nullptr);

  // A world made in the very place of one that is gone knows nothing of its services.
  std::optional<engine::World> place;
  place.emplace();
  place->Provide(&warm);
  EXPECT_EQ(place->TryGet<Weather>(), &warm);
  place.reset();
  place.emplace();
  EXPECT_EQ(place->TryGet<Tide>(), nullptr);
  Tide tide;
  place->Provide(&tide);  // as many changes as the old one had, of another kind
  EXPECT_EQ(place->TryGet<Weather>(), nullptr);
  EXPECT_EQ(place->TryGet<Tide>(), &tide);
}

}  // namespace
