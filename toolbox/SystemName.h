// A readable name of the system the program runs on, for the about box, e.g.
// "Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0-28-amd64)".
#pragma once

#include <QString>

// The name of the running system: PRETTY_NAME of os-release, the bitness and the kernel
// release. Never fails; parts that cannot be read are left out ("Linux" when os-release
// has no name).
QString WindowsVersionName();

// The same from given parts: the text of an os-release file, the machine name as uname
// reports it ("x86_64", "i686", ...), the kernel name and its release.
QString SystemNameFrom(const QByteArray& osRelease, const QString& machine,
                       const QString& kernelName, const QString& kernelRelease);
