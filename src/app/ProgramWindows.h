#pragma once
// The program's windows, put together: the questionnaire chain and every
// window this build has, declared to the chain and the main menu's registry
// (pages/Chain.h, shell/windows/MenuTargets.h) in one place.

// Declares the chain and registers every window (the main menu, the
// institution pages, the staff list, the staff-record pages) and the
// whole-campus print. The program calls it before its first window; calling
// it again does nothing.
void RegisterPages();
