# 32-bit Linux (i386) with the host's multilib GCC (g++-multilib) and the
# i386 libraries of a multiarch system (libgtest-dev:i386). The programs run
# on the host, so nothing is treated as cross-compiled: without the
# processor CMake would take the host's, and with CMAKE_CROSSCOMPILING the
# host-side tests (client compilations, subproject, codegen) would be left out.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CROSSCOMPILING FALSE)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# The flags that select the target, once: the build's compile and link flags
# start from them, and the tests hand them to every compiler run of their own.
set(ZEVOROREZA_TARGET_FLAGS -m32)
list(JOIN ZEVOROREZA_TARGET_FLAGS " " _zevororeza_target_flags)
foreach(kind C CXX EXE_LINKER SHARED_LINKER MODULE_LINKER)
    set(CMAKE_${kind}_FLAGS_INIT "${_zevororeza_target_flags}")
endforeach()
