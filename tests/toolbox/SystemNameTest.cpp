// The system name shown in the about box.
#include "toolbox/SystemName.h"

#include <gtest/gtest.h>

namespace {

// Each row feeds SystemNameFrom fixed os-release bytes and a machine name, with kernel name
// "Linux" and release "6.1.0-28-amd64", so the result never depends on the host. The Debian rows
// show the rule: the PRETTY_NAME value comes first, then the bitness derived from the machine
// ("x86_64" gives 64-bit, "i686" gives 32-bit), then the kernel in brackets.
TEST(SystemName, BuiltFromOsReleaseMachineAndKernel) {
    const QByteArray debian = "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                              "(bookworm)\"\nID=debian\n";
    // The rows with quoting show that single quotes work, that surrounding blanks and a trailing
    // "\r" are trimmed, and that backslash escapes are undone. An empty machine name drops the
    // bitness part ("Bare (Linux …)"). Bytes with no PRETTY_NAME, including invalid UTF-8 or
    // nothing at all, fall back to "Linux".
    struct Case {
        QByteArray osRelease;
        QString machine, expected;
    } cases[] = {
        {debian, QStringLiteral("x86_64"),
         QStringLiteral("Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0-28-amd64)")},
        {debian, QStringLiteral("i686"),
         QStringLiteral("Debian GNU/Linux 12 (bookworm), 32-bit (Linux 6.1.0-28-amd64)")},
        {"PRETTY_NAME='Single quoted'\n", QStringLiteral("aarch64"),
         QStringLiteral("Single quoted, 64-bit (Linux 6.1.0-28-amd64)")},
        {"  PRETTY_NAME=\"Esc \\\"aped\\\" \\$x\"  \r\n", QStringLiteral("x86_64"),
         QStringLiteral("Esc \"aped\" $x, 64-bit (Linux 6.1.0-28-amd64)")},
        {"PRETTY_NAME=Bare\n", QString(), QStringLiteral("Bare (Linux 6.1.0-28-amd64)")},
        {"ID=x\n\xff\xfe garbage", QStringLiteral("x86_64"),
         QStringLiteral("Linux, 64-bit (Linux 6.1.0-28-amd64)")},
        {{}, QStringLiteral("x86_64"), QStringLiteral("Linux, 64-bit (Linux 6.1.0-28-amd64)")},
    };
    for (const Case& c : cases) {
        // The os-release bytes are printed with any failure, which is how rows that share a
        // machine name are told apart.
        SCOPED_TRACE(c.osRelease.toStdString());
        EXPECT_EQ(SystemNameFrom(c.osRelease, c.machine, QStringLiteral("Linux"),
                                 QStringLiteral("6.1.0-28-amd64")),
                  c.expected);
    }
}

// WindowsVersionName reads the machine the test runs on, so only the shape is checked: a non-empty
// name that contains the kernel part.
TEST(SystemName, RunningSystemHasANameAndAKernel) {
    const QString name = WindowsVersionName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.contains(QStringLiteral("(Linux "))) << name.toStdString();
}

} // namespace
