# Outside libraries. Each comes from a package in packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED CONFIG)
find_package(benchmark REQUIRED)

pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(drawing REQUIRED IMPORTED_TARGET pangocairo librsvg-2.0 fontconfig icu-uc)
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(re2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(uuid REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# RE2 asks for an older language standard and SDL_mixer for older system headers; either would override our choice.
set_target_properties(PkgConfig::re2 PkgConfig::sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "")
