// Planted into a copy of the library: a class's constructor exported out of
// line, as an unoptimised build would emit a record's inline constructor. A
// module would then bind to the library's copy instead of its own. The
// export checks must refuse the copy. (It takes an argument: the version
// script keeps the records' default and copy constructors local.)
#ifdef _WIN32
#define PLANTED_EXPORT __declspec(dllexport)
#else
#define PLANTED_EXPORT __attribute__((visibility("default")))
#endif

class PLANTED_EXPORT CPlantedRecord {
public:
    explicit CPlantedRecord(int value);
    int m_value;
};

CPlantedRecord::CPlantedRecord(int value) : m_value(value) {}
