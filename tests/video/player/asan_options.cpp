// Under AddressSanitizer only. The few allocations that Qt Multimedia's FFmpeg back
// end, Qt's D-Bus thread and Mesa keep for the process's life are told apart from ours
// by the libraries in their stacks (tests/lsan.supp), and those libraries keep no
// frame pointers: the stacks are unwound in full. Mesa's llvmpipe registers the code
// it compiles under the unwinder's own lock, where a full unwind of its allocations
// would wait for ever: the GPU windows run on softpipe here, Mesa's other software
// OpenGL, unless the environment names a driver.
#if defined(__SANITIZE_ADDRESS__)
#include <cstdlib>

extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace {
[[maybe_unused]] const bool softpipe = [] { return setenv("GALLIUM_DRIVER", "softpipe", 0) == 0; }();
}  // namespace
#endif
