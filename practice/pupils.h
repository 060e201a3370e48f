// Who is practising, on a machine that several pupils share: the chooser
// of the pupils the host knows, and the name of a new one.
#pragma once

#include "console/host.h"

namespace sansu {

// At the start of practice: when the host was not told whose practice this
// is and knows a pupil named here, asks who is practising; with the
// machine's own record alone, takes it. False when the pupil left with
// Escape.
bool choose_first_pupil();
// The chooser from the practice menu; true when a pupil was chosen.
bool choose_pupil();
// The name of the pupil practising; empty while no pupil is named here.
void practising_name(char (&name)[pupil_name_bytes]);

}  // namespace sansu
