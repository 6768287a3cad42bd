# The browser build's libraries: SDL2, SDL2_mixer, Bullet, fmt and Dear ImGui as built by
# scripts/web into SINKHOLE_WEB_DEPS (static WebAssembly archives), under the names the native
# build gives them, so that the layers link the same way. GL comes from the toolchain (OpenGL ES
# 3 on WebGL 2); nlohmann-json and stb are headers, copies of the files the native build reads.
set(SINKHOLE_WEB_DEPS "" CACHE PATH "Prefix of the browser build's libraries (scripts/web)")
if(NOT SINKHOLE_WEB_DEPS)
  message(FATAL_ERROR "SINKHOLE_WEB_DEPS is not set: build for the browser with scripts/web")
endif()
set(lib ${SINKHOLE_WEB_DEPS}/lib)
set(inc ${SINKHOLE_WEB_DEPS}/include)

function(web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;ARCHIVES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  # Headers of libraries are the libraries' own business: no warnings from them.
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${W_INCLUDES}")
  target_include_directories(${name} INTERFACE ${W_INCLUDES})
  # By path: the toolchain would take -lSDL2 for its own (downloaded) port.
  target_link_libraries(${name} INTERFACE ${W_ARCHIVES})
endfunction()

web_library(SDL2::SDL2 INCLUDES ${inc}/SDL2 ARCHIVES ${lib}/libSDL2.a)
web_library(PkgConfig::SDL2_MIXER INCLUDES ${inc}/SDL2 ARCHIVES ${lib}/libSDL2_mixer.a)
web_library(PkgConfig::BULLET INCLUDES ${inc}/bullet
            ARCHIVES ${lib}/libBulletSoftBody.a ${lib}/libBulletDynamics.a
                     ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)
web_library(fmt::fmt INCLUDES ${inc} ARCHIVES ${lib}/libfmt.a)
web_library(PkgConfig::IMGUI INCLUDES ${inc}/imgui ARCHIVES ${lib}/libimgui.a)
web_library(nlohmann_json::nlohmann_json INCLUDES ${inc})
web_library(PkgConfig::STB INCLUDES ${inc} ${inc}/stb ARCHIVES ${lib}/libstb.a)
web_library(PkgConfig::EPOXY)
web_library(PkgConfig::FONTCONFIG)

# The game's error handling throws and catches.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What the toolchain's standard library lacks of C++20 (web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
