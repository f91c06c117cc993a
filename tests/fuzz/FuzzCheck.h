#pragma once

#include <cstdio>
#include <cstdlib>

// A promise of the code under test that the input broke: say which one and abort, so
// the fuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
