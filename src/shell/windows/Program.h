#pragma once
// Starts the program: the application object, then the start-up window.
#include <QApplication>

// The program's application object. An error that escapes a routine without
// a handler of its own is reported (the window it happened in as location)
// and the program goes on: a failure never ends the run, only Exit does.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

int RunProgram(int argc, char* argv[]);
