# cmake -DKWX_SOURCE_DIR=… -DCONSUMER_SOURCE=… -DWORK=… -DCXX=… -P run_core_consumer.cmake
# Builds the package with its Qt layer off and Qt hidden from CMake, installs
# it, and builds and runs a core-only project against it, with CMake and with
# pkg-config.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(no_qt -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)

include(${CMAKE_CURRENT_LIST_DIR}/step.cmake)

step(${CMAKE_COMMAND} -S ${KWX_SOURCE_DIR} -B ${WORK}/kwx -DKWX_WITH_QT=OFF ${no_qt}
     -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
step(${CMAKE_COMMAND} --build ${WORK}/kwx -j2)
step(${CMAKE_COMMAND} --install ${WORK}/kwx --prefix ${prefix})
if(EXISTS ${prefix}/lib/cmake/PacoteKWX/PacoteKWXQtTargets.cmake)
  message(FATAL_ERROR "a build without Qt installed the Qt targets")
endif()

step(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${prefix} ${no_qt}
     -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
step(${CMAKE_COMMAND} --build ${WORK}/build)
step(${WORK}/build/consumer_core)

# pkg-config, from wherever the prefix is.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
step(${PKG_CONFIG} --cflags --libs kwxcore)
separate_arguments(flags UNIX_COMMAND "${step_output}")
step(${CXX} ${CONSUMER_SOURCE}/../project/core.cpp ${flags} -o ${WORK}/core_pc)
step(${WORK}/core_pc)

# The text commands work without Qt.
step(${prefix}/bin/kwx dv cpf 123.456.789-09)
