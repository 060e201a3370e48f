# sansu_version.h in the build tree: SANSU_VERSION the project's version as
# a string ("1.0"), SANSU_COPYRIGHT the copyright line of LICENSE, and the
# project's home page and the address for reports of faults, which --help,
# --version, the manual pages and the Debian package name. A target that
# prints them links sansu_version:
#   target_link_libraries(sansu PRIVATE sansu_version)
#   #include "sansu_version.h"
set(SANSU_HOMEPAGE "https://sansu.example.org/" CACHE STRING
    "The project's home page, named by --help, the manual pages and the package")
set(SANSU_BUG_ADDRESS "bugs@sansu.example.org" CACHE STRING
    "Where faults are reported, named by --help, the manual pages and the package")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE SANSU_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\([cC]\\) " "" SANSU_COPYRIGHT "${SANSU_COPYRIGHT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/sansu_version.h.in
               ${CMAKE_BINARY_DIR}/generated/sansu_version.h @ONLY)
add_library(sansu_version INTERFACE)
target_include_directories(sansu_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
