# The manual pages: docs/sansu.1.in in English and docs/sansu.ja.1.in in
# Japanese, filled in with the project's version and the date below, built
# into man/ of the build tree (read one with `man -l build/man/man1/sansu.1`)
# and installed gzip-compressed.
set(SANSU_MANUAL_DATE 2026-12-20)
set(SANSU_MANUAL_DIR ${CMAKE_BINARY_DIR}/man)
find_program(SANSU_GZIP gzip REQUIRED)

# Builds SOURCE into man/SECTION_DIR/sansu.1 and its .gz; appends the .gz to
# the list named by RESULT.
function(_sansu_manual_page source section_dir result)
  set(built ${SANSU_MANUAL_DIR}/${section_dir}/sansu.1)
  configure_file(${source} ${built} @ONLY)
  add_custom_command(
    OUTPUT ${built}.gz
    COMMAND ${SANSU_GZIP} -9 -n -k -f ${built}
    DEPENDS ${built}
    COMMENT "Compressing the manual page ${section_dir}/sansu.1"
    VERBATIM)
  install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_dir})
  set(${result} ${${result}} ${built}.gz PARENT_SCOPE)
endfunction()

set(compressed_pages)
_sansu_manual_page(${PROJECT_SOURCE_DIR}/docs/sansu.1.in man1 compressed_pages)
_sansu_manual_page(${PROJECT_SOURCE_DIR}/docs/sansu.ja.1.in ja/man1 compressed_pages)
add_custom_target(sansu_manual ALL DEPENDS ${compressed_pages})
