// Every kernel with its reference. catalog_test.cpp tests all that stand here, and worst_errors.cpp surveys them.
#pragma once

#include "vmath/harness.hpp"

namespace q3::test {

template <class T>
void addTrigonometric(std::vector<Function<T>>&) {}

template <class T>
std::vector<Function<T>> catalog() {
  std::vector<Function<T>> functions;
  addTrigonometric(functions);
  return functions;
}

}  // namespace q3::test
