// The signals a desktop or a terminal ends a program with: SIGTERM (the session's logout),
// SIGHUP (the terminal that started it is gone) and SIGINT (Ctrl+C in that terminal). Instead
// of killing the program, each asks it to end as its own close would.
#pragma once

#include <functional>

class QObject;

// From now on, each of these signals calls `end` on the thread running `owner`'s event loop
// (the signal handler only writes one byte into a pipe, all a handler may safely do; the loop
// reads it). Nothing is called once `owner` is gone. The last call wins.
void EndOnTerminationSignals(QObject* owner, std::function<void()> end);
