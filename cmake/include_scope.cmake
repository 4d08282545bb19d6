# Each library sees only its own headers and those of the libraries it links: its folders are
# reached through a directory of links made for it alone, so an include of a layer the library
# does not link fails to compile (scripts/check-layers refuses it as well).
#
#   zel_include_scope(TARGET folder...)   folders relative to the source tree, as the code
#                                          names them in its includes ("workstation/engine")
function(zel_include_scope target)
  set(scope ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${scope}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${scope}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${scope})
endfunction()
