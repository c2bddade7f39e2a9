# Running the Windows programs of a cross build under Wine, from CTest.
#
# zevororeza_wine_test(<test>...) gives each test the Wine environment and
# makes it depend on one shared prefix, which a fixture prepares before the
# first test and whose wineserver it stops after the last one. The
# environment comes from wine-prefix.sh, the script that prepares the prefix.
include_guard(GLOBAL)

set(ZEVOROREZA_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix CACHE INTERNAL "Wine prefix of the tests")
set(_zevororeza_wine_script ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh)
# The DLLs: the MinGW runtime's, and the library's wherever the build puts it;
# the prefix's architecture is the toolchain's (ZEVOROREZA_WINEARCH).
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env WINEARCH=${ZEVOROREZA_WINEARCH}
        bash ${_zevororeza_wine_script} env ${ZEVOROREZA_WINE_PREFIX}
        ${ZEVOROREZA_WINE_DLL_PATH} $<TARGET_FILE_DIR:zevororeza>
    OUTPUT_VARIABLE _zevororeza_wine_environment OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE ";" "\\;" _zevororeza_wine_environment "${_zevororeza_wine_environment}")
string(REPLACE "\n" ";" _zevororeza_wine_environment "${_zevororeza_wine_environment}")
set(ZEVOROREZA_WINE_ENVIRONMENT "${_zevororeza_wine_environment}" CACHE INTERNAL "Environment of the tests under Wine")
# Read when configuring: a change to the script configures again.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_zevororeza_wine_script})

add_test(NAME wine.start COMMAND bash ${_zevororeza_wine_script} start ${ZEVOROREZA_WINE_PREFIX})
add_test(NAME wine.stop COMMAND bash ${_zevororeza_wine_script} stop ${ZEVOROREZA_WINE_PREFIX})
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${ZEVOROREZA_WINE_ENVIRONMENT}")
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${ZEVOROREZA_WINE_ENVIRONMENT}")

function(zevororeza_wine_test)
    set_tests_properties(${ARGN} PROPERTIES
        FIXTURES_REQUIRED wine
        ENVIRONMENT "${ZEVOROREZA_WINE_ENVIRONMENT}")
endfunction()
