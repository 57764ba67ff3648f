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
