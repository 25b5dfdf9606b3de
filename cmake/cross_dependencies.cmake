# What a cross build takes from the build machine: the header-only libraries
# (CLI11, nlohmann-json) and GoogleTest's sources, all from Debian's packages. Only
# the libraries' own folders go on the include path, never the build machine's
# /usr/include, whose C library headers would shadow the target's.
set(AEROTALLY_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${AEROTALLY_HOST_HEADERS})
foreach(folder CLI nlohmann)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: install libcli11-dev and nlohmann-json3-dev")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${AEROTALLY_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
set(CLI11_INCLUDE_DIR ${AEROTALLY_HOST_HEADERS} CACHE PATH "CLI11's headers" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${AEROTALLY_HOST_HEADERS})

# GoogleTest built for the target from libgtest-dev's sources.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
