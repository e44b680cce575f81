#include "audio/volume.h"
#include "input/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <vector>

// Every path this test binary asks to open, seen before the C library's open. The sound
// mixer device is refused here, so no test ever changes a real sound card's volume.
namespace {
std::vector<std::string> opened;
}

extern "C" int open(const char *path, int flags, ...) {
    opened.push_back(path);
    if (std::strcmp(path, "/dev/mixer") == 0) {
        errno = ENOENT;
        return -1;
    }
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    using Open = int (*)(const char *, int, ...);
    static const Open next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
    return next(path, flags, mode);
}

namespace {

// A desktop's sound card belongs to its user: the volume buttons change the value and its
// line alone. The handheld's own build sets its sound chip through the device.
TEST(MixerDevice, OnlyTheHandheldBuildDrivesIt) {
    opened.clear();
    _gph_volume = 50;
    testing::internal::CaptureStdout();
    GPH_AdjustVolume(GPH_VOLUME_UP);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GPH Volume Change: 52\n");
    const bool asked = std::find(opened.begin(), opened.end(), "/dev/mixer") != opened.end();
#if defined(QUOBB_HANDHELD)
    EXPECT_TRUE(asked);
#else
    EXPECT_FALSE(asked);
#endif
}

} // namespace
