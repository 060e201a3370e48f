# The program's sources hold their Japanese literals in UTF-8; the program
# prints them as code page 932 (Shift-JIS) bytes.
#
#   include(cmake/Cp932.cmake)
#   sansu_cp932_literals(TARGET)
#
# With g++ the target is compiled with -fexec-charset=CP932. Any other
# compiler (clang++, em++) compiles copies of the target's sources instead, in
# which every non-ASCII character is written as octal escapes of its code page
# 932 bytes; the headers beside those sources are copied the same way, and the
# copies' root is put before the source tree on the target's include path.
# Sources must lie under the repository root.
#
# The copies are made by tools/cp932_escape.cpp, a program for the machine
# that builds, not for the target: it is compiled at configure time with the
# host's C++ compiler (the target's compiler unless cross compiling, else
# SANSU_HOST_CXX), unless SANSU_CP932_ESCAPE names a prebuilt one.
include_guard(GLOBAL)

get_filename_component(SANSU_CP932_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(SANSU_CP932_ESCAPE "" CACHE FILEPATH
    "A prebuilt cp932_escape for the build machine (empty: built at configure time)")

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(SANSU_CP932_METHOD flag)
else()
  set(SANSU_CP932_METHOD escape)
endif()

# Sets SANSU_CP932_TOOL, building the tool if it is missing or older than its
# source.
function(_sansu_cp932_tool)
  if(SANSU_CP932_ESCAPE)
    set(SANSU_CP932_TOOL ${SANSU_CP932_ESCAPE} PARENT_SCOPE)
    return()
  endif()
  set(source ${SANSU_CP932_ROOT}/tools/cp932_escape.cpp)
  set(tool ${CMAKE_BINARY_DIR}/host-tools/cp932_escape)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(CMAKE_CROSSCOMPILING)
    find_program(SANSU_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH
                 DOC "The build machine's C++ compiler, for the tools run during the build")
    set(host_cxx ${SANSU_HOST_CXX})
  else()
    set(host_cxx ${CMAKE_CXX_COMPILER})
  endif()
  if(NOT host_cxx)
    message(FATAL_ERROR "No C++ compiler for the build machine: set SANSU_HOST_CXX or SANSU_CP932_ESCAPE")
  endif()
  if(NOT EXISTS ${tool} OR ${source} IS_NEWER_THAN ${tool})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-tools)
    execute_process(COMMAND ${host_cxx} -std=c++17 -O2 -o ${tool} ${source}
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      file(REMOVE ${tool})
      message(FATAL_ERROR "Building cp932_escape with ${host_cxx} failed:\n${errors}")
    endif()
    message(STATUS "Built ${tool} with ${host_cxx}")
  endif()
  set(SANSU_CP932_TOOL ${tool} PARENT_SCOPE)
endfunction()

function(sansu_cp932_literals target)
  if(SANSU_CP932_METHOD STREQUAL "flag")
    target_compile_options(${target} PRIVATE -fexec-charset=CP932)
    return()
  endif()
  _sansu_cp932_tool()
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(mirror ${CMAKE_CURRENT_BINARY_DIR}/cp932/${target})
  set(files)
  set(directories)
  foreach(source ${sources})
    if(source MATCHES "\\$<")
      message(FATAL_ERROR "sansu_cp932_literals(${target}): cannot copy the generated source ${source}")
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
    list(APPEND files ${path})
    get_filename_component(directory ${path} DIRECTORY)
    list(APPEND directories ${directory})
  endforeach()
  list(REMOVE_DUPLICATES directories)
  set(headers)
  foreach(directory ${directories})
    file(GLOB found CONFIGURE_DEPENDS ${directory}/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(escaped_sources)
  set(escaped_headers)
  foreach(path ${files} ${headers})
    file(RELATIVE_PATH relative ${SANSU_CP932_ROOT} ${path})
    if(relative MATCHES "^\\.\\./")
      message(FATAL_ERROR "sansu_cp932_literals(${target}): ${path} is outside ${SANSU_CP932_ROOT}")
    endif()
    set(copy ${mirror}/${relative})
    if(copy IN_LIST escaped_sources OR copy IN_LIST escaped_headers)
      continue()
    endif()
    get_filename_component(copy_dir ${copy} DIRECTORY)
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${copy_dir}
      COMMAND ${SANSU_CP932_TOOL} ${path} ${copy}
      DEPENDS ${path} ${SANSU_CP932_TOOL}
      COMMENT "Code page 932 literals: ${relative}"
      VERBATIM)
    if(path IN_LIST files)
      list(APPEND escaped_sources ${copy})
    else()
      list(APPEND escaped_headers ${copy})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${escaped_sources} ${escaped_headers})
  target_include_directories(${target} BEFORE PUBLIC ${mirror})
endfunction()
