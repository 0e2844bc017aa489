# Client code for a Wayland protocol, made by wayland-scanner at build time:
#   starquill_wayland_protocol(TARGET XML BASENAME)
# adds BASENAME-protocol.c to TARGET and puts BASENAME-client-protocol.h on its include
# path (both in the binary folder's protocols/).
find_package(PkgConfig REQUIRED)
pkg_get_variable(STARQUILL_WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT STARQUILL_WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-scanner not found (Debian: libwayland-dev)")
endif()

function(starquill_wayland_protocol target xml basename)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/protocols)
  set(header ${out}/${basename}-client-protocol.h)
  set(code ${out}/${basename}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${STARQUILL_WAYLAND_SCANNER} --strict client-header ${xml} ${header}
    COMMAND ${STARQUILL_WAYLAND_SCANNER} --strict private-code ${xml} ${code}
    DEPENDS ${xml}
    COMMENT "wayland-scanner: ${basename}" VERBATIM)
  target_sources(${target} PRIVATE ${header} ${code})
  target_include_directories(${target} PUBLIC ${out})
endfunction()
