# The sources of the program's layers: one list for every build that
# compiles them (the terminal program, the web edition, the fuzz targets),
# as full paths. The POSIX and web hosts list theirs in their own folders;
# the memory host's is here, for the fuzz targets run on it too.
get_filename_component(sansu_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The screen model and its byte parser: no Japanese literals, shared with
# the tests.
set(SANSU_MODEL_SOURCES
  console/screen.cpp
  console/console_parser.cpp)

# The program from the menu down to the console: no header of any platform.
# Listed layer by layer, from the top.
set(SANSU_PROGRAM_SOURCES
  menu/menu.cpp
  menu/exercises.cpp
  whole/primes.cpp
  whole/lcm.cpp
  whole/gcd.cpp
  fractions/working.cpp
  fractions/reduce.cpp
  fractions/common_denominator.cpp
  fractions/mixed.cpp
  figures/slots.cpp
  figures/single_figures.cpp
  figures/pair_figures.cpp
  figures/rows.cpp
  entry/number_entry.cpp
  console/console.cpp
  console/line_input.cpp
  console/fullwidth.cpp)

# Practice: its problems, the checking of an answer and the progress
# through a round.
set(SANSU_PRACTICE_SOURCES
  practice/problems.cpp
  practice/answers.cpp
  practice/mistakes.cpp
  practice/marks.cpp
  practice/line_text.cpp
  practice/steps.cpp
  practice/step_progress.cpp
  practice/progress.cpp)

# The practice program over it: the practice menu and the rounds, the
# answer typed into its figure, and the record of answers.
set(SANSU_PRACTICE_PROGRAM_SOURCES
  practice/practice.cpp
  practice/typed_answer.cpp
  practice/marked_working.cpp
  practice/written_working.cpp
  practice/practice_record.cpp
  practice/pupils.cpp
  practice/own_progress.cpp)

# Printed worksheets, UTF-8 throughout: compiled without the code page 932
# rewrite.
set(SANSU_WORKSHEET_SOURCES
  worksheet/html.cpp
  worksheet/worksheet.cpp
  worksheet/sheet_problems.cpp
  worksheet/figures_html.cpp
  worksheet/sheet_style.cpp)

# The class report over the records, UTF-8 throughout like the worksheets.
set(SANSU_REPORT_SOURCES
  report/report_read.cpp
  report/report_tally.cpp
  report/report_document.cpp)

set(SANSU_MEMORY_HOST_SOURCES
  hosts/memory/memory_host.cpp)

foreach(list SANSU_MODEL_SOURCES SANSU_PROGRAM_SOURCES SANSU_PRACTICE_SOURCES
        SANSU_PRACTICE_PROGRAM_SOURCES SANSU_WORKSHEET_SOURCES SANSU_REPORT_SOURCES
        SANSU_MEMORY_HOST_SOURCES)
  list(TRANSFORM ${list} PREPEND ${sansu_root}/)
endforeach()
