// Builds against the installed headers and library only, and checks the
// round trip of a record through a collection from outside the library.
#include <zevororeza/zevororeza.h>

#include <cstdio>

int main() {
    CGroupDataListPtr groups;
    {
        CGroupDataPtr group;
        group->m_str1 = ZTEXT("installed");
        groups->push_back(group);
        if (group->m_refCount.load() != 2) {
            std::puts("consumer: wrong count after push_back");
            return 1;
        }
    }
    if (groups->size() != 1 || groups->front()->m_ll1 != -1 || groups->front()->m_refCount.load() != 1) {
        std::puts("consumer: the record did not arrive intact");
        return 1;
    }
    std::puts("consumer: ok");
    return 0;
}
