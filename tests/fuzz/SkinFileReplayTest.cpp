// The skin reader's fuzz function replayed over the stored corpus and over hostile inputs made
// here, and the reader's answers for the hostile files that matter.
#include "ui/skins/SkinFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/toolbox/HostileFiles.h"

#include <random>

// The fuzz target is linked into this test binary; its return value is ignored, because a broken
// promise shows up as the process aborting rather than as a failed expectation.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// QByteArray sizes are never negative, so the cast to std::size_t keeps the value; the bytes are
// passed in place through constData().
void Replay(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
}

// The smallest text the reader accepts: a [Skin] section, format 1 and a Window colour. The cases
// below append one faulty line to it, so that line alone decides the refusal.
QByteArray Valid() {
    return "[Skin]\nFormat = 1\nWindow = #102030\n";
}

} // namespace

// Each file in both folders is fed whole to the fuzz function. Nothing here expects a file to be
// accepted or refused, only that the function returns without aborting.
TEST(SkinFileReplay, StoredCorpusAndShippedSkinsKeepTheReadersPromises) {
    int files = 0;
    for (const char* folder : {PIVELLA_SKIN_CORPUS, PIVELLA_SHIPPED_SKINS}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            // ASSERT stops the whole test at the first file that can't be opened, rather than
            // silently skipping it.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            Replay(file.readAll());
            ++files;
        }
    }
    // Fails the test when a folder path is wrong or empty, since the loop would otherwise pass
    // with nothing replayed.
    EXPECT_GE(files, 10);
}

// The stored skins named "hostile_*" carry a style sheet that names a file, sets a widget's
// property or takes memory, in one disguise or another: each is refused as a whole file.
TEST(SkinFileReplay, StoredHostileSkinsAreRefusedAndTheOthersRead) {
    const QDir dir(QString::fromUtf8(PIVELLA_SKIN_CORPUS));
    int hostile = 0;
    // Only names matching these two patterns are read, and the prefix alone decides the expected
    // answer: "hostile_" must be refused and "look_" must be read.
    for (const QString& name : dir.entryList({"hostile_*.skn", "look_*.skn"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const SkinReadResult read = ParseSkinText(file.readAll());
        const bool isHostile = name.startsWith("hostile_");
        EXPECT_EQ(read.Ok, !isHostile) << name.toStdString() << ": " << read.Error.toStdString();
        hostile += isHostile ? 1 : 0;
    }
    // At least 15 hostile files must be found, so a renamed or emptied corpus fails rather than
    // passing on nothing.
    EXPECT_GE(hostile, 15);
}

TEST(SkinFileReplay, RandomAndMutatedInputsKeepTheReadersPromises) {
    // With a fixed seed every run replays the same 6000 inputs, so a failure can be reproduced.
    std::mt19937 random(20240611);
    // The seed already holds a style sheet, so mutations can reach the style-sheet check and not
    // only the header checks.
    const QByteArray seed = Valid() + "[StyleSheet]\nQLabel { color: red; }\n[EndStyleSheet]\n";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = seed;
        const int edits = 1 + int(random() % 8);
        // The loop stops once the edits have emptied the bytes, because random() % 0 below would
        // divide by zero.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = int(random() % unsigned(bytes.size()));
            switch (random() % 3) {
            case 0:
                bytes[at] = char(random() % 256);
                break;
            case 1:
                // Removes 1 to 5 bytes. QByteArray::remove stops at the end, so with at = size - 2
                // only 2 bytes go.
                bytes.remove(at, 1 + int(random() % 5));
                break;
            default:
                // Inserts up to 9 bytes copied from a random place in the seed. These can
                // duplicate a key or a section marker, which byte noise rarely forms. mid() clamps
                // near the end, so fewer bytes may be inserted.
                bytes.insert(at, seed.mid(int(random() % unsigned(seed.size())), 9));
                break;
            }
        }
        Replay(bytes);
        // Pure noise of 0 to 511 bytes, which includes the empty input.
        QByteArray noise(int(random() % 512), '\0');
        for (char& b : noise)
            b = char(random() % 256);
        Replay(noise);
    }
}

