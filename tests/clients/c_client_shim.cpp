// What the C client cannot call itself: CreateInstance is a C++ static member
// function. The record made here holds a reference on a witness outside the
// library, so the client can tell when its last Release destroyed it.
#include <zevororeza/zevororeza.h>

#include "support/probe.h"

namespace {
ztest::Probe witness;
}  // namespace

//! a new record at count 0, holding one reference on the witness
extern "C" IUnknown* zclient_new_record(void) {
    CProcUserDBData* record = CProcUserDBData::CreateInstance();
    record->m_sp1 = &witness;
    return record;
}

//! the references held on the witness: 1 while the record lives, 0 after
extern "C" int zclient_witness_references(void) { return witness.refs; }
