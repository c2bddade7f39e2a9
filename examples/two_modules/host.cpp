// The host of the two-module example. It loads the chat plugin (dlopen, or
// LoadLibrary on Windows),
// hands it a vector of messages, and follows every record across the
// boundary: the last Release of each happens in whichever module drops it
// last, and the library destroys it either way.
//
// The rule it shows: an object whose code is in the plugin (the receipt)
// must be released before the plugin is unloaded. Records made by the plugin
// through the library (the answer) may outlive it.
//
//   two_modules_host [PLUGIN]     # PLUGIN defaults to the one built alongside
#include "chat_plugin.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The platform's way of loading a module and finding its entry point.
#if defined(_WIN32)
void* openModule(const char* path) { return reinterpret_cast<void*>(LoadLibraryA(path)); }
void* findSymbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void closeModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
std::string loadError() { return "error " + std::to_string(GetLastError()); }
#else
void* openModule(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* findSymbol(void* module, const char* name) { return dlsym(module, name); }
void closeModule(void* module) { dlclose(module); }
std::string loadError() { return dlerror(); }
#endif

std::string narrow(const zevororeza::WString& text) { return std::string(text.begin(), text.end()); }

int countOf(const CZL_ParamImpl* object) { return object != nullptr ? object->m_refCount.load() : 0; }

int g_failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("   FAILED: %s\n", what);
        ++g_failures;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : CHAT_PLUGIN_PATH;

    std::printf("1. host creates three messages and a vector\n");
    const zevororeza::WString senders[] = {ZTEXT("alice"), ZTEXT("bob"), ZTEXT("bob")};
    const zevororeza::WString texts[] = {ZTEXT("lunch at noon?"), ZTEXT("the goods shipped"),
                                         ZTEXT("invoice attached")};
    CIMTextMessagePtr messages[3];
    CIMTextMessageVectorPtr inbox;
    for (int i = 0; i < 3; ++i) {
        messages[i]->m_str1 = senders[i];
        messages[i]->m_str2 = texts[i];
        messages[i]->m_ll1 = 1700000000 + i;
        inbox->push_back(messages[i]);
        std::printf("   message %d: count %d (host handle + vector)\n", i, countOf(messages[i]));
        expect(countOf(messages[i]) == 2, "a new message in the vector has count 2");
    }

    void* plugin = openModule(path);
    if (plugin == nullptr) {
        std::printf("cannot load %s: %s\n", path, loadError().c_str());
        return 1;
    }
    auto entry = reinterpret_cast<const ChatPluginApi* (*)()>(findSymbol(plugin, CHAT_PLUGIN_ENTRY));
    if (entry == nullptr) {
        std::printf("%s has no %s\n", path, CHAT_PLUGIN_ENTRY);
        return 1;
    }
    const ChatPluginApi* api = entry();

    std::printf("2. host hands the vector to the plugin (vector count %d)\n", countOf(inbox));
    IUnknown* receipt = nullptr;
    BinMapPropertiesPtr answer(false);
    answer.Attach(api->receive(inbox, &receipt));  // takes over the plugin's reference
    std::printf("3. back in the host: answer count %d, vector count %d\n", countOf(answer), countOf(inbox));
    expect(countOf(answer) == 1, "the answer arrives with the one reference handed over");
    for (int i = 0; i < 3; ++i) {
        std::printf("   message %d: count %d, read %d, \"%s\"\n", i, countOf(messages[i]), messages[i]->m_by1,
                    narrow(messages[i]->m_str9).c_str());
    }
    expect(countOf(messages[0]) == 2 && countOf(messages[1]) == 3 && countOf(messages[2]) == 3,
           "the plugin holds one more reference on the messages it kept");
    expect(messages[1]->m_by1 == 1 && messages[2]->m_str9 == ZTEXT("filed by the plugin"),
           "the plugin's rewrites are seen by the host: the records are shared");
    const BinStringMapPtr& totals = answer->m_map[ZTEXT("totals")];
    std::printf("   answer: received %s, kept %s; the inner map's count is %d\n",
                narrow(totals->m_map[ZTEXT("received")]).c_str(), narrow(totals->m_map[ZTEXT("kept")]).c_str(),
                countOf(totals));
    expect(totals->m_map[ZTEXT("kept")] == ZTEXT("2"), "the answer counts the kept messages");
    // The checked cast finds the class from type information that the library
    // exports: the plugin knew the host's messages, and the host knows the
    // answer, and knows the receipt, of a class private to the plugin, as no record.
    expect(totals->m_map[ZTEXT("recognised")] == ZTEXT("3"), "the plugin's checked cast knows the host's messages");
    expect(zevororeza::handle_cast<BinMapPropertiesPtr>(static_cast<IUnknown*>(answer)) == answer &&
               zevororeza::handle_cast<BinStringMapPtr>(static_cast<IUnknown*>(answer)) == nullptr,
           "the host's checked cast knows the plugin's answer");
    expect(zevororeza::handle_cast<BinMapPropertiesPtr>(receipt) == nullptr &&
               zevororeza::handle_cast<CIMTextMessagePtr>(receipt) == nullptr,
           "the plugin's own object is no record");

    std::printf("4. host drops its vector and its messages\n");
    inbox = CIMTextMessageVectorPtr(false);
    for (int i = 0; i < 3; ++i) {
        std::printf("   message %d: count %d before the host's Release%s\n", i, countOf(messages[i]),
                    countOf(messages[i]) == 1 ? ", the last: destroyed now" : ", the plugin still holds it");
        messages[i] = CIMTextMessagePtr(false);
    }

    std::printf("5. host releases the receipt, whose code is the plugin's (live: %d)\n", api->liveObjects());
    receipt->Release();
    receipt = nullptr;

    std::printf("6. plugin shuts down: its Release of the kept messages is their last\n");
    api->shutdown();

    // The rule: nothing implemented by the plugin may outlive it. Unloading
    // with a receipt still alive would leave its vtable pointing at unmapped
    // code, and its last Release would jump there.
    if (api->liveObjects() != 0) {
        std::printf("   the plugin still has %d objects of its own alive: it must stay loaded\n", api->liveObjects());
        return 1;
    }
    closeModule(plugin);
    std::printf("7. plugin unloaded; its answer lives on in the host: count %d, %zu keys\n", countOf(answer),
                answer->m_map.size());
    expect(countOf(answer) == 1 && answer->m_map.size() == 2, "the answer outlives the plugin intact");
    answer = BinMapPropertiesPtr(false);  // the last Release, in the host, after the plugin is gone
    std::printf("8. answer released: everything is gone\n");

    if (g_failures != 0) {
        std::printf("%d checks failed\n", g_failures);
        return 1;
    }
    return 0;
}
