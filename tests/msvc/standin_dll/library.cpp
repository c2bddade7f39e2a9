// A small DLL exported as the library exports itself, for the check of a
// Microsoft-ABI DLL's exports and load-time code (check_exports.py):
// a counted base, two records with CreateInstance and a handle template
// instantiated for both, 5 vtables and 2 factories. It is linked without a C
// or C++ runtime (/NODEFAULTLIB /NOENTRY), so it brings its own operator
// new and delete and never throws.
//
// Each ZSTANDIN_PLANT_* macro plants one fault the check must refuse:
//   ZSTANDIN_PLANT_NO_INSTANTIATION  a handle's explicit instantiation is gone
//   ZSTANDIN_PLANT_STD_EXPORT        a class in namespace std is exported
//   ZSTANDIN_PLANT_STATIC_INIT       a global has a dynamic initialiser
//   ZSTANDIN_PLANT_DATA              a static data member is exported
#define ZSTANDIN_EXPORT __declspec(dllexport)

typedef __SIZE_TYPE__ zstandin_size;

struct ICounted {
    virtual unsigned long __stdcall AddRef() = 0;
    virtual unsigned long __stdcall Release() = 0;
};

class ZSTANDIN_EXPORT CBase : public ICounted {
public:
    CBase();
    virtual ~CBase();
    unsigned long __stdcall AddRef() override;
    unsigned long __stdcall Release() override;

private:
    long m_refs;
};

class ZSTANDIN_EXPORT CRecord : public CBase {
public:
    static CRecord* CreateInstance();
    int m_value = 7;
#ifdef ZSTANDIN_PLANT_DATA
    static int s_planted;
#endif
};
#ifdef ZSTANDIN_PLANT_DATA
int CRecord::s_planted = 2;
#endif

class ZSTANDIN_EXPORT CNote : public CBase {
public:
    static CNote* CreateInstance();
    int m_length = 0;
};

template <class T>
class Ptr {
public:
    Ptr();
    virtual ~Ptr();
    T* get() const;

private:
    T* m_p;
};

template <class T>
Ptr<T>::Ptr() : m_p(T::CreateInstance()) {}
template <class T>
Ptr<T>::~Ptr() {
    if (m_p)
        m_p->Release();
}
template <class T>
T* Ptr<T>::get() const {
    return m_p;
}

#ifndef ZSTANDIN_PLANT_NO_INSTANTIATION
template class ZSTANDIN_EXPORT Ptr<CRecord>;
#endif
template class ZSTANDIN_EXPORT Ptr<CNote>;

#ifdef ZSTANDIN_PLANT_STD_EXPORT
namespace std {
struct ZSTANDIN_EXPORT planted_helper {
    int value() const;
};
int planted_helper::value() const { return 1; }
}  // namespace std
#endif

#ifdef ZSTANDIN_PLANT_STATIC_INIT
static int planted_seed() {
    static volatile int seed = 3;
    return seed;
}
int planted_global = planted_seed();
#endif

// A bump allocator over a static arena: enough for what a test would create.
static unsigned char arena[1 << 16];
static zstandin_size arena_used;
void* operator new(zstandin_size n) {
    void* p = arena + arena_used;
    arena_used += (n + 15) & ~zstandin_size(15);
    return arena_used <= sizeof arena ? p : nullptr;
}
void operator delete(void*) noexcept {}
void operator delete(void*, zstandin_size) noexcept {}

CBase::CBase() : m_refs(1) {}
CBase::~CBase() {}
unsigned long __stdcall CBase::AddRef() { return static_cast<unsigned long>(++m_refs); }
unsigned long __stdcall CBase::Release() {
    long left = --m_refs;
    if (left == 0)
        delete this;
    return static_cast<unsigned long>(left);
}
CRecord* CRecord::CreateInstance() { return new CRecord; }
CNote* CNote::CreateInstance() { return new CNote; }
