# The fuzzer's program, shared by the libFuzzer target (fuzz/CMakeLists.txt)
# and the corpus replay of the test suite (tests/CMakeLists.txt): the shared
# model, then one file per family, then the entry point.
set(ZEVOROREZA_FUZZ_HARNESS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/model.h
    ${CMAKE_CURRENT_LIST_DIR}/model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sequence_ops.h
    ${CMAKE_CURRENT_LIST_DIR}/handle_ops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_ops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/vector_ops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_ops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections_fuzzer.cpp)
