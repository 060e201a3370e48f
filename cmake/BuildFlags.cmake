# The distribution's build flags, as dpkg-buildflags gives them with every
# hardening feature: the stack protector, fortified calls of the C library,
# the relocations read-only and bound at start (-z relro -z now), format
# checks. They apply to everything this tree builds, the benchmarks' floors
# too, so that a floor is still built as the program is. The sanitizer, fuzz
# and web builds set flags of their own and go without them.
option(SANSU_DISTRIBUTION_FLAGS "Build with the flags of dpkg-buildflags (hardening=+all), where it is installed" ON)

if(SANSU_DISTRIBUTION_FLAGS AND NOT SANSU_SANITIZE AND NOT SANSU_FUZZ AND NOT SANSU_WEB)
  find_program(SANSU_DPKG_BUILDFLAGS dpkg-buildflags)
  if(SANSU_DPKG_BUILDFLAGS)
    # Run in the source tree: its -ffile-prefix-map names the current folder.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${SANSU_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed; configure with -DSANSU_DISTRIBUTION_FLAGS=OFF")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      set(SANSU_${kind} ${flags})
    endforeach()
    # The build type already chooses the optimisation and the debug information.
    list(FILTER SANSU_CXXFLAGS EXCLUDE REGEX "^-(O[0-9s]?|g)$")
    add_compile_options(${SANSU_CPPFLAGS} ${SANSU_CXXFLAGS})
    add_link_options(${SANSU_LDFLAGS})
    set(SANSU_HARDENED ON)
    message(STATUS "Distribution flags (dpkg-buildflags): ${SANSU_CPPFLAGS} ${SANSU_CXXFLAGS} ${SANSU_LDFLAGS}")
  else()
    message(STATUS "dpkg-buildflags not found (Debian: dpkg-dev): built without the distribution's flags")
  endif()
endif()
