/* A client written in C: it sees a record only as COM does, a pointer to a
 * pointer to a table of functions, and calls QueryInterface, AddRef and
 * Release through lpVtbl. On Windows the table is the platform's own IUnknown
 * declaration (its C form, with the __stdcall slots of 32-bit Windows);
 * elsewhere it is declared here in COM's order and with the platform's
 * calling convention. The record comes from the C++ shim beside this file. */
#include <stdint.h>
#include <stdio.h>

#if defined(_WIN32)

#include <unknwn.h>

typedef IUnknown ZUnknown;
typedef IID ZIid;
#define Z_S_OK S_OK
#define Z_E_NOINTERFACE E_NOINTERFACE
#define Z_E_POINTER E_POINTER
static const IID* const zIidUnknown = &IID_IUnknown;

#else

typedef struct ZIid {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} ZIid;

typedef struct ZUnknown ZUnknown;
typedef struct ZUnknownVtbl {
    int32_t (*QueryInterface)(ZUnknown* self, const ZIid* riid, void** out);
    uint32_t (*AddRef)(ZUnknown* self);
    uint32_t (*Release)(ZUnknown* self);
} ZUnknownVtbl;
struct ZUnknown {
    const ZUnknownVtbl* lpVtbl;
};

#define Z_S_OK ((int32_t)0)
#define Z_E_NOINTERFACE ((int32_t)0x80004002u)
#define Z_E_POINTER ((int32_t)0x80004003u)
/* 00000000-0000-0000-C000-000000000046 */
static const ZIid zIidUnknownValue = {0u, 0u, 0u, {0xC0u, 0u, 0u, 0u, 0u, 0u, 0u, 0x46u}};
static const ZIid* const zIidUnknown = &zIidUnknownValue;

#endif

ZUnknown* zclient_new_record(void);
int zclient_witness_references(void);

static int failures = 0;

#define CHECK_EQ(actual, expected)                                                                      \
    do {                                                                                                \
        long long a_ = (long long)(actual), e_ = (long long)(expected);                                 \
        if (a_ != e_) {                                                                                 \
            fprintf(stderr, "%s:%d: %s is %lld, expected %lld\n", __FILE__, __LINE__, #actual, a_, e_); \
            ++failures;                                                                                 \
        }                                                                                               \
    } while (0)

int main(void) {
    ZUnknown* p = zclient_new_record();
    ZIid other = *zIidUnknown;
    void* out = NULL;

    if (p == NULL || p->lpVtbl == NULL) {
        fprintf(stderr, "no record\n");
        return 1;
    }
    CHECK_EQ(zclient_witness_references(), 1);
    CHECK_EQ(p->lpVtbl->AddRef(p), 1);
    CHECK_EQ(p->lpVtbl->AddRef(p), 2);

    CHECK_EQ(p->lpVtbl->QueryInterface(p, zIidUnknown, &out), Z_S_OK);
    CHECK_EQ(out == (void*)p, 1);
    other.Data1 = 0x5A5A5A5Au;
    CHECK_EQ(p->lpVtbl->QueryInterface(p, &other, &out), Z_E_NOINTERFACE);
    CHECK_EQ(out == NULL, 1);
    CHECK_EQ(p->lpVtbl->QueryInterface(p, zIidUnknown, NULL), Z_E_POINTER);

    CHECK_EQ(p->lpVtbl->Release(p), 2); /* the reference QueryInterface took */
    CHECK_EQ(p->lpVtbl->Release(p), 1);
    CHECK_EQ(zclient_witness_references(), 1);
    CHECK_EQ(p->lpVtbl->Release(p), 0); /* destroyed: the witness is let go */
    CHECK_EQ(zclient_witness_references(), 0);

    if (failures != 0) {
        fprintf(stderr, "c_client: %d failures\n", failures);
        return 1;
    }
    printf("c_client: counts and results as COM has them\n");
    return 0;
}
