#pragma once

// The program: builds every long-lived object once, runs the event loop and
// returns the exit code (0 when another instance of this version runs, -2
// when that cannot be checked). Every worker thread has ended on return.
int qMain(int argc, char **argv);
