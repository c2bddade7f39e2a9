// The life of a record: created through its handle, filled, gathered in a
// collection, passed on by value, read back, and destroyed by the last release.
#include <zevororeza/zevororeza.h>

#include <cstdio>

namespace {

// What a reference count reads right now. AddRef and Release return the count
// after their change, so a balanced pair reports it without changing it.
ULONG countOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

void receive(LocalAddContactVectorPtr contacts) {  // by value: one more reference on the vector
    std::printf("receiver: vector count %u, %d contacts\n", countOf(contacts), contacts->size());
    for (const LocalAddContactPtr& c : *contacts) {
        std::printf("  contact %lld, record count %u\n", static_cast<long long>(c->m_ll1), countOf(c));
    }
}

}  // namespace

int main() {
    LocalAddContactPtr contact;  // a new record, count 1
    contact->m_str1 = u"alice";
    contact->m_ll1 = 42;
    std::printf("created: record count %u\n", countOf(contact));

    LocalAddContactVectorPtr contacts;  // a new, empty vector, count 1
    contacts->push_back(contact);       // the vector holds one more reference
    std::printf("gathered: record count %u, vector count %u\n", countOf(contact), countOf(contacts));

    receive(contacts);

    contacts = LocalAddContactVectorPtr(false);  // last reference to the vector: it goes, releasing its element
    std::printf("vector released: record count %u\n", countOf(contact));
    return 0;  // the handle's destructor releases the last reference: the record is destroyed
}
