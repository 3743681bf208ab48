#pragma once
// Long work started from the user-interface thread without freezing the window.
#include <functional>

// Runs `work` on a worker thread and returns once it is done, rethrowing what it threw. Work
// that ends at once costs a thread start and nothing else. Longer work shows the busy cursor
// while this thread keeps serving its event loop for everything but user input: windows
// repaint, timers fire and the window manager gets its answers, while keys and clicks wait in
// their queue and are delivered in order afterwards, as if the window had been busy. `work`
// must be the only one to touch what it uses until it returns.
void RunWithoutFreezing(const std::function<void()>& work);
