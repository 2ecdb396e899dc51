#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a line naming the broken property; libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                      \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (false)
