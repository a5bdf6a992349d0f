# Runs the JVM test with -Xcheck:jni and fails on a non-zero exit or on any JNI check warning.
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${CLASS_PATH} jnitest.JniLibraryTest ${MODE} ${LIBRARY}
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
