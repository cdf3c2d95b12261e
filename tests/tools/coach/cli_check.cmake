# Runs the coach with ARGS (a ;-list) and checks its exit status and output.
# -DEXE= -DARGS= (separated by |) -DRC= -DSTDERR_REGEX= -DSTDOUT_REGEX= -DTABLE_DIR=
string(REPLACE "|" ";" ARGS "${ARGS}")
if(TABLE_DIR)
  file(MAKE_DIRECTORY ${TABLE_DIR})
  set(ENV{XDG_CACHE_HOME} ${TABLE_DIR})
endif()
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                INPUT_FILE /dev/null)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit status ${rc}, expected ${RC}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
  message(FATAL_ERROR "stderr does not match '${STDERR_REGEX}':\n${err}")
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
  message(FATAL_ERROR "stdout does not match '${STDOUT_REGEX}':\n${out}")
endif()
