# Each layer of the program is a static library of its own, and the build keeps the layering
# that README promises: a layer sees only its own headers and those of the layers below it.
#
# Headers are included by their folder ("model/Litery.h"). Each layer's folder is reachable only
# through an include directory of its own in the build tree, which holds one link to it; a
# library gets the include directories of the layers it links, and nothing else. An include of
# a layer above is therefore a missing file, and the build stops there.

# Warnings are shown in every build; the tests' and CI's builds stop on them (PLYTKON_WERROR), a
# player's build does not, so that a newer compiler cannot stop it.
function(plytkon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PLYTKON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# plytkon_layer(folder target [DEPENDS libraries...]): the folder's sources, but for a program's
# main.cpp and a module's modul.cpp, as a static library.
function(plytkon_layer folder target)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/(main|modul)\\.cpp$") # an entry point is no part of its layer
  set(include_dir ${PROJECT_BINARY_DIR}/warstwy/${folder})
  file(MAKE_DIRECTORY ${include_dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_dir}/${folder} SYMBOLIC)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${include_dir})
  target_link_libraries(${target} PUBLIC ${LAYER_DEPENDS})
  plytkon_warnings(${target})
endfunction()
