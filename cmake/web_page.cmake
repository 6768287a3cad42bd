# The browser build's program: the page (index.html from web/shell.html), its script, its
# WebAssembly and its packed data (the content under /assets, the fonts under /fonts).
set(SINKHOLE_WEB_FONTS "" CACHE PATH "Folder of the fonts packed with the page (scripts/web)")

add_executable(sinkhole app/main.cpp)
target_link_libraries(sinkhole PRIVATE sinkhole_app)
set_target_properties(sinkhole PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(web_link_options
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']
  # SDL's sound resumes the browser's audio context with these.
  # (from a file: the names begin with $, which the build tool would take for its own)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  # The toolchain's HTML minifier fails on Debian's node.
  -sMINIFY_HTML=0
  -lidbfs.js
  # SHELL: keeps each pair whole (CMake drops a repeated option).
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SINKHOLE_WEB_FONTS}@/fonts")
target_link_options(sinkhole PRIVATE ${web_link_options})
# The packed files are read when linking: a changed one links the page again.
file(GLOB_RECURSE web_packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${SINKHOLE_WEB_FONTS}/*)
set_property(TARGET sinkhole APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
             ${CMAKE_SOURCE_DIR}/web/library_funcs.json ${web_packed})
