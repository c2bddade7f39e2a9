# The tests of the abi presets: the built library against the baseline of its
# architecture, and the planted faults the gate must refuse. The gate was
# asked for: without libabigail's tools it fails the configure, CI or not.
find_program(ZEVOROREZA_ABIDIFF abidiff)
if(NOT ZEVOROREZA_ABIDIFF)
    message(FATAL_ERROR "ZEVOROREZA_ABI_CHECK: abidiff not found: install abigail-tools")
endif()
add_test(NAME abi_baseline COMMAND ${CMAKE_CURRENT_LIST_DIR}/check.sh $<TARGET_FILE:zevororeza>)
foreach(plant moved-field other-architecture no-debug-info)
    add_test(NAME abi_refuses.${plant}
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/refuses.sh ${plant} $<TARGET_FILE:zevororeza> ${PROJECT_BINARY_DIR}/abi-plants)
endforeach()
