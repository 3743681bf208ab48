// Loaded into a Qt program with LD_PRELOAD by startup-instructions.sh: ends the process at the
// first turn of its event loop, once the start-up work before the window's first paint is done,
// so that valgrind counts that work alone.
#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>

namespace {

void EndAtFirstTurn() {
    QTimer::singleShot(0, [] { std::_Exit(0); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(EndAtFirstTurn)
