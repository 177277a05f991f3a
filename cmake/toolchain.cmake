# The compiler, its warnings and the sanitizers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Vialto needs clang 19 or later, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: "
        "GCC 12 frees temporaries twice in co_await expressions. Use ./run, ./test or one of the CMake presets.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -gline-tables-only -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_compile_options(-pthread -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror
                    -Wno-missing-field-initializers "SHELL:-Xclang -fno-pch-timestamp")
# This standard library's own std::stable_sort calls a function that it deprecates.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-pthread -fuse-ld=mold LINKER:--as-needed)

set(VIALTO_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")
if(VIALTO_SANITIZE)
    add_compile_options(-fsanitize=${VIALTO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VIALTO_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Without these allowances nothing that uses a precompiled header is cached.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
