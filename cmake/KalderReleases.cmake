# Host releases the plug-in is built for, and what each release decides:
# its API number, its text width and its library generation.

set(KALDER_ALL_RELEASES 11900 13000 14000 15000 16000 17000 17900 19000 20000 21000 22000 23000 24000)
set(KALDER_HOST_RELEASES "${KALDER_ALL_RELEASES}" CACHE STRING "Host releases to build plug-ins for")

set(_kalder_api_11900 32)
set(_kalder_api_13000 35)
set(_kalder_api_14000 38)
set(_kalder_api_15000 40)
set(_kalder_api_16000 42)
set(_kalder_api_17000 44)
set(_kalder_api_17900 45)
set(_kalder_api_19000 48)
set(_kalder_api_20000 50)
set(_kalder_api_21000 52)
set(_kalder_api_22000 55)
set(_kalder_api_23000 57)
set(_kalder_api_24000 60)

function(kalder_release_api release out)
  set(${out} ${_kalder_api_${release}} PARENT_SCOPE)
endfunction()

# 8-bit script text before 15000, 16-bit units from 15000.
function(kalder_release_width release out)
  if(release LESS 15000)
    set(${out} 8 PARENT_SCOPE)
  else()
    set(${out} 16 PARENT_SCOPE)
  endif()
endfunction()

# G1 = 11900-15000, G2 = 16000-19000, G3 = 20000-21000, G4 = 22000-24000.
function(kalder_release_generation release out)
  if(release LESS_EQUAL 15000)
    set(${out} 1 PARENT_SCOPE)
  elseif(release LESS_EQUAL 19000)
    set(${out} 2 PARENT_SCOPE)
  elseif(release LESS_EQUAL 21000)
    set(${out} 3 PARENT_SCOPE)
  else()
    set(${out} 4 PARENT_SCOPE)
  endif()
endfunction()

# A plug-in variant is a (generation, text width) pair: everything a release
# changes besides its version word and export set follows from it.
function(kalder_release_variant release out)
  kalder_release_generation(${release} gen)
  kalder_release_width(${release} width)
  set(${out} g${gen}_${width} PARENT_SCOPE)
endfunction()

# Checks the configured releases and derives the generations, widths and
# variants they need (KALDER_GENERATIONS, KALDER_WIDTHS, KALDER_VARIANTS).
macro(kalder_resolve_releases)
  set(KALDER_GENERATIONS "")
  set(KALDER_WIDTHS "")
  set(KALDER_VARIANTS "")
  foreach(release IN LISTS KALDER_HOST_RELEASES)
    if(NOT release IN_LIST KALDER_ALL_RELEASES)
      message(FATAL_ERROR "Unknown host release ${release}; known: ${KALDER_ALL_RELEASES}")
    endif()
    kalder_release_generation(${release} _gen)
    kalder_release_width(${release} _width)
    kalder_release_variant(${release} _variant)
    list(APPEND KALDER_GENERATIONS ${_gen})
    list(APPEND KALDER_WIDTHS ${_width})
    list(APPEND KALDER_VARIANTS ${_variant})
  endforeach()
  list(REMOVE_DUPLICATES KALDER_GENERATIONS)
  list(REMOVE_DUPLICATES KALDER_WIDTHS)
  list(REMOVE_DUPLICATES KALDER_VARIANTS)
endmacro()
