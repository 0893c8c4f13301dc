# Compiler, linker and cache settings. Included before project(), which reads them.

set(CMAKE_BUILD_TYPE Quick CACHE STRING "Quick, Release or Sanitize")
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(CMAKE_CXX_FLAGS_QUICK "-O0 -g1")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -DQT_NO_DEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all")

# Options structs are filled with designated initialisers that leave most members out.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC)
# The sanitizers' instrumentation makes GCC see uninitialised members in every std::variant that is moved.
add_compile_options($<$<CONFIG:Sanitize>:-Wno-maybe-uninitialized>)
# At -O2 GCC 12 takes some std::optional built in a conditional for uninitialised; it stays a warning there.
add_compile_options($<$<CONFIG:Release>:-Wno-error=maybe-uninitialized>)
add_compile_definitions(QT_NO_KEYWORDS)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
# Every test program carries the debug information of the libraries it links; packed, the programs take a third less disk.
add_link_options($<$<CONFIG:Quick,Sanitize>:-Wl,--compress-debug-sections=zlib>)

# These settings let ccache keep precompiled headers and share its results between checkouts. ccache must keep
# its check of headers changed while the build runs: a precompiled header made from the old text and stored
# under the new one would be handed to every later build.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
