# Fails on an #include against the order of the game's libraries (see CMakeLists.txt):
#   engine <- records <- match (core/ and world/) <- presentation <- lobby <- app
# A file may include headers of its own layer and of the layers below it, never of one above;
# each include against the order is listed with its file and line. The engine's side is
# check_engine_includes.cmake.
# Run as: cmake -DSOURCE_DIR=<tree> -P check_layer_includes.cmake
cmake_minimum_required(VERSION 3.25)

set(rank_engine 0)
set(rank_records 1)
set(rank_core 2)
set(rank_world 2)
set(rank_presentation 3)
set(rank_lobby 4)
set(rank_app 5)
set(game_folders records core world presentation lobby app)

# Includes against the order that are allowed all the same, as file:header pairs; an entry whose
# include has gone fails the check as well, so the list can only shrink. None are needed today.
set(allowed "")

set(include_regex "^[ \t]*#[ \t]*include[ \t]*[\"<](engine|records|core|world|presentation|lobby|app)/[^\">]*[\">]")
set(offending "")
set(used_allowances "")
set(files_read 0)
foreach(folder ${game_folders})
  file(GLOB_RECURSE folder_files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(f ${folder_files})
    math(EXPR files_read "${files_read} + 1")
    file(STRINGS "${f}" hits REGEX "${include_regex}")
    if(NOT hits)
      continue()
    endif()
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
    file(READ "${f}" content)
    foreach(hit ${hits})
      string(REGEX MATCH "[\"<]([a-z]+)/([^\">]*)[\">]" target "${hit}")
      set(target_folder "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      if(rank_${target_folder} LESS_EQUAL rank_${folder})
        continue()
      endif()
      if("${rel}:${header}" IN_LIST allowed)
        list(APPEND used_allowances "${rel}:${header}")
        continue()
      endif()
      # The line number: the newlines before the include's first occurrence.
      string(FIND "${content}" "${hit}" at)
      string(SUBSTRING "${content}" 0 ${at} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines line)
      math(EXPR line "${line} + 1")
      string(STRIP "${hit}" hit)
      list(APPEND offending "${rel}:${line}: ${hit} (${folder} is below ${target_folder})")
    endforeach()
  endforeach()
endforeach()

foreach(entry ${allowed})
  if(NOT entry IN_LIST used_allowances)
    list(APPEND offending "allowed ${entry} is no longer included: take it off the list")
  endif()
endforeach()
if(offending)
  list(JOIN offending "\n  " lines)
  message(FATAL_ERROR "includes against the layer order:\n  ${lines}")
endif()
list(LENGTH allowed n_allowed)
message(STATUS "${files_read} files include along the layer order (${n_allowed} allowed exceptions)")
