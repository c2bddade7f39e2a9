# 32-bit Linux (i386) with the host's multilib GCC (g++-multilib) and the
# i386 libraries of a multiarch system (libgtest-dev:i386). The programs run
# on the host, so nothing is treated as cross-compiled: without the
# processor CMake would take the host's, and with CMAKE_CROSSCOMPILING the
# host-side tests (client compilations, subproject, codegen) would be left out.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CROSSCOMPILING FALSE)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
