# Lays out plugins/Tavrel/ in STAGE_DIR (the DLL and the contents of the install folder:
# default_*.ini, Samples/, docs/) and writes ZIP holding exactly those entries, Tavrel.dll at
# the root. Run with cmake -P.
file(COPY "${DLL}" DESTINATION "${STAGE_DIR}")
if(EXISTS "${SOURCE_DIR}")
  file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
  foreach(entry IN LISTS entries)
    file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${STAGE_DIR}")
  endforeach()
endif()
file(REMOVE "${ZIP}")
file(GLOB staged RELATIVE "${STAGE_DIR}" "${STAGE_DIR}/*")
list(SORT staged)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip ${staged}
  WORKING_DIRECTORY "${STAGE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