TEST(SkinFileReader, ReadsTheBuiltInSkinAndAMinimalOneWithDerivedColours) {
    EXPECT_TRUE(ParseSkinText(BuiltInSkinText()).Ok);
    const SkinReadResult minimal = ParseSkinText(Valid());
    ASSERT_TRUE(minimal.Ok) << minimal.Error.toStdString();
    // "#102030" is read as red 0x10, green 0x20, blue 0x30.
    EXPECT_EQ(minimal.Skin.Colors.Window, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(minimal.Skin.Colors.WindowText, QColor(Qt::white)); // readable on a dark window
    // The minimal skin gives no Corners line, so this is the value the reader uses when none is
    // given.
    EXPECT_EQ(minimal.Skin.Corners, 3);
}

// One text combines a UTF-8 byte order mark, both ';' and '#' comment lines, CRLF line ends, a
// non-ASCII name, a decimal colour with uneven spaces and a mixed-case hex colour.
TEST(SkinFileReader, AcceptsBothColourFormsCommentsCrLfAndAByteOrderMark) {
    const SkinReadResult read =
        ParseSkinText("\xEF\xBB\xBF; comment\r\n# another\r\n[Skin]\r\nFormat = 1\r\nName = Été\r\n"
                      "Window = 255, 0 ,12\r\nButton=#a0B0c0\r\nCorners = 12\r\n[StyleSheet]\r\n"
                      "QLabel { color: #123456; }\r\n[EndStyleSheet]\r\n");
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    EXPECT_EQ(read.Skin.Name, QString::fromUtf8("Été"));
    EXPECT_EQ(read.Skin.Colors.Window, QColor(255, 0, 12));
    EXPECT_EQ(read.Skin.Colors.Button, QColor(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(read.Skin.Corners, 12);
    // The style sheet comes back with its CR removed, each line ending in a single "\n".
    EXPECT_EQ(read.Skin.StyleSheet, QString("QLabel { color: #123456; }\n"));
}

// One refused case: why labels the failure message and, turned into an identifier, also names the
// test.
struct Refused {
    const char* why;
    QByteArray bytes;
};

class SkinFileRefuses : public testing::TestWithParam<Refused> {};

// A refusal must also give a reason, so Ok false with an empty Error still fails.
TEST_P(SkinFileRefuses, TheWholeFile) {
    const SkinReadResult read = ParseSkinText(GetParam().bytes);
    EXPECT_FALSE(read.Ok) << GetParam().why;
    EXPECT_FALSE(read.Error.isEmpty());
}

// The header without a Window line, for the cases whose fault is in the Window line itself.
const QByteArray Head = "[Skin]\nFormat = 1\n";

// Explicit lengths keep embedded NULs: 13 bytes for the random bytes and 36 for the NUL case.
// "over 1 MB" appends MaxSkinFileBytes bytes to Valid(), so the total passes the limit whatever
// its value. Each style-sheet line is 23 characters, so MaxSkinStyleSheetChars / 23 + 1 copies
// always exceed the limit, and 12000 copies make 276000 characters.
INSTANTIATE_TEST_SUITE_P(
    HostileAndFaulty, SkinFileRefuses,
    testing::Values(
        Refused{"empty", ""}, Refused{"blanks only", " \n\n\t\n"},
        Refused{"random bytes", QByteArray("\x8f\x01\xff\xfe\x00\x13garbage", 13)},
        Refused{"over 1 MB", Valid() + "; " + QByteArray(MaxSkinFileBytes, 'x') + "\n"},
        Refused{"NUL byte", QByteArray("[Skin]\nFormat = 1\0\nWindow = #102030\n", 36)},
        Refused{"not UTF-8", Head + "Name = \xE9t\xE9\nWindow = #102030\n"},
        Refused{"no [Skin]", "Format = 1\nWindow = #102030\n"},
        Refused{"no format", "[Skin]\nWindow = #102030\n"},
        Refused{"format 2", "[Skin]\nFormat = 2\nWindow = #102030\n"},
        Refused{"no window", Head + "Button = #102030\n"},
        Refused{"red 256", Head + "Window = 256, 0, 0\n"},
        Refused{"negative", Head + "Window = -1, 0, 0\n"},
        Refused{"two parts", Head + "Window = 1, 2\n"},
        Refused{"short hex", Head + "Window = #12345\n"},
        Refused{"bad hex", Head + "Window = #12345G\n"},
        Refused{"named colour", Head + "Window = red\n"},
        Refused{"unknown key", Valid() + "Wndow = #102030\n"},
        Refused{"repeated key", Valid() + "Window = #102030\n"},
        Refused{"corners 13", Valid() + "Corners = 13\n"},
        Refused{"long name", Valid() + "Name = " + QByteArray(65, 'n') + "\n"},
        Refused{"long line", Valid() + "; " + QByteArray(MaxSkinLineChars, 'x') + "\n"},
        Refused{"unknown section", Valid() + "[Other]\n"},
        Refused{"second [Skin]", Valid() + "[Skin]\n"},
        Refused{"unterminated style sheet", Valid() + "[StyleSheet]\nQLabel { }\n"},
        Refused{"style sheet naming a file",
                Valid() + "[StyleSheet]\nQLabel { image: URL(/dev/zero); }\n[EndStyleSheet]\n"},
        Refused{"unbalanced braces", Valid() + "[StyleSheet]\nQLabel { \n[EndStyleSheet]\n"},
        Refused{"text after the style sheet",
                Valid() + "[StyleSheet]\n[EndStyleSheet]\nWindow = #000000\n"},
        Refused{"huge style sheet", Valid() + "[StyleSheet]\n" +
                                        QByteArray("QLabel { color: red; }\n").repeated(12000) +
                                        "[EndStyleSheet]\n"},
        Refused{
            "style sheet over its limit",
            Valid() + "[StyleSheet]\n" +
                QByteArray("QLabel { color: red; }\n").repeated(MaxSkinStyleSheetChars / 23 + 1) +
                "[EndStyleSheet]\n"},
        Refused{"style sheet disabling the keys",
                Valid() + "[StyleSheet]\nQWidget { qproperty-enabled: false; }\n[EndStyleSheet]\n"},
        Refused{"style sheet with an escape",
                Valid() +
                    "[StyleSheet]\nQToolButton { image: u\\72l(/path); }\n[EndStyleSheet]\n"}),
    [](const testing::TestParamInfo<Refused>& info) {
        // Each non-alphanumeric character becomes '_', so "over 1 MB" names the test "over_1_MB".
        // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
        std::string name;
        for (const char* c = info.param.why; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(SkinFileReader, RefusesMissingOversizedAndNonRegularFilesWithoutBlocking) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A missing path is refused with exactly this reason.
    EXPECT_EQ(ReadSkinFile(dir.filePath("missing.skn")).Error, QString("no such file"));
    // FIFO, devices, kernel files, folder, socket, dangling link and a 50 MB sparse file.
    const auto files = MakeHostileFiles(dir.path(), 50LL * 1024 * 1024, Valid());
    // At least the seven kinds listed above must be made, so a helper that makes fewer fails here.
    ASSERT_GE(files.size(), 7u);
    for (const HostileFile& file : files) {
        // Each hostile file must be refused with a reason. The read runs inside RunsAndPasses, and
        // file.what labels any failure.
        EXPECT_EQ(RunsAndPasses([&] {
                      const SkinReadResult read = ReadSkinFile(file.path);
                      return !read.Ok && !read.Error.isEmpty();
                  }),
                  "")
            << file.what;
    }
}
