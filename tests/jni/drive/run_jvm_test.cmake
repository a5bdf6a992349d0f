# Runs the JVM test with -Xcheck:jni and fails on a non-zero exit or on any JNI check warning.
# MODE "missing" runs the test of a missing Java part, any other mode the library test.
if(MODE STREQUAL "missing")
  set(main jnitest.JniMissingJavaTest)
  set(arguments ${LIBRARY})
else()
  set(main jnitest.JniLibraryTest)
  set(arguments ${MODE} ${LIBRARY})
endif()
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${CLASS_PATH} ${main} ${arguments}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
message("${out}")
message("${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the JVM test ended with ${rc}")
endif()
if("${out}${err}" MATCHES "WARNING in native method|WARNING: JNI|FATAL ERROR in native method")
  message(FATAL_ERROR "-Xcheck:jni warned: ${CMAKE_MATCH_0}")
endif()
