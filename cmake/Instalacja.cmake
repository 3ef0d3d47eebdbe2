# Installing the programs. In the build folder a program sits at the top, beside the data files it
# reads; installed, it goes to bin/ and its data to share/plytkon/, where net/Dane.h looks for them
# from the program's own place, so the same binaries run from either.
include(GNUInstallDirs)
set(PLYTKON_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/plytkon)
set(PLYTKON_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/plytkon)
# The game's module is the program's own, in a library folder of its own; the program finds it
# from its own place.
set(PLYTKON_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/plytkon)
file(RELATIVE_PATH PLYTKON_MODULE_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/plytkon)

# plytkon_install_program(target): a program a player runs, beside its data in the build folder,
# installed with its manual page res/<target>.6.
function(plytkon_install_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  plytkon_install_manual_page(${target}.6)
endfunction()

# plytkon_install_module(target): a module a program loads, beside it in the build folder, named
# without the "lib" of a shared library.
function(plytkon_install_module target)
  set_target_properties(${target} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION ${PLYTKON_MODULE_INSTALL_DIR})
endfunction()

# plytkon_install_data(file): a data file the programs read; the step that makes it writes it
# to ${PROJECT_BINARY_DIR}, beside them.
function(plytkon_install_data file)
  install(FILES ${file} DESTINATION ${PLYTKON_DATA_INSTALL_DIR})
endfunction()

# plytkon_install_manual_page(page): res/<page> with the version filled in, compressed as Debian
# wants manual pages, into the section its name ends with.
function(plytkon_install_manual_page page)
  configure_file(${PROJECT_SOURCE_DIR}/res/${page} ${PROJECT_BINARY_DIR}/res/${page} @ONLY)
  plytkon_compress(${PROJECT_BINARY_DIR}/res/${page} compressed)
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# plytkon_compress(file result): file.gz, made at build time without a time stamp (as Debian wants
# manual pages and change logs); its path into result.
function(plytkon_compress file result)
  get_filename_component(name ${file} NAME)
  get_filename_component(folder ${file} DIRECTORY)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9nkf ${name}
    WORKING_DIRECTORY ${folder}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(compress_${name} ALL DEPENDS ${file}.gz)
  set(${result} ${file}.gz PARENT_SCOPE)
endfunction()
