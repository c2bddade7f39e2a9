// A direct read of m_refCount without the test for an empty handle: GCC 12
// warns falsely here, in the module's own code, where no header can help.
#include <zevororeza/zevororeza.h>

int countOfFresh() {
    CIMTextMessagePtr a;
    return a->m_refCount.load();
}
