# Writes a copy of one public header with one fault planted, for the
# negative controls of check_codegen.sh:
#   cmake -DINCLUDE=<include dir> -DOUTPUT=<planted include dir> -DFAULT=<fault> -P plant.cmake
# virtual_addref  AddRef no longer final: a handle's copy dispatches through
#                 the vtable, or through the compiler's guess at it;
# outline_addref  AddRef declared but not defined in the header: a handle's
#                 copy calls it;
# client_growth   the collection's push_back grows its array inline instead
#                 of calling the library: the client allocates;
# release_on_two  Release skips the decrement on a count of 2, not 1: a
#                 shared object is destroyed under its other holder;
# adopt_by_increment
#                 the handle's default constructor takes the first count of
#                 a new object with a locked increment again;
# relaxed_release_load
#                 Release reads a count of 1 with a relaxed load: the
#                 destructor need not see the other holders' writes (for the
#                 ThreadSanitizer control, tests/threads/);
# collection_scope_left_out
#                 the vector's inline push_back of the diagnostics build no
#                 longer marks itself as the vector's own operation: the
#                 reference it takes is counted to its caller (for the
#                 history's control, tests/diagnostics/).
foreach(var INCLUDE OUTPUT FAULT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "plant.cmake: ${var} is not set")
    endif()
endforeach()

set(base zevororeza/core/param_impl.h)
set(base_line "ULONG STDMETHODCALLTYPE AddRef() final {")
if(FAULT STREQUAL "virtual_addref")
    set(header ${base})
    set(line "${base_line}")
    set(planted "ULONG STDMETHODCALLTYPE AddRef() override {")
elseif(FAULT STREQUAL "outline_addref")
    set(header ${base})
    set(line "${base_line}")
    set(planted "ULONG STDMETHODCALLTYPE AddRef() final;\n    ULONG inlineAddRef() {")
elseif(FAULT STREQUAL "client_growth")
    set(header zevororeza/core/vector_collection.h)
    set(line "            growPushBack(h);")
    set(planted "            m_vec1.push_back(h);")
elseif(FAULT STREQUAL "release_on_two")
    set(header ${base})
    set(line "if (m_refCount.load(std::memory_order_acquire) == 1) {")
    set(planted "if (m_refCount.load(std::memory_order_acquire) == 2) {")
elseif(FAULT STREQUAL "relaxed_release_load")
    set(header ${base})
    set(line "if (m_refCount.load(std::memory_order_acquire) == 1) {")
    set(planted "if (m_refCount.load(std::memory_order_relaxed) == 1) {")
elseif(FAULT STREQUAL "adopt_by_increment")
    set(header zevororeza/core/handle.h)
    set(line "p->m_refCount.store(1, std::memory_order_relaxed);")
    set(planted "p->AddRef();")
elseif(FAULT STREQUAL "collection_scope_left_out")
    set(header zevororeza/core/vector_collection.h)
    set(line "const detail::InCollection own(this);")
    set(planted "// (left out)")
else()
    message(FATAL_ERROR "plant.cmake: no fault named ${FAULT}")
endif()

file(READ ${INCLUDE}/${header} text)
string(FIND "${text}" "${line}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "plant.cmake: ${header} has no '${line}' to plant ${FAULT} in")
endif()
string(REPLACE "${line}" "${planted}" text "${text}")
file(WRITE ${OUTPUT}/${header} "${text}")
