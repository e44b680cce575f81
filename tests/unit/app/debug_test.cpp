#include "base/debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// The fatal line goes to standard output; point stdout at stderr so the death test sees it.
[[noreturn]] void errorOnStderr(const char *message, const char *detail) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    error(message, detail);
}

TEST(ErrorDeathTest, WritesMessageAndDetailThenExitsWithOne) {
    EXPECT_EXIT(errorOnStderr("Unable to set video mode", "no display"), testing::ExitedWithCode(1),
                "^Unable to set video mode: no display\n$");
}

TEST(ErrorDeathTest, MissingDetailReadsUnknown) {
    EXPECT_EXIT(errorOnStderr("SDL_Init", nullptr), testing::ExitedWithCode(1), "^SDL_Init: unknown\n$");
}

} // namespace
