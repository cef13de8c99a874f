#include "graphics/gl/GLDriverPin.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace Tolo {

void KeepOpenGLDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // The driver proper ("<name>_dri.so"); a second reference that is never dropped.
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace Tolo
