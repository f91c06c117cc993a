// Leak checking for the drawing tests. The X, D-Bus and GL driver libraries keep
// allocations for the life of the process by design; they are not ours to free, so
// the sanitizer build is told to ignore them (and only them).
#include <dlfcn.h>

namespace {

// Mesa unloads its driver at exit, after which the leak report cannot name it. Keeping
// it loaded lets the suppressions below match it by name.
[[maybe_unused]] void* const keepDriverLoaded =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n";
}
