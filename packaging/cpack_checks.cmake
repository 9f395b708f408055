# Read by cpack before it makes a package.
if(NOT CPACK_SUMDEMO_MAN_PAGE)
  message(FATAL_ERROR "sumdemo: no package without the manual page, and help2man was not found: "
                      "run scripts/install-deps package, then configure again")
endif()
