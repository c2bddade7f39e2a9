// Compiled with a setting that cannot work with the installed library; the
// matrix expects the headers to refuse it with a clear message.
#include <zevororeza/zevororeza.h>

int main() {
    CIMTextMessagePtr m;
    return m != nullptr ? 0 : 1;
}
