#include "engine/platform/driver_pinning.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine {

void PinGraphicsDrivers() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            // Mesa's DRI drivers, and the gallium library the newer ones share.
            if (name.find("_dri.so") != std::string::npos ||
                name.find("libgallium") != std::string::npos) {
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            }
            return 0;
        },
        &drivers);
    // Opened again outside the walk (which holds the loader's lock), never to be unloaded.
    for (const std::string& name : drivers) {
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
#endif
}

}  // namespace engine
