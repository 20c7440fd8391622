// Registration handles: listener lists and single hooks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/subscription.h"

namespace tvx {
namespace {

TEST(SubscriptionTest, ListenersRunInOrderUntilTheirHandleGoes) {
  ListenerList<int> list;
  std::vector<std::string> heard;
  Subscription a = list.add([&](int v) { heard.push_back("a" + std::to_string(v)); });
  Subscription b = list.add([&](int v) {
    heard.push_back("b" + std::to_string(v));
    // The throw ends neither the pass nor the registration: c still hears 1, and b is called again
    // for 2.
    throw std::runtime_error("skipped");
  });
  {
    Subscription c = list.add([&](int v) { heard.push_back("c" + std::to_string(v)); });
    list.notify(1);
  }
  a = Subscription();  // replacing a handle releases what it held
  list.notify(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
}

TEST(SubscriptionTest, AReplacedHookIsNotClearedByItsOldHandle) {
  Hook<> hook;
  int first = 0;
  int second = 0;
  Subscription old = hook.set([&] { ++first; });
  Subscription current = hook.set([&] { ++second; });
  // The hook holds the newer callback by now, so releasing the older handle has to leave it in
  // place.
  old.reset();
  ASSERT_TRUE(hook);
  (*hook.get())();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  current.reset();
  EXPECT_FALSE(hook);
}

TEST(SubscriptionTest, HandlesOutlivingTheirSourceAreHarmless) {
  // Declared outside the block so that they outlive the list and the hook; resetting them
  // afterwards must not touch the destroyed objects.
  Subscription listener;
  Subscription hooked;
  {
    ListenerList<> list;
    Hook<> hook;
    listener = list.add([] {});
    hooked = hook.set([] {});
  }
  listener.reset();
  hooked.reset();
  EXPECT_FALSE(listener);
}

}  // namespace
}  // namespace tvx
