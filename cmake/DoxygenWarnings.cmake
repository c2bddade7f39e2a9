# Run after Doxygen by the docs target: fails on any warning in LOG except an
# undocumented data member of a class or struct. A field's name, type and
# initialiser already say what most fields are, so the headers comment a field
# only where that adds something; every other warning (a class, function,
# file, group or typedef without documentation, a broken reference, a bad
# command) still fails the build.
#
#   cmake -DLOG=<doxygen warning log> -P DoxygenWarnings.cmake

if(NOT DEFINED LOG)
    message(FATAL_ERROR "DoxygenWarnings.cmake: pass -DLOG=<warning log>")
endif()
if(NOT EXISTS "${LOG}")
    message(FATAL_ERROR "DoxygenWarnings.cmake: ${LOG} is missing: Doxygen did not run")
endif()

file(STRINGS "${LOG}" lines)
set(refused "")
set(accepted 0)
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    if(line MATCHES ": warning: Member [A-Za-z_][A-Za-z0-9_]* \\(variable\\) of (class|struct) [A-Za-z0-9_:<> ]+ is not documented\\.$")
        math(EXPR accepted "${accepted} + 1")
    else()
        string(APPEND refused "${line}\n")
    endif()
endforeach()

if(NOT refused STREQUAL "")
    message(FATAL_ERROR "Doxygen warnings (only undocumented data members are allowed):\n${refused}")
endif()
message(STATUS "Doxygen: no warnings but ${accepted} undocumented data members")
