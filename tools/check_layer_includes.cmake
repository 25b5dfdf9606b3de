# Fails when a source file includes a header of a folder its layer may not use.
#
#   cmake -DSOURCE_DIR=<tree> -DRULES=<rules> -P check_layer_includes.cmake
#
# RULES names every checked folder with the folders it may include besides itself:
# "platform:|lang:platform|log:lang,platform|...". Includes of folders that are not
# checked (the standard library, Qt, tests) are not this check's business; an
# include of a checked folder that the rule does not list is reported with its line.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -DRULES=<rules> -P check_layer_includes.cmake")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
string(REPLACE "|" ";" rules "${RULES}")
set(layers)
foreach(rule IN LISTS rules)
  string(REGEX MATCH "^([a-z_]+):(.*)$" matched "${rule}")
  if(NOT matched)
    message(FATAL_ERROR "malformed rule '${rule}'")
  endif()
  list(APPEND layers ${CMAKE_MATCH_1})
  string(REPLACE "," ";" uses "${CMAKE_MATCH_2}")
  set(uses_${CMAKE_MATCH_1} ${CMAKE_MATCH_1} ${uses})
endforeach()

set(violations 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.hpp ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(target IN_LIST layers AND NOT target IN_LIST uses_${layer})
          list(JOIN uses_${layer} ", " allowed)
          message("${source}:${number}: ${layer}/ may not include ${target}/ (it may use ${allowed})")
          math(EXPR violations "${violations} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layers")
endif()
