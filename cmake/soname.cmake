# bear_soname(VAR LIBRARY_FILE): the name the loader knows a shared library by (its DT_SONAME),
# for a program that opens the library at run time instead of linking it: the headers it builds
# with and the library it opens then agree on their interface's version.
function(bear_soname var file)
  if(CMAKE_READELF)
    execute_process(COMMAND ${CMAKE_READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed ERROR_QUIET)
  endif()
  if(CMAKE_READELF AND NOT failed AND dynamic MATCHES "Library soname: \\[([^]]+)\\]")
    set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "cannot read the soname of ${file} (readelf: '${CMAKE_READELF}')")
  endif()
endfunction()
