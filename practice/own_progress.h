// The pupil's own progress, drawn in the console from their record: for
// each topic the level, the last problems right at the first try and the
// days practised lately, each as a number and a bar.
#pragma once

namespace sansu {

// The screen, until a key is pressed.
void show_own_progress();

}  // namespace sansu
