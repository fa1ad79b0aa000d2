# SPDX-License-Identifier: MIT
# Runs the kestrance executable as a user would and checks what it did.
#   -DKESTRANCE=<path> -DARGS=<arguments separated by |> -DEXIT=<expected exit status>
#   [-DOUT=<regex that standard output must match>] [-DERR=<regex for standard error>]
#   [-DWRITES=<file that must exist afterwards, removed before the run>]
string(REPLACE "|" ";" arguments "${ARGS}")
if(DEFINED WRITES)
  file(REMOVE "${WRITES}")
endif()
execute_process(COMMAND "${KESTRANCE}" ${arguments}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "kestrance ${arguments}\nexit status: ${status}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "expected exit status ${EXIT}\n${report}")
endif()
if(DEFINED OUT AND NOT out MATCHES "${OUT}")
  message(FATAL_ERROR "standard output does not match ${OUT}\n${report}")
endif()
if(DEFINED ERR AND NOT err MATCHES "${ERR}")
  message(FATAL_ERROR "standard error does not match ${ERR}\n${report}")
endif()
if(DEFINED WRITES AND NOT EXISTS "${WRITES}")
  message(FATAL_ERROR "${WRITES} was not written\n${report}")
endif()
