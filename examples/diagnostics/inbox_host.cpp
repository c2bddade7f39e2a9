// The host of the diagnostics example: it loads the inbox plugin with dlopen
// and shows it three messages, one of them urgent; with "archive" it also
// hands one to the plugin's archive function.
//
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host           # the leak report
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host archive   # the over-release trap
//   inbox_host unload                                      # references into the plugin
//   inbox_host cycle                                       # a cycle leaked at exit
//
// The plugin stays loaded until exit, so that the report at exit can still
// name its functions; with "unload" the host unloads it once nothing of the
// host references the plugin's objects any more.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

using Entry = void (*)(const CIMTextMessagePtr&);
using Follow = void (*)(IMSubUser*);

namespace {

// The host refuses to unload the plugin while its records reference the
// plugin's objects, and unloads it once they are dropped.
int unloadWhenFree(void* plugin, Follow follow) {
    IMSubUserPtr followed;
    follow(followed);
    const void* const inPlugin = reinterpret_cast<const void*>(follow);
    if (zevororeza::diagnostics::reportReferencesInto(inPlugin, stderr) != 0) {
        std::printf("host: the plugin stays loaded\n");
    }
    followed->m_sp1 = nullptr;
    if (zevororeza::diagnostics::reportReferencesInto(inPlugin, stderr) == 0) {
        dlclose(plugin);
        std::printf("host: plugin unloaded\n");
    }
    return 0;
}

// Two sub-users that follow each other through a vector: nothing outside
// holds them once the handles are gone, and the report at exit says so.
void leakACycle() {
    IMSubUserVectorPtr followers;
    IMSubUserPtr user;
    followers->push_back(user);
    user->m_sp1 = static_cast<IUnknown*>(static_cast<IMSubUserVector*>(followers));
}

}  // namespace

int main(int argc, char** argv) {
    void* plugin = dlopen(INBOX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::printf("cannot load %s: %s\n", INBOX_PLUGIN_PATH, dlerror());
        return 1;
    }
    const auto show = reinterpret_cast<Entry>(dlsym(plugin, "inbox_show"));
    const auto archive = reinterpret_cast<Entry>(dlsym(plugin, "inbox_archive"));
    const auto follow = reinterpret_cast<Follow>(dlsym(plugin, "inbox_follow"));
    if (show == nullptr || archive == nullptr || follow == nullptr) {
        std::printf("%s lacks its entry points\n", INBOX_PLUGIN_PATH);
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "unload") == 0) {
        return unloadWhenFree(plugin, follow);
    }
    if (argc > 1 && std::strcmp(argv[1], "cycle") == 0) {
        leakACycle();
        return 0;
    }
    {
        CIMTextMessagePtr messages[3];
        messages[1]->m_by1 = 2;  // urgent
        for (const CIMTextMessagePtr& m : messages) {
            show(m);
        }
        if (argc > 1 && std::strcmp(argv[1], "archive") == 0) {
            archive(messages[2]);
        }
        std::printf("host: done with the messages\n");
    }  // the host's handles release here
    return 0;
}
