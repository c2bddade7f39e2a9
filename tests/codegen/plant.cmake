# Writes a copy of the counted base's header with one fault planted, for the
# negative controls of check_codegen.sh:
#   cmake -DSOURCE=<param_impl.h> -DOUTPUT=<copy> -DFAULT=<fault> -P plant.cmake
# virtual_addref  AddRef no longer final: a handle's copy dispatches through
#                 the vtable, or through the compiler's guess at it;
# outline_addref  AddRef declared but not defined in the header: a handle's
#                 copy calls it.
foreach(var SOURCE OUTPUT FAULT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "plant.cmake: ${var} is not set")
    endif()
endforeach()

set(line "ULONG STDMETHODCALLTYPE AddRef() final {")
if(FAULT STREQUAL "virtual_addref")
    set(planted "ULONG STDMETHODCALLTYPE AddRef() override {")
elseif(FAULT STREQUAL "outline_addref")
    set(planted "ULONG STDMETHODCALLTYPE AddRef() final;\n    ULONG inlineAddRef() {")
else()
    message(FATAL_ERROR "plant.cmake: no fault named ${FAULT}")
endif()

file(READ ${SOURCE} text)
string(FIND "${text}" "${line}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "plant.cmake: ${SOURCE} has no '${line}' to plant ${FAULT} in")
endif()
string(REPLACE "${line}" "${planted}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
