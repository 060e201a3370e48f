// The console's geometry: the size of its screen and the rows of the
// layouts that more than one part of the program places text on. Every
// row and column the program names is counted from these.
#pragma once

namespace sansu {

// The old console's text screen.
constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

// The lowest row a layout writes on: practice's closing "＞", and the
// prime listing's pause "つづき＞" below the last row it fills. Only what
// scrolls, or the cursor after the listing's last line feed, goes lower.
constexpr int prompt_row = screen_rows - 1;
constexpr int pause_row = prompt_row;
// The last row the prime listing fills before it pauses.
constexpr int listing_last_row = pause_row - 1;
// Practice: two rows that say how an answer is typed, a line above them
// when the text typed is no answer, and a notice that stands above the
// closing "＞" (the record could not be written).
constexpr int how_to_row = prompt_row - 4;
constexpr int not_an_answer_row = how_to_row - 1;
constexpr int notice_row = prompt_row - 1;

// The fewest rows and columns a terminal may show the screen in: every
// layout's rows down to prompt_row, and a row of the screen in full.
constexpr int least_rows = prompt_row;
constexpr int least_columns = screen_columns;

}  // namespace sansu
