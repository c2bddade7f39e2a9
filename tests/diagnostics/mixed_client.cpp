// A client module built in the other mode than the library it is linked
// with (mode_mix.cmake gives it a config.h that says so). Its inline AddRef
// and Release are those of its own headers.
#include <zevororeza/zevororeza.h>

int main() {
    CIMTextMessagePtr message;
    CIMTextMessagePtr copy = message;
    copy = CIMTextMessagePtr(false);
    message = CIMTextMessagePtr(false);  // the last Release, in this module's code
    return 0;
}
