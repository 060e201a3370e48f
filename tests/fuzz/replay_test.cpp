// The fuzz targets' seed inputs and every input a fuzz run has found a
// fault with, replayed through the normal build: the program must end each
// run without a fault and leave a whole screen; the byte parser must keep
// its screen whole however the bytes are cut; practice must end each run
// with a whole screen and a record of whole lines; the class report must be
// a whole document of plain UTF-8, whatever the records hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/fuzz/practice_input.h"
#include "tests/fuzz/program_input.h"
#include "tests/fuzz/report_input.h"
#include "tests/fuzz/screen_invariants.h"

namespace {

namespace fs = std::filesystem;

// Every file of the kind's corpus and regression directories, in name order.
std::vector<fs::path> inputs_of(const std::string& kind) {
  std::vector<fs::path> files;
  for (const char* place : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(SANSU_FUZZ_DIR) / place / kind;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzReplay, ProgramSurvivesEveryKeptInput) {
  const auto files = inputs_of("program");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string keys = contents(file);
    sansu_fuzz::run_program_input(keys.data(), keys.size());
    EXPECT_EQ(sansu_fuzz::screen_fault(sansu::screen), "");
  }
}

TEST(FuzzReplay, ParserKeepsTheScreenWholeForEveryKeptInput) {
  const auto files = inputs_of("parser");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = contents(file);
    EXPECT_EQ(sansu_fuzz::parser_input_fault(bytes.data(), bytes.size()), "");
  }
}

TEST(FuzzReplay, PracticeSurvivesEveryKeptInput) {
  const auto files = inputs_of("practice");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = contents(file);
    sansu_fuzz::run_practice_input(bytes.data(), bytes.size());
    EXPECT_EQ(sansu_fuzz::screen_fault(sansu::screen), "");
    EXPECT_EQ(sansu_fuzz::record_fault(), "");
  }
}

TEST(FuzzReplay, ReportIsWholeForEveryKeptInput) {
  const auto files = inputs_of("report");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = contents(file);
    EXPECT_EQ(sansu_fuzz::run_report_input(bytes.data(), bytes.size()), "");
  }
}

}  // namespace
