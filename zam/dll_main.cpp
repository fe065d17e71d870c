// Loading the DLL. Built for Windows only. Nothing may call Excel during load or unload.
#include <windows.h>

namespace {
bool initialised = false;
}

// MinGW's start-up code runs the static initialisers from `__main`, and an exception that left one of them
// would end the host's process. The linker (--wrap) routes that call through here, so the load fails instead.
extern "C" void __real___main();
extern "C" void __wrap___main() {
    try {
        __real___main();
        initialised = true;
    } catch (...) {
        // The C runtime destroys what has been built so far when DllMain refuses.
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    DisableThreadLibraryCalls(instance);
    return initialised;
}
