# zam_add_in(<target> <source>...)
#
# Builds <target>.xll from the sources and the library's own entry points and utilities. Their static
# initialisers run in the order in which they are listed, so that is the order of AddIn::List.
function(zam_add_in target)
  set(zam ${PROJECT_SOURCE_DIR}/zam)
  set(sources ${ARGN} ${zam}/enum.cpp ${zam}/alert.cpp ${zam}/alert_filter.cpp ${zam}/paste.cpp ${zam}/auto.cpp)
  if(WIN32)
    list(REVERSE sources) # MinGW runs the initialisers in the reverse of link order.
    list(APPEND sources ${zam}/dll_main.cpp)
  endif()

  add_library(${target} MODULE ${sources})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX .xll)
  target_link_libraries(${target} PRIVATE zam)
  if(WIN32)
    target_link_options(${target} PRIVATE
      # See dll_main.cpp.
      LINKER:--wrap=__main,--wrap=pthread_mutex_lock,--wrap=pthread_mutex_unlock,--wrap=_imp__GetModuleHandleA@4
      LINKER:--gc-sections $<$<CONFIG:Release>:-s>)
  endif()
endfunction()
