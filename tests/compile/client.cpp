// A small client module: what every refusal test compiles, and compiles
// clean when nothing is wrong with the settings.
#include <zevororeza/zevororeza.h>

int main() {
    CIMTextMessageVectorPtr messages;
    messages->push_back(CIMTextMessagePtr());
    return messages->size() == 1 ? 0 : 1;
}
