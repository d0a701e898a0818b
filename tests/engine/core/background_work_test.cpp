#include "engine/core/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(BackgroundWork, WaitReturnsAfterTheBodyAndTheDestructorWaitsToo) {
  std::atomic<int> steps{0};
  auto slowBody = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++steps;
  };
  eng::BackgroundWork waited(slowBody);
  waited.Wait();
  EXPECT_EQ(steps.load(), 1);
  waited.Wait();  // a second wait has nothing left to wait for
  { eng::BackgroundWork dropped(slowBody); }
  EXPECT_EQ(steps.load(), 2);
}

TEST(BackgroundWork, ABodyWaitingForItselfGoesOn) {
  // A completion that tears its own owner down waits for every pending work, itself included.
  std::unique_ptr<eng::BackgroundWork> self;
  std::atomic<bool> ready{false}, finished{false};
  self = std::make_unique<eng::BackgroundWork>([&] {
    while (!ready) std::this_thread::yield();
    self->Wait();
    finished = true;
  });
  ready = true;
  while (!finished) std::this_thread::yield();
  self.reset();
}

}  // namespace
