// The plugin that history_probe loads and unloads: the references it takes on
// a traced message are recorded while it is loaded and reported after it is
// gone. It keeps one of them.
#include <zevororeza/zevororeza.h>

#if defined(_WIN32)
#define HISTORY_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define HISTORY_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
constexpr int kFirstLine = __LINE__ + 16;  // of the first AddRef below
}

#if defined(HISTORY_PLUGIN_TWIN)
// The twin: other code where the plugin has history_plugin_keep, so that the
// plugin's frames named from the twin's image would name this function.
HISTORY_PLUGIN_EXPORT void history_plugin_twin_filler() { __asm__ volatile(".skip 512, 0x90"); }
HISTORY_PLUGIN_EXPORT int history_plugin_twin_filler_size() { return 512; }
#endif

// (The check first: Wine's DbgHelp keeps one line for an address, and GCC
// puts the function's own line where its first statement starts.)
HISTORY_PLUGIN_EXPORT void history_plugin_keep(CIMTextMessage* message) {
    if (message == nullptr) {
        return;
    }
    message->AddRef();
    message->AddRef();
    message->Release();
}

// The source line of the first AddRef of history_plugin_keep, which the
// report names (the others follow it).
HISTORY_PLUGIN_EXPORT int history_plugin_first_line() { return kFirstLine; }
