# sansu_version.h in the build tree, with SANSU_VERSION the project's version
# as a string ("1.0"). A target that prints it links sansu_version:
#   target_link_libraries(sansu PRIVATE sansu_version)
#   #include "sansu_version.h"
configure_file(${CMAKE_CURRENT_LIST_DIR}/sansu_version.h.in
               ${CMAKE_BINARY_DIR}/generated/sansu_version.h @ONLY)
add_library(sansu_version INTERFACE)
target_include_directories(sansu_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
