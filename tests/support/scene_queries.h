#pragma once

// What a test reads off the scene a screen builder made: the children of an
// object by name and in drawing order, and the colours of its elements.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/geometry.h"

namespace briskal::testing {

// The names of an object's children, in drawing order.
[[nodiscard]] inline std::vector<std::string> ChildNames(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& child : object.children()) names.push_back(child->name());
  return names;
}

// The nth child of that name (from 0); null when there are fewer.
[[nodiscard]] inline GameObject* NthChild(const GameObject& parent, std::string_view name,
                                          int nth = 0) {
  for (const auto& child : parent.children())
    if (child->name() == name && nth-- == 0) return child.get();
  return nullptr;
}

inline void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

}  // namespace briskal::testing
