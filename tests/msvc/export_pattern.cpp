// The export arrangement of the generated export header, compiled in MSVC
// mode (clang-cl's target) where no MSVC is at hand: the library's side must
// export every member of an instantiation, inline ones included, without a
// warning; a client's side must import them, and its own instantiation of the
// same template must stay local. The template stands in for Ptr and the
// collections; no standard header is needed.
#include <zevororeza/export.h>

template <class T>
class Box {
public:
    Box() : m_v(T::make()) {}
    virtual ~Box() {}
    int get() const { return m_v; }
    void set(int v);
    int m_v;
};

struct ZEVOROREZA_EXPORT Rec {
    static int make();
};

ZEVOROREZA_EXTERN_TEMPLATE(Box<Rec>);

#if defined(zevororeza_EXPORTS)
int Rec::make() { return 3; }
template <class T>
void Box<T>::set(int v) {
    m_v = v;
}
template class ZEVOROREZA_TEMPLATE_EXPORT Box<Rec>;
#else
struct Local {
    static int make() { return 5; }
};
int use() {
    Box<Rec> shared;
    shared.set(1);
    Box<Local> local;  // the module's own instantiation
    return shared.get() + local.get();
}
#endif
