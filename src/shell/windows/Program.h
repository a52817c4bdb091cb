#pragma once
// Starts the program: the application object, then the start-up window.
int RunProgram(int argc, char* argv[]);
