// A client's record whose field table lists a member twice: any use of the
// table is refused. With PLANTED_FIELD_ONCE the same table lists it once
// and compiles cleanly.
#include <zevororeza/zevororeza.h>

#include <cstdint>
#include <tuple>

class Planted : public CZL_ParamImpl {
public:
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
};

template <>
struct zevororeza::RecordFields<Planted> {
    static constexpr auto fields() {
        using R = Planted;
#if defined(PLANTED_FIELD_ONCE)
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_n2", &R::m_n2));
#else
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_n1", &R::m_n1), field("m_n2", &R::m_n2));
#endif
    }
};

int plantedFieldCount() {
    int n = 0;
    zevororeza::forEachField<Planted>([&](auto) { ++n; });
    return n;
}
