#include <zevororeza/records/messages/chat_messages.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

// Field by field rather than through operator=, which would copy m_str9 as
// well; the counted base is not involved, so no count changes.
void CIMTextMessage::CopyDataToObj(CIMTextMessage* target) const {
    // A null target or the object itself ends the call without a sign to the caller.
    if (target == nullptr || target == this) {
        return;
    }
    // A field added to the class is copied only once it is added to this list. With m_n4 5 and
    // m_str9 "a" here and m_str9 "b" in the target, the target ends with m_n4 5 and still "b".
    target->m_str1 = m_str1;
    target->m_w1 = m_w1;
    target->m_str2 = m_str2;
    target->m_ll1 = m_ll1;
    target->m_str3 = m_str3;
    target->m_str4 = m_str4;
    target->m_str5 = m_str5;
    target->m_ll2 = m_ll2;
    target->m_str6 = m_str6;
    target->m_str7 = m_str7;
    target->m_by1 = m_by1;
    target->m_by2 = m_by2;
    target->m_n1 = m_n1;
    target->m_str8 = m_str8;
    // m_str9 stays the target's own
    target->m_n2 = m_n2;
    target->m_n3 = m_n3;
    target->m_by3 = m_by3;
    target->m_by4 = m_by4;
    target->m_by5 = m_by5;
    target->m_by6 = m_by6;
    target->m_by7 = m_by7;
    target->m_n4 = m_n4;
}

// Going through operator= means that a new field needs no change here. The null test must stay
// ahead of the dereference.
void CMsgSynTimeSpan::CopyDataToObj(CMsgSynTimeSpan* target) const {
    if (target == nullptr || target == this) {
        return;
    }
    *target = *this;  // the defaulted assignment: every field in layout order, the count left alone
}

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_CHAT_MESSAGES)
