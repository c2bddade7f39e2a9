# The counts a built library must export (tests/class_counts.cpp), as the
# compiler computes them from the class lists of the public headers.
#
#   zevororeza_class_counts(<variable>)
#
# compiles tests/class_counts.cpp for the target (no run, so cross builds
# too) and sets <variable> to "VTABLES;FACTORIES;VECTORS", read from the
# marker string the object holds. Configuring again after a header changes
# recomputes them.
function(zevororeza_class_counts variable)
    set(dir ${PROJECT_BINARY_DIR}/class_counts)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    try_compile(compiled ${dir}/build
        SOURCES ${PROJECT_SOURCE_DIR}/tests/class_counts.cpp
        CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/include;${PROJECT_BINARY_DIR}/include"
        COMPILE_DEFINITIONS -DZEVOROREZA_STATIC_DEFINE
        CXX_STANDARD 17
        CXX_STANDARD_REQUIRED ON
        OUTPUT_VARIABLE log
        COPY_FILE ${dir}/class_counts.bin)
    if(NOT compiled)
        message(FATAL_ERROR "tests/class_counts.cpp does not compile:\n${log}")
    endif()
    file(STRINGS ${dir}/class_counts.bin marker REGEX "zevororeza-counts:[0-9]+ [0-9]+ [0-9]+")
    if(NOT marker MATCHES "zevororeza-counts:([0-9]+) ([0-9]+) ([0-9]+)")
        message(FATAL_ERROR "no class counts in the object of tests/class_counts.cpp")
    endif()
    math(EXPR vtables "${CMAKE_MATCH_1}")
    math(EXPR factories "${CMAKE_MATCH_2}")
    math(EXPR vectors "${CMAKE_MATCH_3}")
    set(${variable} ${vtables} ${factories} ${vectors} PARENT_SCOPE)
    get_target_property(headers zevororeza HEADER_SET_HEADERS)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
    message(STATUS "Class counts from the class lists: ${vtables} vtables, ${factories} factories, ${vectors} vector collections")
endfunction()
