#include "platform/backend/sdl/SanitizerSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLUMIX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLUMIX_ASAN 1
#endif

#ifdef PLUMIX_ASAN
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

namespace fw {

void keepGlDriversLoadedForLeakCheck() {
#ifdef PLUMIX_ASAN
    // Names first: loading (even a library already there) while the list is walked
    // would take the loader's lock twice.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) {
        // The handle is kept on purpose: with RTLD_NODELETE the driver stays mapped.
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
#endif
}

}  // namespace fw
