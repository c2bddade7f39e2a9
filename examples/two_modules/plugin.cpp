// The plugin of the two-module example: a shared object the host loads with
// dlopen (LoadLibrary on Windows). It keeps the messages from one sender, marks them as read, and
// answers with a summary built in a BinMapProperties.
//
// Records made here through CreateInstance are allocated, and finally
// destroyed, by the library, whose code stays loaded: they may outlive this
// plugin. The receipt is different: its class, vtable and delete are the
// plugin's own, so it must be gone before the plugin is unloaded.
#include "chat_plugin.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

std::string narrow(const zevororeza::WString& text) { return std::string(text.begin(), text.end()); }

zevororeza::WString digit(std::int32_t n) {
    return zevororeza::WString(1, static_cast<zevororeza::WString::value_type>(ZTEXT('0') + n % 10));
}

std::atomic<int> g_liveReceipts{0};

// An object of the plugin's own with the IUnknown operations.
class Receipt final : public IUnknown {
public:
    Receipt() { ++g_liveReceipts; }
    Receipt(const Receipt&) = delete;
    Receipt& operator=(const Receipt&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
        if (ppvObject == nullptr) {
            return E_POINTER;
        }
        if (!IsEqualIID(riid, IID_IUnknown)) {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        *ppvObject = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = --m_count;
        if (n == 0) {
            std::printf("   plugin: last Release of the receipt, destroyed by the plugin's code\n");
            delete this;
        }
        return n;
    }

private:
    ~Receipt() { --g_liveReceipts; }
    std::atomic<ULONG> m_count{0};
};

// The messages the plugin keeps between calls.
CIMTextMessageVectorPtr g_kept(false);

BinMapProperties* receive(CIMTextMessageVector* inbox, IUnknown** receipt) {
    if (g_kept == nullptr) {
        g_kept = CIMTextMessageVectorPtr();
    }
    BinStringMapPtr senders;
    std::int32_t recognised = 0;  // messages the checked cast knows as such, across the module boundary
    for (const CIMTextMessagePtr& message : *inbox) {
        IUnknown* const unknown = message;
        if (zevororeza::handle_cast<CIMTextMessagePtr>(unknown) == message &&
            zevororeza::handle_cast<CMsgSynTimeSpanPtr>(unknown) == nullptr) {
            ++recognised;
        }
        senders->m_map[message->m_str1] += ZTEXT("*");
        if (message->m_str1 == ZTEXT("bob")) {
            g_kept->push_back(message);  // one reference of the plugin's own
            message->m_by1 = 1;  // read
            message->m_str9 = ZTEXT("filed by the plugin");
        }
    }
    for (const CIMTextMessagePtr& message : *g_kept) {
        std::printf("   plugin: keeps \"%s\" from %s, message count %d\n", narrow(message->m_str2).c_str(),
                    narrow(message->m_str1).c_str(), message->m_refCount.load());
    }

    BinStringMapPtr totals;
    totals->m_map[ZTEXT("received")] = digit(inbox->size());
    totals->m_map[ZTEXT("kept")] = digit(g_kept->size());
    totals->m_map[ZTEXT("recognised")] = digit(recognised);
    BinMapPropertiesPtr answer;
    answer->m_map[ZTEXT("senders")] = senders;  // the answer holds the inner maps: count 2 each
    answer->m_map[ZTEXT("totals")] = totals;
    std::printf("   plugin: answer count %d, inner map counts %d and %d\n", answer->m_refCount.load(),
                senders->m_refCount.load(), totals->m_refCount.load());

    IUnknown* r = new Receipt;
    r->AddRef();
    *receipt = r;
    return answer.Detach();  // the handle's reference goes to the caller
}  // senders and totals release theirs: the answer holds them alone

int liveObjects() { return g_liveReceipts.load(); }

void shutdown() {
    for (const CIMTextMessagePtr& message : *g_kept) {
        std::printf("   plugin: drops \"%s\", message count %d before\n", narrow(message->m_str2).c_str(),
                    message->m_refCount.load());
    }
    g_kept = CIMTextMessageVectorPtr(false);  // the vector's last Release: it releases its messages
}

const ChatPluginApi g_api = {receive, liveObjects, shutdown};

}  // namespace

extern "C" const ChatPluginApi* chat_plugin_entry() { return &g_api; }
