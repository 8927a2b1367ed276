#pragma once

#include <gtest/gtest.h>

// EXPECT_DEBUG_DEATH where the platform has death tests. wasm has none (no fork()), and GoogleTest
// then leaves EXPECT_DEBUG_DEATH undefined. There a release build runs the statement, as
// EXPECT_DEBUG_DEATH itself does in release builds, so the result after the compiled-out
// assertion is still checked; a debug build can only report the case as unverifiable.
#if GTEST_HAS_DEATH_TEST
#define EXPECT_DEBUG_DEATH_OR_RUN(statement, regex) EXPECT_DEBUG_DEATH(statement, regex)
#elif defined(NDEBUG)
#define EXPECT_DEBUG_DEATH_OR_RUN(statement, regex)                                                \
    do {                                                                                           \
        statement;                                                                                 \
    } while (false)
#else
#define EXPECT_DEBUG_DEATH_OR_RUN(statement, regex) EXPECT_DEATH_IF_SUPPORTED(statement, regex)
#endif
