// The practice menu as the tests expect it, from the table of topics: a
// row for each numbered choice from row 3 on (the topics in the table's
// order, mixed review, きろく, ほかの 人に かわる), keyed 1 to 9 and then
// by the letters from A; the settings below them.
#pragma once

#include <string>

#include "practice/topics.h"

namespace practice_menu {

inline constexpr int record_choice = sansu::topic_choice_count;
inline constexpr int pupil_choice = record_choice + 1;
inline constexpr int choice_count = pupil_choice + 1;

inline char key(int choice) {
  return static_cast<char>(choice < 9 ? '1' + choice : 'a' + (choice - 9));
}
inline char topic_key(sansu::practice_topic topic) { return key(topic); }
inline const char mixed_key = key(sansu::mixed_choice);
inline const char record_key = key(record_choice);
inline const char pupil_key = key(pupil_choice);

// A choice's key as the menu shows it, in full width.
inline std::string shown_key(int choice) {
  static const char* const wide[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９",
                                     "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"};
  return wide[choice];
}

inline int choice_row(int choice) { return 3 + choice; }
inline int topic_row(sansu::practice_topic topic) { return choice_row(topic); }
// After a blank row: the level every topic starts at, the setting of
// improper fractions and how the working is written; after another, what
// the keys do.
inline const int level_row = choice_row(choice_count) + 1;
inline const int improper_row = level_row + 1;
inline const int writing_row = level_row + 2;
inline const int keys_row = writing_row + 2;

}  // namespace practice_menu
