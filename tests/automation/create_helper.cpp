// SPDX-License-Identifier: MIT
// A second process for the end-to-end test: creates the object named on the command line through
// the registry that KESTRANCE_REGISTRY names, calls Add(2, 40) on it and prints the result, or
// "error <number>" when a runtime error stops it.
#include <cstdio>
#include <vector>

#include "kestrance/automation.h"

int main(int argc, char** argv) {
  using namespace kestrance::automation;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <progid>\n", argv[0]);
    return 2;
  }
  try {
    const ObjectRef object = createObject(argv[1]);
    std::vector<Value> args{Value(2), Value(40)};
    std::printf("%d\n", toInt32(invokeByName(*object, "add", args)));
    return 0;
  } catch (const RuntimeError& error) {
    std::printf("error %d\n", error.number());
    return 1;
  }
}
