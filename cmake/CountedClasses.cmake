# The counted classes, read from the public headers at configure time and
# written as the diagnostics build's class table. The headers are the one
# list of the library's classes: a record, string container or collection
# declared there is in the table without another edit.
#
#   zevororeza_counted_classes(<target> <output>)
#
# reads the headers of <target>'s header set in their order and writes the
# C++ header <output> with the array kClassNames: the string containers
# (core/string_containers.h), the list collections, the vector collections
# ("using Alias = zevororeza::ListCollection<Element>"), then the records
# ("class ZEVOROREZA_EXPORT Name : public CZL_ParamImpl" under records/).
# The output is rewritten only when it changes; CMake configures again when
# one of the headers read changes.

# Text without its comments: line comments first, then block comments, as
# tests/check_classes.sh reads the same headers.
function(_zevororeza_strip_comments text_var)
    string(REGEX REPLACE "//[^\n]*" "" text "${${text_var}}")
    while(TRUE)
        string(FIND "${text}" "/*" open)
        if(open EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${text}" 0 ${open} head)
        math(EXPR after_open "${open} + 2")
        string(SUBSTRING "${text}" ${after_open} -1 rest)
        string(FIND "${rest}" "*/" close)
        if(close EQUAL -1)
            set(text "${head}")
            break()
        endif()
        math(EXPR after_close "${close} + 2")
        string(SUBSTRING "${rest}" ${after_close} -1 rest)
        set(text "${head} ${rest}")
    endwhile()
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

function(zevororeza_counted_classes target output)
    set(space "[ \t\r\n]")
    set(name "[A-Za-z_0-9]+")
    set(counted_re "class${space}+ZEVOROREZA_EXPORT${space}+(${name})${space}*:${space}*public${space}+CZL_ParamImpl")
    set(collection_re "using${space}+(${name})${space}*=${space}*zevororeza::(List|Vector)Collection${space}*<${space}*(${name})${space}*>")

    get_target_property(headers ${target} HEADER_SET_HEADERS)
    set(include_dir "${PROJECT_SOURCE_DIR}/include/zevororeza/")
    set(read)
    set(containers)
    set(lists)
    set(vectors)
    set(records)
    foreach(header IN LISTS headers)
        cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} NORMALIZE)
        string(FIND "${header}" "${include_dir}" at)
        if(NOT at EQUAL 0)
            continue()  # a header generated in the build tree
        endif()
        string(REPLACE "${include_dir}" "" relative "${header}")
        list(APPEND read ${header})
        file(READ ${header} text)
        _zevororeza_strip_comments(text)

        string(REGEX MATCHALL "${counted_re}" found "${text}")
        foreach(declaration IN LISTS found)
            string(REGEX MATCH "${counted_re}" declaration "${declaration}")
            set(class ${CMAKE_MATCH_1})
            if(relative STREQUAL "core/string_containers.h")
                list(APPEND containers ${class})
            elseif(relative MATCHES "^records/")
                list(APPEND records ${class})
            endif()
        endforeach()

        string(REGEX MATCHALL "${collection_re}" found "${text}")
        foreach(alias IN LISTS found)
            string(REGEX MATCH "${collection_re}" alias "${alias}")
            set(alias ${CMAKE_MATCH_1})
            set(kind ${CMAKE_MATCH_2})
            set(element ${CMAKE_MATCH_3})
            # The library names a collection by its alias and finds it at run
            # time from its type's name, ListCollection<CFeed> as CFeedList.
            if(NOT alias STREQUAL "${element}${kind}")
                message(FATAL_ERROR "${relative}: the collection ${alias} must be named ${element}${kind}, "
                    "after its element and kind, for the diagnostics build to find its class")
            endif()
            if(kind STREQUAL "List")
                list(APPEND lists ${alias})
            else()
                list(APPEND vectors ${alias})
            endif()
        endforeach()
    endforeach()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${read})

    set(all ${containers} ${lists} ${vectors} ${records})
    set(unique ${all})
    list(REMOVE_DUPLICATES unique)
    if(NOT all STREQUAL unique)
        message(FATAL_ERROR "a counted class is declared twice in the public headers: ${all}")
    endif()
    if(NOT records OR NOT containers)
        message(FATAL_ERROR "no records or no string containers found in the headers of ${target}")
    endif()

    set(body "")
    foreach(group IN ITEMS "string containers:containers" "list collections:lists" "vector collections:vectors"
            "records:records")
        string(REPLACE ":" ";" group "${group}")
        list(GET group 0 title)
        list(GET group 1 var)
        string(APPEND body "    // ${title}\n")
        foreach(class IN LISTS ${var})
            string(APPEND body "    \"${class}\",\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"// Generated by cmake/CountedClasses.cmake from the public headers: edit
// those, not this file.
#pragma once

namespace zevororeza::diagnostics::internal {

// Every counted class, by the name the headers give it; its index here is
// its class in the diagnostics build.
constexpr const char* kClassNames[] = {
${body}};

}  // namespace zevororeza::diagnostics::internal
")
    list(LENGTH all count)
    message(STATUS "Diagnostics class table: ${count} counted classes from the headers of ${target}")
endfunction()
