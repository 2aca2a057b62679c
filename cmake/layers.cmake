# The layers of the program are listed once, in the top CMakeLists.txt, with bear_layer. Each
# layer's library is built from its folders, and each of its folders src/X gets the test
# program X_tests from tests/X. bear_check_layout refuses a folder under src/ or tests/ that
# no layer claims, so a new layer can be neither left out of the build nor out of the tests.

# bear_layer(NAME DIRS dir... DEPS target... [TEST_DEPS target...] [ENGINE_FREE] [DESKTOP_ONLY file...]
#            [APART folder...])
# A layer is one static library built from every .cpp under its folders.
# A layer with no sources yet becomes an interface library so others can link it.
# TEST_DEPS: what its tests link besides the layer (fixtures built through the scene recipes).
# ENGINE_FREE: its tests link GoogleTest alone, not the test support (which links the engine),
# so that the layer and its tests build and run without the engine.
# DESKTOP_ONLY: files under the first of DIRS that the browser build leaves out.
# APART: folders under the first of DIRS built apart from the library (a module the layer loads).
function(bear_layer name)
  cmake_parse_arguments(L "ENGINE_FREE" "" "DIRS;DEPS;TEST_DEPS;DESKTOP_ONLY;APART" ${ARGN})
  set(sources "")
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(GET L_DIRS 0 first_dir)
  foreach(folder ${L_APART})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${first_dir}/${folder}/")
  endforeach()
  if(EMSCRIPTEN)
    foreach(file ${L_DESKTOP_ONLY})
      list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${first_dir}/${file})
    endforeach()
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY BEAR_LAYERS ${name})
  set_property(GLOBAL PROPERTY BEAR_LAYER_${name}_DIRS ${L_DIRS})
  set_property(GLOBAL PROPERTY BEAR_LAYER_${name}_TEST_DEPS ${L_TEST_DEPS})
  set_property(GLOBAL PROPERTY BEAR_LAYER_${name}_DEPS ${L_DEPS})
  set_property(GLOBAL PROPERTY BEAR_LAYER_${name}_ENGINE_FREE ${L_ENGINE_FREE})
  set_property(GLOBAL APPEND PROPERTY BEAR_CLAIMED_DIRS ${L_DIRS})
endfunction()

# bear_layer_left_out(DIRS dir...): folders of a layer this configuration does not build
# (the desktop front end without SDL2); named so the layout check knows them.
function(bear_layer_left_out)
  cmake_parse_arguments(L "" "" "DIRS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BEAR_CLAIMED_DIRS ${L_DIRS})
  foreach(dir ${L_DIRS})
    string(REGEX REPLACE "^src/" "tests/" test_dir ${dir})
    set_property(GLOBAL APPEND PROPERTY BEAR_EXTRA_TEST_DIRS ${test_dir})
  endforeach()
endfunction()

# bear_tests(NAME DIR dir DEPS target... [ENGINE_FREE]): one GoogleTest program per test folder.
function(bear_tests name)
  cmake_parse_arguments(T "ENGINE_FREE" "DIR" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BEAR_EXTRA_TEST_DIRS ${T_DIR})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  if(T_ENGINE_FREE)
    target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "BEAR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# bear_other_test_folder(dir): a folder under tests/ that builds its own programs.
function(bear_other_test_folder dir)
  set_property(GLOBAL APPEND PROPERTY BEAR_EXTRA_TEST_DIRS ${dir})
endfunction()

# One test program per folder of every layer: tests/X for src/X.
function(bear_layer_tests)
  get_property(layers GLOBAL PROPERTY BEAR_LAYERS)
  foreach(layer ${layers})
    get_property(dirs GLOBAL PROPERTY BEAR_LAYER_${layer}_DIRS)
    get_property(test_deps GLOBAL PROPERTY BEAR_LAYER_${layer}_TEST_DEPS)
    get_property(engine_free GLOBAL PROPERTY BEAR_LAYER_${layer}_ENGINE_FREE)
    set(free "")
    if(engine_free)
      set(free ENGINE_FREE)
    endif()
    foreach(dir ${dirs})
      string(REGEX REPLACE "^src/" "" folder ${dir})
      bear_tests(${folder}_tests DIR tests/${folder} DEPS ${layer} ${test_deps} ${free})
    endforeach()
  endforeach()
endfunction()

# Fails the configuration when a folder under src/ belongs to no layer, or a folder under
# tests/ is no layer's and no extra test program's: such code would be silently unbuilt.
function(bear_check_layout)
  get_property(claimed GLOBAL PROPERTY BEAR_CLAIMED_DIRS)
  get_property(extra_tests GLOBAL PROPERTY BEAR_EXTRA_TEST_DIRS)
  file(GLOB entries RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/* ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(entry ${entries})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${entry})
      continue()
    endif()
    if(entry MATCHES "^src/")
      list(FIND claimed ${entry} at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${entry} belongs to no layer: add it to a bear_layer in CMakeLists.txt")
      endif()
    else()
      string(REGEX REPLACE "^tests/" "src/" source_dir ${entry})
      list(FIND claimed ${source_dir} at)
      list(FIND extra_tests ${entry} extra)
      if(at EQUAL -1 AND extra EQUAL -1 AND NOT entry STREQUAL "tests/support")
        message(FATAL_ERROR "${entry} tests no layer: name its layer's folder ${source_dir} or add it to tests/CMakeLists.txt")
      endif()
    endif()
  endforeach()
endfunction()

# bear_layer_map(VAR): every layer as "name@src/dir,...@dep,...", joined by "|", for the test
# that holds each layer's includes to the dependencies listed here.
function(bear_layer_map var)
  get_property(layers GLOBAL PROPERTY BEAR_LAYERS)
  set(map "")
  foreach(layer ${layers})
    get_property(dirs GLOBAL PROPERTY BEAR_LAYER_${layer}_DIRS)
    get_property(deps GLOBAL PROPERTY BEAR_LAYER_${layer}_DEPS)
    string(REPLACE ";" "," dirs "${dirs}")
    string(REPLACE ";" "," deps "${deps}")
    string(APPEND map "${layer}@${dirs}@${deps}|")
  endforeach()
  set(${var} "${map}" PARENT_SCOPE)
endfunction()

# bear_link_closure(TARGET VAR): every library TARGET links, directly or through the libraries
# it links, as "lib,...", for the test that keeps a program off the engine.
function(bear_link_closure target var)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS direct interface)
      # A static library's private links reach its users as $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "-NOTFOUND$" AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  string(REPLACE ";" "," seen "${seen}")
  set(${var} "${seen}" PARENT_SCOPE)
endfunction()
