// The road of a typical record: a chat message created through its handle,
// gathered in a vector, passed by value to another module, read back, copied
// into a record of the receiver's own, and destroyed by the last release.
#include <zevororeza/zevororeza.h>

#include <cstdio>
#include <string>

namespace {

// The wide fields as UTF-8 for the terminal; text that is not valid UTF-16
// is shown with the reason instead of being mangled.
std::string narrow(const zevororeza::WString& text) {
    const auto utf8 = zevororeza::toUtf8(text);
    return utf8 ? utf8.text : utf8.text + "<" + zevororeza::describe(utf8.error) + ">";
}

int countOf(const CZL_ParamImpl* object) { return object != nullptr ? object->m_refCount.load() : 0; }

// Another module: receives the vector by value, walks it, and copies the
// first message's fields into a record it already had.
void receive(CIMTextMessageVectorPtr inbox, const CIMTextMessagePtr& draft) {
    std::printf("3. received by value: vector count %d\n", countOf(inbox));
    for (std::int32_t i = 0; i < inbox->size(); ++i) {
        const CIMTextMessagePtr& message = (*inbox)[i];
        std::printf("4. message %d from %s: \"%s\", message count %d\n", i, narrow(message->m_str1).c_str(),
                    narrow(message->m_str2).c_str(), countOf(message));
    }
    (*inbox)[0]->CopyDataToObj(draft);
    std::printf("5. copied into the receiver's draft: \"%s\", draft count %d, message count %d\n",
                narrow(draft->m_str2).c_str(), countOf(draft), countOf((*inbox)[0]));
}

}  // namespace

int main() {
    CIMTextMessagePtr message;  // CreateInstance and one reference
    std::printf("1. created: count %d, m_by4..m_by6 = %d %d %d\n", countOf(message), message->m_by4, message->m_by5,
                message->m_by6);
    message->m_str1 = ZTEXT("alice");
    message->m_str2 = ZTEXT("caf\u00E9 \u65E5\u672C \U0001F600: the shipment left this morning");
    message->m_ll1 = 1700000000;

    CIMTextMessageVectorPtr inbox;  // a new, empty vector
    inbox->push_back(message);  // the vector stores a copy of the handle
    std::printf("2. gathered: message count %d, vector count %d\n", countOf(message), countOf(inbox));

    CIMTextMessagePtr draft;  // the receiver's own record
    draft->m_str9 = ZTEXT("kept");
    receive(inbox, draft);
    std::printf("6. back from the receiver: vector count %d, draft m_str9 still \"%s\"\n", countOf(inbox),
                narrow(draft->m_str9).c_str());

    inbox = CIMTextMessageVectorPtr(false);  // the vector's last reference: it releases its element
    std::printf("7. vector released: message count %d\n", countOf(message));
    message = CIMTextMessagePtr(false);  // the message's last reference: destroyed in the library
    std::printf("8. message released: the handle is %s\n", message == nullptr ? "empty" : "holding");
    return 0;
}
