// The install place compiled into the program: the only code that depends on the install
// prefix. It is built on its own (toolbox/CMakeLists.txt) so that a program for another prefix
// (the Debian package's, for /usr) links the same objects with this file compiled for it.
#include "toolbox/ProgramFolders.h"

#include <QFileInfo>

InstallPlace CompiledInstallPlace() {
#if defined(PIVELLA_INSTALL_BINDIR) && defined(PIVELLA_INSTALL_DATADIR) &&                         \
    defined(PIVELLA_INSTALL_LIBDIR)
    const QString bin = QStringLiteral(PIVELLA_INSTALL_BINDIR);
    const QString real = QFileInfo(bin).canonicalFilePath();
    return {real.isEmpty() ? bin : real, QStringLiteral(PIVELLA_INSTALL_DATADIR),
            QStringLiteral(PIVELLA_INSTALL_LIBDIR)};
#else
    return {};
#endif
}
