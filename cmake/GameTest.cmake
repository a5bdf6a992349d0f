# game_add_test(NAME name SOURCES ... LABELS ... [LIBS ...] [TIMEOUT s] [ENV VAR=value ...])
# Builds one GoogleTest executable and registers it with ctest. Every test runs on the headless
# back-ends, set explicitly so none relies on a fallback.
find_package(GTest REQUIRED)

set(GAME_TEST_ENV
  SDL_VIDEODRIVER=offscreen
  SDL_AUDIODRIVER=dummy
  ALSOFT_DRIVERS=null)

function(game_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LABELS;LIBS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "${GAME_TEST_ENV};${T_ENV}")
endfunction()
