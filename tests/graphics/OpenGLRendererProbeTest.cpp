// The OpenGL driver the renderer probe loads, once the probe has returned: the leak-checked
// build keeps it loaded to the end, so the leak checker still traces what the driver holds
// and names the driver for its suppressions; the program itself lets it go.
#include "graphics/OpenGLRendererProbe.h"

#include <gtest/gtest.h>

#include <link.h>

#include <cstring>

using namespace Tolo;

namespace {

bool DriverLoaded() {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, std::size_t, void*) {
                   return info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr ? 1 : 0;
               },
               nullptr) != 0;
}

TEST(OpenGLRendererProbeTest, TheDriverStaysLoadedWhereLeaksAreChecked) {
    ASSERT_FALSE(DriverLoaded()) << "an OpenGL driver was loaded before the probe";
    if (!ProbeOpenGLRenderer())
        GTEST_SKIP() << "no OpenGL on the X server";
#if defined(TOLO_LEAK_CHECKED_BUILD)
    EXPECT_TRUE(DriverLoaded()) << "the probe's driver was unloaded: the leak checker cannot name what it holds";
#else
    EXPECT_FALSE(DriverLoaded()) << "the probe kept the driver loaded";
#endif
}

} // namespace
