#pragma once

namespace app {

// Puts every process-wide game static back to its start-up state, so that a
// test can run several sessions in one process as if each were a new start.
void ResetGameStatics();

}  // namespace app
