# cmake -DKWX_BUILD_DIR=… -DCONSUMER_SOURCE=… -DWORK=… -DCXX=… -P run_consumer.cmake
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/step.cmake)

step(${CMAKE_COMMAND} --install ${KWX_BUILD_DIR} --prefix ${prefix})
step(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${prefix}
     -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
step(${CMAKE_COMMAND} --build ${WORK}/build -j2)
step(${WORK}/build/consumer_core)
file(GLOB_RECURSE plugin ${prefix}/*libkwxdesigner.so)
if(NOT plugin)
  message(FATAL_ERROR "the Designer plugin was not installed")
endif()
step(${WORK}/build/consumer_qt ${plugin})
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${WORK} ${WORK}/build/consumer_readme RESULT_VARIABLE readme)
if(NOT readme EQUAL 0)
  message(FATAL_ERROR "the README's examples do not work as written")
endif()

# The installed command line, its Qt half included (found in libexec, the
# library through its run path).
step(${prefix}/bin/kwx extenso 1,5)
if(NOT step_output STREQUAL "UM REAL E CINQUENTA CENTAVOS\n")
  message(FATAL_ERROR "kwx extenso 1,5 printed '${step_output}'")
endif()
step(${prefix}/bin/kwx palette)
if(NOT step_output MATCHES "TKWXBarCode")
  message(FATAL_ERROR "kwx palette lists no TKWXBarCode")
endif()
