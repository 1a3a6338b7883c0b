#include "platform/sys/Debugger.h"

#include <gtest/gtest.h>

TEST(Debugger, TracerPidIsReadFromTheProcessStatus) {
    EXPECT_EQ(vesko::sys::tracerPidOf("Name:\tvesko\nState:\tS\nTracerPid:\t0\nUid:\t1000\n"), 0);
    EXPECT_EQ(vesko::sys::tracerPidOf("Name:\tvesko\nTracerPid:\t4321\n"), 4321);
    EXPECT_EQ(vesko::sys::tracerPidOf("Name:\tvesko\n"), 0);
}
