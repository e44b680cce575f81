/*
 * Checks that trace formats one line per call into the file between traceOpen and traceClose, and
 * drops calls made outside that span.
 */
#include "base/trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(Trace, WritesOneLinePerEventOnlyWhileOpen) {
    const std::string path = testing::TempDir() + "trace_test.txt";
    trace("before %d", 1); // no file yet: dropped
    ASSERT_TRUE(traceOpen(path.c_str()));
    trace("stage %d start", 3);
    trace("death %s", "spikes");
    traceClose();
    trace("after"); // closed: dropped

    // Read only after traceClose, so that no line can still be waiting in a buffer.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "stage 3 start\ndeath spikes\n");
}

TEST(Trace, OpenFailsForAnUncreatablePath) {
    EXPECT_FALSE(traceOpen("/nonexistent-folder/trace.txt"));
    trace("ignored"); // must not crash
}
