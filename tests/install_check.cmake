# Installs the built game under a fresh prefix and plays a few headless frames from there, where
# nothing but the installed files can be found. Run by CTest with BUILD_DIR and WORK_DIR set.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/sinkhole share/sinkhole/layers.json share/sinkhole/scenes/Game.json
          share/applications/sinkhole.desktop share/icons/hicolor/256x256/apps/sinkhole.png)
  if(NOT EXISTS "${WORK_DIR}/prefix/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND "${WORK_DIR}/prefix/bin/sinkhole" --headless --mode Timer --seed 3
                        --frames 120 --data-dir "${WORK_DIR}/data" --report "${WORK_DIR}/r.json"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK_DIR}/r.json")
  message(FATAL_ERROR "the installed game did not run: ${rc} ${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
