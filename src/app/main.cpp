/*
 * Registers every window and the chain before the program runs.
 */
#include "app/ProgramWindows.h"
#include "shell/windows/Program.h"

int main(int argc, char* argv[])
{
    RegisterPages();
    return RunProgram(argc, argv);
}
