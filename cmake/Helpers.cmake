# Every folder's sources are globbed, so adding a file never means editing a list.
function(vornak_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One test executable per folder under tests/, discovered test by test.
function(vornak_test_folder name)
  cmake_parse_arguments(T "" "" "LIBS;PROPERTIES" ${ARGN})
  vornak_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_link_libraries(${name}_tests PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Tests run from the source root, so fixtures are found by relative path.
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "TZ=UTC" ${T_PROPERTIES})
  target_compile_definitions(${name}_tests PRIVATE VORNAK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# A target's headers are reachable only through a folder of links to its own
# source folders, which reaches those who link the target and nobody else: an
# include from above a target's layer fails to build. SCOPE is PUBLIC, or
# INTERFACE for a library without sources.
function(vornak_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# One layer of the app: a library of FOLDERS' sources that links LINKS (the
# layers below it) and nothing else.
function(vornak_layer target)
  cmake_parse_arguments(L "" "" "FOLDERS;LINKS" ${ARGN})
  set(srcs)
  foreach(folder IN LISTS L_FOLDERS)
    vornak_sources(found ${CMAKE_SOURCE_DIR}/${folder})
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  vornak_include_root(${target} ${scope} ${L_FOLDERS})
  target_link_libraries(${target} ${scope} ${L_LINKS})
endfunction()
