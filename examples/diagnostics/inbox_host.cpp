// The host of the diagnostics example: it loads the inbox plugin (dlopen, or
// LoadLibraryW on Windows) and shows it three messages, one of them urgent; with "archive" it also
// hands one to the plugin's archive function.
//
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host           # the leak report
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host archive   # the over-release trap
//   ZEVOROREZA_HISTORY=CIMTextMessage inbox_host unloaded  # the leak, its plugin unloaded before the report
//   inbox_host recall                                      # a plain pointer used after the last Release
//   inbox_host unload                                      # references into the plugin
//   inbox_host unload_anyway                               # unloaded while referenced: the trap at the Release
//   ZEVOROREZA_HISTORY=IMSubUserVector inbox_host cycle    # a cycle leaked at exit, and who closed it
//   inbox_host wrong_class                                 # a contact taken as a group
//   inbox_host stack_copy                                  # a copy on the stack in a handle
//
// The plugin stays loaded until exit, so that the report at exit can still
// name its functions; with "unload" the host unloads it once nothing of the
// host references the plugin's objects any more. INBOX_PLUGIN in the
// environment names another build of the plugin to load.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>

#include <string>
#else
#include <dlfcn.h>
#endif

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

using Entry = void (*)(const CIMTextMessagePtr&);
using Follow = void (*)(IMSubUser*);
using Remember = void (*)(CIMTextMessage*);
using Recall = void (*)();
using FollowTeam = void (*)(IMSubUser*, IMSubUserVector*);
using GroupSize = int (*)(IUnknown*);

// The follower dropped after its plugin is gone: its Release would run the
// plugin's code. Outside the anonymous namespace, so that the program
// exports it and the trap names it even without the modules' debug
// information.
__attribute__((noinline)) void dropFollower(IMSubUser* user) {
    user->m_sp1 = nullptr;  // traps: the follower's code was unloaded
    __asm__ __volatile__("");  // no tail call: this frame stays in the stack
}

namespace {

// Loading and unloading the plugin, on Windows and elsewhere.
#if defined(_WIN32)
using Plugin = HMODULE;

Plugin loadPlugin(const char* path) {
    // The path as the environment gives it (UTF-8), for the wide API.
    const int size = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    if (size <= 0) {
        return nullptr;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, &wide[0], size);
    return LoadLibraryW(wide.c_str());
}

void* entryPoint(Plugin plugin, const char* name) { return reinterpret_cast<void*>(GetProcAddress(plugin, name)); }

void unloadPlugin(Plugin plugin) { FreeLibrary(plugin); }

void printLoadError(const char* path) {
    std::printf("cannot load %s: error %lu\n", path, static_cast<unsigned long>(GetLastError()));
}
#else
using Plugin = void*;

Plugin loadPlugin(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

void* entryPoint(Plugin plugin, const char* name) { return dlsym(plugin, name); }

void unloadPlugin(Plugin plugin) { dlclose(plugin); }

void printLoadError(const char* path) { std::printf("cannot load %s: %s\n", path, dlerror()); }
#endif

// The plugin's function NAME as a pointer of type F, or null.
template <typename F>
F entry(Plugin plugin, const char* name) {
    return reinterpret_cast<F>(entryPoint(plugin, name));
}

// The host refuses to unload the plugin while its records reference the
// plugin's objects, and unloads it once they are dropped.
int unloadWhenFree(Plugin plugin, Follow follow) {
    IMSubUserPtr followed;
    follow(followed);
    const void* const inPlugin = reinterpret_cast<const void*>(follow);
    if (zevororeza::diagnostics::reportReferencesInto(inPlugin, stderr) != 0) {
        std::printf("host: the plugin stays loaded\n");
    }
    followed->m_sp1 = nullptr;
    if (zevororeza::diagnostics::reportReferencesInto(inPlugin, stderr) == 0) {
        unloadPlugin(plugin);
        std::printf("host: plugin unloaded\n");
    }
    return 0;
}

// The plugin unloaded while a record still holds its object; "at_exit"
// leaves the record to its handle, which releases the follower when it goes.
int unloadAnyway(Plugin plugin, Follow follow, bool atExit) {
    IMSubUserPtr followed;
    follow(followed);
    unloadPlugin(plugin);
    std::printf("host: plugin unloaded, its follower still held\n");
    if (!atExit) {
        dropFollower(followed);
    }
    return 0;
}

// Two sub-users that follow each other through a vector: nothing outside
// holds them once the handles are gone, and the report at exit says so.
// The plugin makes the reference that closes the cycle.
void leakACycle(FollowTeam followTeam) {
    IMSubUserVectorPtr followers;
    IMSubUserPtr user;
    followers->push_back(user);
    followTeam(user, followers);
}

}  // namespace

int main(int argc, char** argv) {
    const char* const path = std::getenv("INBOX_PLUGIN") != nullptr ? std::getenv("INBOX_PLUGIN") : INBOX_PLUGIN_PATH;
    const Plugin plugin = loadPlugin(path);
    if (plugin == nullptr) {
        printLoadError(path);
        return 1;
    }
    const auto show = entry<Entry>(plugin, "inbox_show");
    const auto archive = entry<Entry>(plugin, "inbox_archive");
    const auto follow = entry<Follow>(plugin, "inbox_follow");
    const auto remember = entry<Remember>(plugin, "inbox_remember");
    const auto recall = entry<Recall>(plugin, "inbox_recall");
    const auto followTeam = entry<FollowTeam>(plugin, "inbox_follow_team");
    const auto groupSize = entry<GroupSize>(plugin, "inbox_group_size");
    const auto readCopy = entry<Entry>(plugin, "inbox_read_copy");
    if (show == nullptr || archive == nullptr || follow == nullptr || remember == nullptr || recall == nullptr ||
        followTeam == nullptr || groupSize == nullptr || readCopy == nullptr) {
        std::printf("%s lacks its entry points\n", path);
        return 1;
    }
    const char* const mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "unload") == 0) {
        return unloadWhenFree(plugin, follow);
    }
    if (std::strncmp(mode, "unload_anyway", 13) == 0) {
        return unloadAnyway(plugin, follow, std::strcmp(mode, "unload_anyway_at_exit") == 0);
    }
    if (std::strcmp(mode, "cycle") == 0) {
        leakACycle(followTeam);
        return 0;
    }
    if (std::strcmp(mode, "wrong_class") == 0) {
        CContactDataPtr contact;
        return groupSize(static_cast<IUnknown*>(contact));
    }
    if (std::strcmp(mode, "stack_copy") == 0) {
        readCopy(CIMTextMessagePtr());
        return 0;
    }
    if (std::strcmp(mode, "recall") == 0) {
        {
            CIMTextMessagePtr message;
            remember(message);
        }  // its last reference goes here; the plugin still points at it
        recall();
        return 0;
    }
    {
        CIMTextMessagePtr messages[3];
        messages[1]->m_by1 = 2;  // urgent
        for (const CIMTextMessagePtr& m : messages) {
            show(m);
        }
        if (std::strcmp(mode, "archive") == 0) {
            archive(messages[2]);
        }
        std::printf("host: done with the messages\n");
    }  // the host's handles release here
    if (std::strcmp(mode, "unloaded") == 0) {
        unloadPlugin(plugin);  // before the report at exit, which still names the plugin's frames
        std::printf("host: plugin unloaded\n");
    }
    return 0;
}
