# Fails when a file under engine/ includes a header of the game's folders: the engine is the
# layer the game stands on and must build and run without it.
# Run as: cmake -DSOURCE_DIR=<tree> -P check_engine_includes.cmake
file(GLOB_RECURSE engine_files "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
set(offending "")
foreach(f ${engine_files})
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](core|world|presentation|lobby|app)/")
  foreach(hit ${hits})
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
    string(STRIP "${hit}" hit)
    list(APPEND offending "${rel}: ${hit}")
  endforeach()
endforeach()
if(offending)
  list(JOIN offending "\n  " lines)
  message(FATAL_ERROR "engine/ includes game headers:\n  ${lines}")
endif()
list(LENGTH engine_files n)
message(STATUS "${n} engine files include nothing of the game")
