# SPDX-License-Identifier: MIT
# Runs PROGRAM with ARGS ("|"-separated) where there is no display at all, and checks that it
# exits 0 and that its standard output matches OUT.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAM} ${args}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${args}: exit ${status}, expected 0\n${err}")
endif()
if(NOT out MATCHES "${OUT}")
  message(FATAL_ERROR "${PROGRAM} ${args}: printed\n${out}\nnot matching ${OUT}")
endif()
