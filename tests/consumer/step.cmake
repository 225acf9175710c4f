# step(COMMAND...): runs a command, shows it and what it printed, and stops the
# script when it fails; its stdout is left in step_output.
function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("$ ${ARGN}\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()
