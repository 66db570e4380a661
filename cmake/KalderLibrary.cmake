# The geodata library is built once per library generation (libkalder_g1 ...
# libkalder_g4). Code that is the same in every generation compiles once into
# an object library shared by all of them; a file that holds one generation's
# form of a function is listed for the generations that use it.
#
#   kalder_library_sources(ALL point3d.cpp ...)
#   kalder_library_sources(1 spline_edit.cpp)
#   kalder_library_sources(2 3 4 spline_edit_later.cpp)
#
# The plug-in's files are listed the same way with kalder_plugin_sources: ALL
# for the primitives every variant compiles once per text width, generations
# for each variant's own files.

foreach(_list KALDER_SOURCES KALDER_PLUGIN_SOURCES)
  define_property(GLOBAL PROPERTY ${_list}_ALL BRIEF_DOCS "sources of every generation"
    FULL_DOCS "Absolute paths of the files every generation compiles, once for all of them.")
  foreach(_gen 1 2 3 4)
    define_property(GLOBAL PROPERTY ${_list}_G${_gen} BRIEF_DOCS "generation sources"
      FULL_DOCS "Absolute paths of the files generation ${_gen} compiles besides the common ones.")
  endforeach()
endforeach()

# Appends the files (relative to the calling folder) to the global lists
# <list>_ALL or <list>_G<n> of the generations named before them.
function(kalder_register_sources list)
  set(gens "")
  set(files "")
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "ALL" OR arg MATCHES "^[1-4]$")
      list(APPEND gens ${arg})
    else()
      list(APPEND files "${CMAKE_CURRENT_SOURCE_DIR}/${arg}")
    endif()
  endforeach()
  if(NOT gens OR NOT files)
    message(FATAL_ERROR "${list}: generations and files are needed: ${ARGN}")
  endif()
  foreach(gen IN LISTS gens)
    if(gen STREQUAL "ALL")
      set_property(GLOBAL APPEND PROPERTY ${list}_ALL ${files})
    else()
      set_property(GLOBAL APPEND PROPERTY ${list}_G${gen} ${files})
    endif()
  endforeach()
endfunction()

function(kalder_library_sources)
  kalder_register_sources(KALDER_SOURCES ${ARGN})
endfunction()

function(kalder_plugin_sources)
  kalder_register_sources(KALDER_PLUGIN_SOURCES ${ARGN})
endfunction()

# Creates kalder_common, an object library for each set of generations that
# share files, and one kalder_g<N> per configured generation. A file listed for
# several generations compiles once, for all of them: no library file may
# depend on which generation it is built for, and code compiled for several
# generations sees KALDER_GENERATION as a compile error that says so.
function(kalder_create_libraries)
  kalder_generation_free_usage(kalder_generation_free)
  get_property(common GLOBAL PROPERTY KALDER_SOURCES_ALL)
  if(common)
    add_library(kalder_common OBJECT ${common})
    target_link_libraries(kalder_common PUBLIC kalder_generation_free)
  endif()
  # Each file's configured generations, e.g. "1_4" for a file listed for 1 and 4.
  set(sets "")
  set(files_in_order "")
  foreach(gen IN LISTS KALDER_GENERATIONS)
    get_property(own GLOBAL PROPERTY KALDER_SOURCES_G${gen})
    foreach(file IN LISTS own)
      string(MD5 id "${file}")
      if(NOT DEFINED gens_of_${id})
        set(gens_of_${id} "")
        list(APPEND files_in_order ${file})
      endif()
      list(APPEND gens_of_${id} ${gen})
    endforeach()
  endforeach()
  foreach(file IN LISTS files_in_order)
    string(MD5 id "${file}")
    list(LENGTH gens_of_${id} count)
    if(count EQUAL 1)
      list(APPEND own_of_g${gens_of_${id}} ${file})
    else()
      string(JOIN "_g" set ${gens_of_${id}})
      if(NOT set IN_LIST sets)
        list(APPEND sets ${set})
        set(files_of_${set} "")
      endif()
      list(APPEND files_of_${set} ${file})
    endif()
  endforeach()
  foreach(set IN LISTS sets)
    add_library(kalder_shared_g${set} OBJECT ${files_of_${set}})
    string(REPLACE "_g" ";" set_gens "${set}")
    target_link_libraries(kalder_shared_g${set} PUBLIC kalder_generation_free)
    kalder_generation_links("${set_gens}" extra)
    target_link_libraries(kalder_shared_g${set} PUBLIC ${extra})
  endforeach()

  foreach(gen IN LISTS KALDER_GENERATIONS)
    set(objects "")
    if(common)
      list(APPEND objects $<TARGET_OBJECTS:kalder_common>)
    endif()
    foreach(set IN LISTS sets)
      string(REPLACE "_g" ";" set_gens "${set}")
      if(gen IN_LIST set_gens)
        list(APPEND objects $<TARGET_OBJECTS:kalder_shared_g${set}>)
      endif()
    endforeach()
    if(own_of_g${gen} OR objects)
      add_library(kalder_g${gen} STATIC ${own_of_g${gen}} ${objects})
      set(scope PUBLIC)
    else()
      add_library(kalder_g${gen} INTERFACE)
      set(scope INTERFACE)
    endif()
    kalder_generation_links(${gen} extra)
    target_include_directories(kalder_g${gen} ${scope} ${PROJECT_SOURCE_DIR})
    target_compile_definitions(kalder_g${gen} ${scope} KALDER_GENERATION=${gen})
    target_link_libraries(kalder_g${gen} ${scope} Qt5::Core Qt5::Gui Qt5::Xml kalder_platform ${extra})
  endforeach()
endfunction()

# The libraries only some generations link: GDAL for the first, shapelib for
# the first and the fourth.
function(kalder_generation_links gens out)
  set(links "")
  if(1 IN_LIST gens)
    list(APPEND links GDAL::GDAL)
  endif()
  if(1 IN_LIST gens OR 4 IN_LIST gens)
    list(APPEND links PkgConfig::SHAPELIB)
  endif()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# An interface target with everything the library's code compiles against
# except the generation: what objects shared by several generations (library
# files and tests alike) are compiled with. Naming KALDER_GENERATION there is
# an error whose text says why.
function(kalder_generation_free_usage name)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} INTERFACE
    "KALDER_GENERATION=(KALDER_GENERATION_is_unknown_in_code_shared_by_generations \"compiled once for several generations (docs/architecture.md, Tests and CI)\")")
  target_link_libraries(${name} INTERFACE Qt5::Core Qt5::Gui Qt5::Xml kalder_platform)
endfunction()
