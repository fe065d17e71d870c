// Loading the DLL, and keeping MinGW's runtime from ending the host's process. Built for Windows only.
// Nothing may call Excel during load or unload.
//
// The linker (--wrap) sends each call of a function f to __wrap_f here, and __real_f is the original.
#include <pthread.h>
#include <windows.h>

#include <cerrno>
#include <string_view>

namespace {

bool initialised = false;

/// The runtime allocates for a thread's first exception, and aborts if it cannot. That must not be left until
/// the exception that says that memory has run out.
void prepare_for_exceptions() {
    try {
        throw 0;
    } catch (int) {
    }
}

/// The runtime's reserve for exceptions has a mutex that is allocated at first use, which is just when there
/// is no memory, and it answers a failure to lock with another exception. With our one thread it can do
/// without.
int unless_out_of_memory(int error) {
    return error == ENOMEM ? 0 : error;
}

using GetModule = HMODULE WINAPI(const char* name);

}  // namespace

// These two are slots of the import table rather than functions.
extern GetModule* real_get_module asm("___real__imp__GetModuleHandleA@4");
extern GetModule* wrapped_get_module asm("___wrap__imp__GetModuleHandleA@4");

/// If another add-in has brought MinGW's shared runtime into the process, the start-up code registers our
/// unwind tables there. Our own unwinder would find none, and abort at the first throw. So we never see it.
constinit GetModule* wrapped_get_module = [](const char* name) WINAPI {
    return name && std::string_view(name) == "libgcc_s_dw2-1.dll" ? nullptr : real_get_module(name);
};

extern "C" {

void __real___main();
int __real_pthread_mutex_lock(pthread_mutex_t* mutex);
int __real_pthread_mutex_unlock(pthread_mutex_t* mutex);

/// `__main` runs the static initialisers. If one throws, the load fails, and the host lives on.
void __wrap___main() {
    try {
        __real___main();
        prepare_for_exceptions();
        initialised = true;
    } catch (...) {
        // The C runtime destroys what has been built so far when DllMain refuses.
    }
}

int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex) {
    return unless_out_of_memory(__real_pthread_mutex_lock(mutex));
}

int __wrap_pthread_mutex_unlock(pthread_mutex_t* mutex) {
    return unless_out_of_memory(__real_pthread_mutex_unlock(mutex));
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    DisableThreadLibraryCalls(instance);
    return initialised;
}
}
