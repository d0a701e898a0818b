// Multicast events: order, subscriptions that die with their owner, changes during a call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace {

using ::testing::ElementsAre;

// Has no behaviour; it only serves as an owner that a subscription can die with.
class Listener : public eng::Component {};

class Events : public ::testing::Test {
 protected:
  eng::World world;
  eng::Event<int> event;
  std::vector<std::string> heard;

  Listener* MakeListener(const std::string& _name) {
    Listener* l = eng::GameObject::Create(_name)->AddComponent<Listener>();
    // The name is captured by value because the reference parameter may be gone by the time the
    // event is raised.
    event.Subscribe(l, [this, _name](int _v) { heard.push_back(_name + std::to_string(_v)); });
    return l;
  }
};

TEST_F(Events, CallsInSubscriptionOrderAndDropsTheDead) {
  MakeListener("a");
  Listener* b = MakeListener("b");
  // Subscribed without an owner, so no object's destruction removes it.
  event.Subscribe([this](int _v) { heard.push_back("free" + std::to_string(_v)); });
  MakeListener("c");
  event(1);
  EXPECT_THAT(heard, ElementsAre("a1", "b1", "free1", "c1"));

  eng::Destroy(b->gameObject);
  event(2);  // destruction is deferred: b still hears this frame's calls
  world.Step(1.0f / 60);
  event(3);
  EXPECT_THAT(heard, ElementsAre("a1", "b1", "free1", "c1", "a2", "b2", "free2", "c2", "a3", "free3", "c3"));
  // Only the subscriptions of a and c and the free one are left; b's is no longer counted.
  EXPECT_EQ(event.Count(), 3u);
}

TEST_F(Events, SubscribersAddedOrClearedDuringACallAffectTheNextCall) {
  event.Subscribe([this](int _v) {
    heard.push_back("first" + std::to_string(_v));
    // Added during event(1), the late subscriber is first heard in event(2). Clear, called during
    // event(2), does not cut that call short: second and late still run, and event(3) reaches
    // nobody.
    if (_v == 1) event.Subscribe([this](int _w) { heard.push_back("late" + std::to_string(_w)); });
    if (_v == 2) event.Clear();
  });
  event.Subscribe([this](int _v) { heard.push_back("second" + std::to_string(_v)); });
  event(1);
  event(2);
  event(3);
  EXPECT_THAT(heard, ElementsAre("first1", "second1", "first2", "second2", "late2"));
  EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(Events, AnEventWithoutSubscribersIsSkipped) {
  Listener* only = MakeListener("x");
  eng::Destroy(only->gameObject);
  // Destruction is deferred, so the frame must end before the subscription counts as dead.
  world.Step(1.0f / 60);
  EXPECT_FALSE(event.HasSubscribers());
  event(1);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
