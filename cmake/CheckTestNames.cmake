# Fails when a table-driven test shows as a dump of bytes in CTest's list:
# each case type needs a PrintTo and the suite a name generator
# (cmake -DCTEST=... -DBUILD=... -P this).
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD} OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest -N failed")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" unreadable "${listed}")
if(unreadable)
  list(JOIN unreadable "\n" shown)
  message(FATAL_ERROR "test cases named by their bytes:\n${shown}")
endif()
