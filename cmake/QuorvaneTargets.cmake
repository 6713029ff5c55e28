# Compile settings shared by every target of our own code.
function(quorvane_code_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_STRICT_ITERATORS QT_NO_KEYWORDS)
endfunction()

# Precompiles the third-party headers of one kind of target (a file of cmake/precompiled/); later targets of
# that kind reuse the first one's, as they are compiled with the same flags. A header that cannot be used
# must fail the build, not silently cost the time it was meant to save.
function(quorvane_precompile target kind)
  get_property(owner GLOBAL PROPERTY quorvane_pch_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/precompiled/${kind}.h")
    set_property(GLOBAL PROPERTY quorvane_pch_${kind} ${target})
  endif()
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# The records, state holders and fixtures are template-heavy: parsing their headers and instantiating the
# same templates costs more than compiling the code, so neighbouring files of a target are compiled together,
# `batch` files a unit. A file-local name that two neighbours share then clashes: give it a name of its own.
function(quorvane_unity target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # In a unity file every source but the first counts as a header to g++, which then warns about each
  # coroutine frame that holds a file-local type; in a real header that warning is sound, here it is noise.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# Qt resource files of a target, compiled in a library of their own: a target's rcc runs wait for everything
# the target links, and every compilation of the target waits for its rcc runs.
function(quorvane_resources target)
  if(ARGN)
    add_library(${target}_resources OBJECT ${ARGN})
    set_target_properties(${target}_resources PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target}_resources PRIVATE Qt6::Core)
    target_link_libraries(${target} PRIVATE ${target}_resources)
  endif()
endfunction()

# A layer is one static library made of every source below its folders, its PCH one of cmake/precompiled/.
# Sixteen files a unit compile a layer in two thirds of the time eight take; BATCH sets another number.
function(quorvane_layer name)
  cmake_parse_arguments(ARG "" "PCH;BATCH" "DIRS;LINKS;EXCLUDE" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH 16)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${dir}/*.h"
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.qrc")
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(resources ${sources})
  list(FILTER resources INCLUDE REGEX "\\.qrc$")
  list(FILTER sources EXCLUDE REGEX "\\.qrc$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  set_property(GLOBAL APPEND PROPERTY quorvane_layers ${name})
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    quorvane_code_settings(${name})
    quorvane_precompile(${name} ${ARG_PCH})
    quorvane_unity(${name} ${ARG_BATCH})
    quorvane_resources(${name} ${resources})
  else()
    # A layer that has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# Every target the targets named link, directly or not, themselves included. Walks our own targets only.
function(quorvane_linked out)
  set(queue ${ARGN})
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item} OR item MATCHES "::")
      continue()
    endif()
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${item} ${property})
      if(links)
        list(APPEND queue ${links})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Whether the targets named, or what they link, use Qt Widgets.
function(quorvane_uses_widgets out)
  quorvane_linked(linked ${ARGN})
  if("Qt6::Widgets" IN_LIST linked)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The layers of the product that the targets named link, directly or not, from the top layer down.
function(quorvane_linked_layers out)
  quorvane_linked(linked ${ARGN})
  get_property(layers GLOBAL PROPERTY quorvane_layers)
  set(reached)
  foreach(layer IN LISTS layers)
    if(layer IN_LIST linked)
      list(PREPEND reached ${layer})
    endif()
  endforeach()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Test code is compiled without optimisation and debug information, unlike the code it tests: it runs for
# moments, its programs are linked without debug information, and optimising its template-heavy fixtures costs
# more than running them. Its precompiled headers must be compiled the same way.
function(quorvane_test_optimisation target)
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo,Release>:-O0;-g0>")
endfunction()

# moc only for a target that declares a Qt meta-object: for one that does not, its empty moc file would still
# be compiled with the target's precompiled header, seconds for nothing.
function(quorvane_moc_if_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}")
    file(STRINGS "${source}" declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(declarations)
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Test code reuses one of two precompiled headers (tests/CMakeLists.txt builds them): with widgets or without.
function(quorvane_test_precompiled target)
  quorvane_uses_widgets(widgets ${ARGN})
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM quorvane_test_pch_ui)
  else()
    target_precompile_headers(${target} REUSE_FROM quorvane_test_pch)
  endif()
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  quorvane_test_optimisation(${target})
  quorvane_moc_if_needed(${target})
  quorvane_unity(${target} 8)
endfunction()

# One test executable per test folder; its CTest label names the area.
function(quorvane_test name)
  cmake_parse_arguments(ARG "" "LABEL" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${name} ${sources})
  # The product's layers come first on the link line, before the test support libraries: the linker keeps the
  # first copy of an inline function or template it meets, and the test code's copies are unoptimised, so the
  # code under test would otherwise run, and be measured, slower than the product its users run.
  quorvane_linked_layers(layers ${ARG_LINKS})
  target_link_libraries(${name} PRIVATE ${layers} ${ARG_LINKS})
  quorvane_code_settings(${name})
  quorvane_test_precompiled(${name} ${ARG_LINKS})
  # Each test program links the whole stack; with its debug information a build holds a hundred copies of it.
  # The sanitizer build keeps it, for the line numbers of its reports.
  if(NOT QUORVANE_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Screens and state holders in a session take tens of seconds, most other programs a second or two: CTest
  # starts the long ones first, so that none of them is left running alone at the end.
  if(ARG_LABEL MATCHES "^(screens|state|ui)$")
    set(cost 100)
  else()
    set(cost 1)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}"
    TIMEOUT 600
    COST ${cost}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
