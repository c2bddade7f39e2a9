// The host of the diagnostics example: it loads the inbox plugin with dlopen
// and shows it three messages, one of them urgent; with "archive" it also
// hands one to the plugin's archive function.
//
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host           # the leak report
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host archive   # the over-release trap
//
// The plugin stays loaded until exit, so that the report at exit can still
// name its functions.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include <zevororeza/zevororeza.h>

using Entry = void (*)(const CIMTextMessagePtr&);

int main(int argc, char** argv) {
    void* plugin = dlopen(INBOX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::printf("cannot load %s: %s\n", INBOX_PLUGIN_PATH, dlerror());
        return 1;
    }
    const auto show = reinterpret_cast<Entry>(dlsym(plugin, "inbox_show"));
    const auto archive = reinterpret_cast<Entry>(dlsym(plugin, "inbox_archive"));
    if (show == nullptr || archive == nullptr) {
        std::printf("%s lacks its entry points\n", INBOX_PLUGIN_PATH);
        return 1;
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
