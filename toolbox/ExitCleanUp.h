// Clean-up for an end the program does not choose: a library that calls exit() (Qt does when
// the connection to the X server breaks) skips every destructor still on the stack, so the
// scratch folder, the socket and the window's place would be left as they are.
#pragma once

#include <functional>

// While an object of this class lives, an exit() of the process runs its clean-up (the
// latest first). Gone, it runs nothing: a normal end cleans up by its own destructors.
class ExitCleanUp {
public:
    explicit ExitCleanUp(std::function<void()> cleanUp);
    ~ExitCleanUp();
    ExitCleanUp(const ExitCleanUp&) = delete;
    ExitCleanUp& operator=(const ExitCleanUp&) = delete;

private:
    int id_;
};
