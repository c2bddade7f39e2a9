// The interface between the host and the chat plugin of the two-module
// example: one C entry point, resolved with dlsym (GetProcAddress on Windows), that gives a table of
// functions. Records cross the boundary as plain pointers; each function
// says who holds which reference afterwards.
#pragma once

#include <zevororeza/zevororeza.h>

// The plugin, built with CHAT_PLUGIN_BUILD, exports its entry point; the host
// finds it at run time and imports nothing.
#if !defined(CHAT_PLUGIN_BUILD)
#define CHAT_PLUGIN_EXPORT
#elif defined(_WIN32)
#define CHAT_PLUGIN_EXPORT __declspec(dllexport)
#else
#define CHAT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

struct ChatPluginApi {
    //! reads the inbox, keeps some messages (one reference of its own on
    //! each), rewrites their fields, and answers with a new BinMapProperties
    //! whose one reference passes to the caller. The caller keeps its own
    //! reference on the inbox. *receipt receives an object implemented by
    //! the plugin, with one reference for the caller.
    BinMapProperties* (*receive)(CIMTextMessageVector* inbox, IUnknown** receipt);
    //! how many objects implemented by the plugin are alive; it must be 0
    //! before the plugin is unloaded
    int (*liveObjects)();
    //! drops every record the plugin still holds
    void (*shutdown)();
};

//! the plugin's one exported symbol
CHAT_PLUGIN_EXPORT const ChatPluginApi* chat_plugin_entry();
}

//! the name the host looks up
#define CHAT_PLUGIN_ENTRY "chat_plugin_entry"
