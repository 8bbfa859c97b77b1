#pragma once

// Starts the Qt application a target needs for fonts and picture plugins, without a display, and
// raises the picture reader's allocation limit as the program does at start.
void StartFuzzApplication(int *argc, char ***argv);
