# Builds TARGET in BUILD_DIR and passes only when the compiler refuses it
# with a message that names EXPECT, the header the layer must not see.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, so its layer can see what it must not")
endif()
string(FIND "${out}" "${EXPECT}" at)
if(at EQUAL -1 OR NOT out MATCHES "No such file or directory")
  message(FATAL_ERROR "${TARGET} failed for another reason than a missing ${EXPECT}:\n${out}")
endif()
