# Running the Windows programs of a cross build under Wine, from CTest.
#
# zevororeza_wine_test(<test>...) gives each test the Wine environment and
# makes it depend on one shared prefix, which a fixture prepares before the
# first test and whose wineserver it stops after the last one.
include_guard(GLOBAL)

set(ZEVOROREZA_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix CACHE INTERNAL "Wine prefix of the tests")
string(REPLACE ";" "\\;" _zevororeza_winepath "${ZEVOROREZA_WINE_DLL_PATH};$<TARGET_FILE_DIR:zevororeza>")
set(ZEVOROREZA_WINE_ENVIRONMENT "WINEPREFIX=${ZEVOROREZA_WINE_PREFIX};WINEARCH=win64;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;WINEPATH=${_zevororeza_winepath}" CACHE INTERNAL "Environment of the tests under Wine")

add_test(NAME wine.start COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh start ${ZEVOROREZA_WINE_PREFIX})
add_test(NAME wine.stop COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh stop ${ZEVOROREZA_WINE_PREFIX})
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

function(zevororeza_wine_test)
    set_tests_properties(${ARGN} PROPERTIES
        FIXTURES_REQUIRED wine
        ENVIRONMENT "${ZEVOROREZA_WINE_ENVIRONMENT}")
endfunction()
