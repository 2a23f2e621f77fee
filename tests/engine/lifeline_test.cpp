#include "engine/lifeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace briskal {
namespace {

struct Asker : Lifeline {};

TEST(LifelineTest, WrappedActionRunsOnlyWhileItsOwnerLives) {
  auto asker = std::make_unique<Asker>();
  int sum = 0;
  const std::function<void(int)> answer = asker->WhileAlive([&sum](int n) { sum += n; });
  answer(2);
  EXPECT_EQ(sum, 2);
  asker.reset();
  answer(5);
  EXPECT_EQ(sum, 2);
}

}  // namespace
}  // namespace briskal
