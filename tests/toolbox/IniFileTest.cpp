// The settings file against real files in a temporary folder: values, the stored text
// formats, in-place updates that keep every other byte, and files that are not what the
// program wrote (other encodings, NUL bytes, huge lines, a folder, a read-only file).
#include "toolbox/IniFile.h"
#include "toolbox/ProgramContext.h"
#include "toolbox/ProgramFolders.h"
#include "toolbox/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("pivella.Ini"));
        ini_ = SettingsFile(path_);
    }
    QTemporaryDir dir_;
    QString path_;
    SettingsFile ini_;
};

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsNotCreated) {
    EXPECT_EQ(ini_.ReadString("Calc", "Mode", "def"), "def");
    EXPECT_EQ(ini_.ReadInteger("Calc", "Fix", 4), 4);
    EXPECT_TRUE(ini_.ReadBool("Calc", "TopMost", true));
    EXPECT_FALSE(QFileInfo::exists(path_));
}

TEST_F(IniFileTest, FirstWriteCreatesOneSectionWithOneKey) {
    ASSERT_TRUE(ini_.WriteInteger("Calc", "Fix", 4));
    EXPECT_EQ(ReadBytes(path_), "[Calc]\nFix=4\n");
}

TEST_F(IniFileTest, ValuesRoundTripAndNamesIgnoreCase) {
    ASSERT_TRUE(ini_.WriteString("Application", "SkinFile", "/skins/Guirelax é.skn"));
    ASSERT_TRUE(ini_.WriteInteger("Calc", "Fix", -2147483647 - 1));
    ASSERT_TRUE(ini_.WriteBool("Calc", "TopMost", false));
    ASSERT_TRUE(ini_.WriteBool("Calc", "ShowHint", true));
    EXPECT_EQ(ini_.ReadString("application", "SKINFILE", ""), "/skins/Guirelax é.skn");
    EXPECT_EQ(ini_.ReadInteger("CALC", "fix", 0), -2147483647 - 1);
    EXPECT_FALSE(ini_.ReadBool("calc", "topmost", true)); // "0" stored, not the default
    EXPECT_TRUE(ini_.ReadBool("Calc", "ShowHint", false));
    // Writing with other case updates the same key instead of adding one.
    ASSERT_TRUE(ini_.WriteInteger("cAlC", "FIX", 7));
    EXPECT_EQ(ReadBytes(path_), "[Application]\nSkinFile=/skins/Guirelax é.skn\n\n"
                                "[Calc]\nFix=7\nTopMost=0\nShowHint=1\n");
}

TEST_F(IniFileTest, StoredTextsReadAsIntegersBooleansAndStrings) {
    struct Case {
        const char* stored;
        qint32 asInteger; // read with default 7
        bool asBool;      // read with default true
    };
    const Case cases[] = {
        {"16", 16, true},
        {"0x10", 16, true},
        {"0X1f", 31, true},
        {"$1F", 31, true},
        {"-$1F", -31, true},
        {"0xFFFFFFFF", -1, true},
        {"0x100000000", 7, true},
        {"0x", 7, true},
        {"0xZZ", 7, true},
        {"$", 7, true},
        {"-12", -12, true},
        {"+12", 12, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 7, true},
        {"-2147483649", 7, true},
        {"99999999999999999999", 7, true},
        {"12abc", 7, true},
        {"1.5", 7, true},
        {"abc", 7, true},
        {"yes", 7, true},
        {"", 7, true},
        {"0", 0, false},
        {"2", 2, true},
        {"   5   ", 5, true}, // blanks around a value are not part of it
    };
    for (const Case& c : cases) {
        WriteBytes(path_, QByteArray("[S]\nK=") + c.stored + "\n");
        EXPECT_EQ(ini_.ReadInteger("S", "K", 7), c.asInteger) << c.stored;
        EXPECT_EQ(ini_.ReadBool("S", "K", true), c.asBool) << c.stored;
    }
    WriteBytes(path_, "[S]\nK=0\n");
    EXPECT_FALSE(ini_.ReadBool("S", "K", true));
    WriteBytes(path_, "[S]\nK=yes\n");
    EXPECT_FALSE(ini_.ReadBool("S", "K", false));
}

// As the profile functions read them: one pair of double quotes around a value is dropped;
// writes store the text as given.
TEST_F(IniFileTest, OnePairOfDoubleQuotesAroundAValueIsNotPartOfIt) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"\"/path/Minuit.skn\"", "/path/Minuit.skn"},
        {"  \"/path/Minuit.skn\"  ", "/path/Minuit.skn"},
        {"\" spaced \"", " spaced "},
        {"\"\"", ""},
        {"\"\"\"\"", "\"\""},
        {"\"a\" \"b\"", "a\" \"b"},
        {"\"", "\""},
        {"\"open", "\"open"},
        {"close\"", "close\""},
        {"'single'", "'single'"},
        {"a \"b\" c", "a \"b\" c"},
    };
    for (const auto& c : cases) {
        WriteBytes(path_, QByteArray("[Application]\nSkinFile=") + c.stored + "\n");
        EXPECT_EQ(ini_.ReadString("Application", "SkinFile", "def"), QString::fromUtf8(c.read))
            << c.stored;
    }
    WriteBytes(path_, "[Calc]\nFix=\"12\"\nTopMost=\"0\"\n");
    EXPECT_EQ(ini_.ReadInteger("Calc", "Fix", 4), 12);
    EXPECT_FALSE(ini_.ReadBool("Calc", "TopMost", true));
    ASSERT_TRUE(ini_.WriteString("Calc", "Mode", "\"q\""));
    EXPECT_EQ(ReadBytes(path_), "[Calc]\nFix=\"12\"\nTopMost=\"0\"\nMode=\"q\"\n");
}

TEST_F(IniFileTest, EmptyValueReadsEmptyNotDefault) {
    WriteBytes(path_, "[S]\nEmpty=\nBlank=   \nNoEquals\n");
    EXPECT_EQ(ini_.ReadString("S", "Empty", "def"), "");
    EXPECT_EQ(ini_.ReadString("S", "Blank", "def"), "");
    EXPECT_EQ(ini_.ReadString("S", "NoEquals", "def"), "def");
    EXPECT_EQ(ini_.ReadInteger("S", "Empty", 3), 3);
}

TEST_F(IniFileTest, LongValuesAreCutAt2047Characters) {
    const QString ascii(3000, u'a');
    ASSERT_TRUE(ini_.WriteString("S", "K", ascii));
    EXPECT_EQ(ini_.ReadString("S", "K", ""), ascii.first(2047));
    // A character outside the basic plane is never cut in half.
    const QString astral = QString(2046, u'b') + QString::fromUtf8("\xF0\x9F\x98\x80") + "c";
    ASSERT_TRUE(ini_.WriteString("S", "K", astral));
    EXPECT_EQ(ini_.ReadString("S", "K", ""), QString(2046, u'b'));
    const QString accents(2100, u'é');
    ASSERT_TRUE(ini_.WriteString("S", "K", accents));
    EXPECT_EQ(ini_.ReadString("S", "K", ""), accents.first(2047));
}

TEST_F(IniFileTest, UpdatesKeepEveryOtherByte) {
    // CR/LF line ends, a byte-order mark, a comment, Latin-1 bytes, a DEL, blanks around
    // names, duplicate keys and no final line end.
    const QByteArray before = "\xEF\xBB\xBF; r\xE9glages\r\n"
                              "[Calc]\r\n"
                              "  TopMost = 1  \r\n"
                              "Nom=Andr\xE9\x7Fx\r\n"
                              "Fix=2\r\n"
                              "fix=9\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "A=1"_qba;
    WriteBytes(path_, before);
    EXPECT_EQ(ini_.ReadInteger("calc", "fix", 0), 2); // the first occurrence
    EXPECT_EQ(ini_.ReadString("Calc", "Nom", ""), QString::fromLatin1("Andr\xE9\x7Fx", 7));

    ASSERT_TRUE(ini_.WriteBool("CALC", "topmost", false));
    QByteArray expected = before;
    expected.replace("  TopMost = 1  \r\n", "  TopMost=0\r\n");
    EXPECT_EQ(ReadBytes(path_), expected);

    ASSERT_TRUE(ini_.WriteString("Calc", "Mode", "RPN"));
    expected.replace("fix=9\r\n", "fix=9\r\nMode=RPN\r\n");
    EXPECT_EQ(ReadBytes(path_), expected);

    ASSERT_TRUE(ini_.WriteString("Other", "B", "2")); // section's last line had no line end
    expected.append("\r\nB=2\r\n");
    EXPECT_EQ(ReadBytes(path_), expected);

    ASSERT_TRUE(ini_.WriteString("New", "C", "3"));
    expected.append("\r\n[New]\r\nC=3\r\n");
    EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(IniFileTest, NamesOrValuesThatWouldBreakTheFileAreRefused) {
    WriteBytes(path_, "[S]\nK=1\n");
    EXPECT_FALSE(ini_.WriteString("S", "K", "a\n[Evil]\nX=1"));
    EXPECT_FALSE(ini_.WriteString("S", "K", "a\rb"));
    EXPECT_FALSE(ini_.WriteString("S", "K=", "1"));
    EXPECT_FALSE(ini_.WriteString("S]", "K", "1"));
    EXPECT_FALSE(ini_.WriteString("", "K", "1"));
    EXPECT_FALSE(ini_.WriteString("S", "   ", "1"));
    EXPECT_EQ(ReadBytes(path_), "[S]\nK=1\n");
}

TEST_F(IniFileTest, SeveralKeysOfASectionAreWrittenTogetherOrNotAtAll) {
    WriteBytes(path_, "; note\r\n[Calc]\r\n  Flags = 9 \r\nFix=2\r\n\r\n[Other]\r\nA=1\r\n");
    ASSERT_TRUE(
        ini_.WriteStrings("calc", {{"FLAGS", "0"}, {"NormPos", "1,2,3,4"}, {" Visible ", "1"}}));
    EXPECT_EQ(ReadBytes(path_), "; note\r\n[Calc]\r\n  Flags=0\r\nFix=2\r\nNormPos=1,2,3,4\r\n"
                                "Visible=1\r\n\r\n[Other]\r\nA=1\r\n");
    ASSERT_TRUE(ini_.WriteStrings("New", {{"K", "1"}, {"k", "2"}})); // the last value wins
    EXPECT_EQ(ini_.ReadInteger("New", "K", 0), 2);

    // One refused name or value, or a file that cannot be written, and nothing is stored.
    const QByteArray before = ReadBytes(path_);
    const IniKeyValues refused[] = {
        {{"Fix", "5"}, {"K=", "1"}},
        {{"Fix", "5"}, {"Mode", "a\nb"}},
        {{"Fix", "5"}, {"  ", "1"}},
        {},
    };
    for (const IniKeyValues& values : refused)
        EXPECT_FALSE(ini_.WriteStrings("Calc", values)) << values.size();
    EXPECT_FALSE(ini_.WriteStrings("S]", {{"Fix", "5"}}));
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner));
    EXPECT_FALSE(ini_.WriteStrings("Calc", {{"Fix", "5"}, {"Mode", "RPN"}}));
    EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(IniFileTest, HostileFilesGiveDefaultsAndKeepTheirLines) {
    // Random bytes that are no control characters, nor a byte-order mark at the start.
    QRandomGenerator random(20240613);
    QByteArray randomBytes(64 * 1024, Qt::Uninitialized);
    for (char& c : randomBytes)
        c = char(random.bounded(0x20, 256));
    randomBytes[0] = 'x';
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"random text bytes", randomBytes},
        {"invalid UTF-8", "[\xC3\x28]\n\xFE=\x80\x81\n\xE2\x82"},
        {"megabyte line", QByteArray(3 * 1024 * 1024, '=')},
        {"50 MB line", "[Calc]\nBig=" + QByteArray(50 * 1024 * 1024, 'x')},
    };
    for (const auto& file : files) {
        WriteBytes(path_, file.bytes);
        EXPECT_EQ(ini_.ReadString("Pivella", "Key", "def"), "def") << file.name;
        EXPECT_EQ(ini_.ReadInteger("Pivella", "Key", 5), 5) << file.name;
        ASSERT_TRUE(ini_.WriteInteger("Pivella", "Key", 42)) << file.name;
        EXPECT_EQ(ini_.ReadInteger("Pivella", "Key", 5), 42) << file.name;
        const QByteArray after = ReadBytes(path_);
        EXPECT_TRUE(after.startsWith(file.bytes)) << file.name;
        EXPECT_TRUE(after.endsWith("[Pivella]\nKey=42\n")) << file.name;
    }
    EXPECT_EQ(ini_.ReadString("Calc", "Big", "").size(), 2047);
}

// Files saved by other tools in UTF-16 or with CR line ends read as any other; the first
// write rewrites them whole in UTF-8, every line kept.
TEST_F(IniFileTest, Utf16AndCarriageReturnFilesAreReadAndRewrittenInUtf8) {
    const QString lines[] = {
        u"; réglages écrits par un autre outil"_s,
        u"[Calc]"_s,
        u"Fix=3"_s,
        u"Mode=RPN"_s,
        u""_s,
        u"[Application]"_s,
        u"SkinFile=/skins/Été.skn"_s,
    };
    const auto joined = [&](const QString& eol) {
        QString text;
        for (const QString& line : lines)
            text += line + eol;
        return text;
    };
    const auto utf16 = [](const QString& text, bool little) {
        QByteArray bytes = little ? "\xFF\xFE"_qba : "\xFE\xFF"_qba;
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            bytes.append(little ? low : high).append(little ? high : low);
        }
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        QString eolAfter; // line end of the rewritten file
    } files[] = {
        {"UTF-16 little-endian, CR/LF", utf16(joined(u"\r\n"_s), true), u"\r\n"_s},
        {"UTF-16 big-endian, LF", utf16(joined(u"\n"_s), false), u"\n"_s},
        {"UTF-16 little-endian, CR", utf16(joined(u"\r"_s), true), u"\n"_s},
        {"UTF-8, CR", joined(u"\r"_s).toUtf8(), u"\n"_s},
        {"Latin-1, CR", joined(u"\r"_s).toLatin1(), u"\n"_s},
    };
    for (const auto& file : files) {
        WriteBytes(path_, file.bytes);
        EXPECT_EQ(ini_.ReadInteger("Calc", "Fix", 4), 3) << file.name;
        EXPECT_EQ(ini_.ReadString("Calc", "Mode", ""), "RPN") << file.name;
        EXPECT_EQ(ini_.ReadString("Application", "SkinFile", ""), u"/skins/Été.skn"_s) << file.name;

        ASSERT_TRUE(ini_.WriteBool("Calc", "TopMost", false)) << file.name;
        QString expected = joined(file.eolAfter);
        expected.replace(u"Mode=RPN"_s + file.eolAfter,
                         u"Mode=RPN"_s + file.eolAfter + u"TopMost=0"_s + file.eolAfter);
        const QByteArray after = ReadBytes(path_);
        if (QByteArrayView(file.name).startsWith("Latin-1"))
            EXPECT_EQ(after, expected.toLatin1()) << file.name; // other bytes as they were
        else
            EXPECT_EQ(after, expected.toUtf8()) << file.name;
        EXPECT_EQ(ini_.ReadInteger("Calc", "Fix", 4), 3) << file.name;
        EXPECT_FALSE(ini_.ReadBool("Calc", "TopMost", true)) << file.name;
    }
}

// A file that is not a settings text is never read nor written, even when it holds lines
// that look like settings: the program itself, a binary file, a script.
TEST_F(IniFileTest, FilesThatAreNoSettingsTextGiveDefaultsAndAreNeverWritten) {
    QRandomGenerator random(20261213);
    QByteArray randomBytes(4096, Qt::Uninitialized);
    for (char& c : randomBytes)
        c = char(random.bounded(256));
    const QByteArray settings = "[Calc]\nFix=3\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"a program", "\x7F"
                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0"_qba +
                          settings},
        {"NUL bytes", QByteArray(4096, '\0') + settings},
        {"random bytes", randomBytes + "\n" + settings},
        {"control characters", "\x1B[2J\x07" + settings},
        {"a script", "#!/bin/sh\n" + settings},
        {"UTF-16 without its mark", "[\0C\0a\0l\0c\0]\0\n\0F\0i\0x\0=\0\x33\0\n\0"_qba},
        {"UTF-16 holding a NUL", "\xFF\xFE[\0C\0a\0l\0c\0]\0\n\0\0\0\n\0F\0i\0x\0=\0\x33\0"_qba},
    };
    for (const auto& file : files) {
        WriteBytes(path_, file.bytes);
        EXPECT_EQ(ini_.ReadInteger("Calc", "Fix", 4), 4) << file.name;
        EXPECT_FALSE(ini_.WriteInteger("Calc", "Fix", 5)) << file.name;
        EXPECT_FALSE(ini_.WriteStrings("New", {{"K", "1"}})) << file.name;
        EXPECT_EQ(ReadBytes(path_), file.bytes) << file.name;
    }
}

// A program named like its settings file ("pivella.Ini") never has settings written into it.
TEST_F(IniFileTest, RunningProgramIsNeverTheSettingsFile) {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    ASSERT_FALSE(program.isEmpty());
    const QByteArray before = ReadBytes(program);
    ini_ = SettingsFile(program);
    EXPECT_EQ(ini_.ReadInteger("Calc", "Fix", 4), 4);
    EXPECT_FALSE(ini_.WriteInteger("Calc", "Fix", 5));
    EXPECT_EQ(ReadBytes(program), before);
}

// Temporary copies left by writes that were cut short are removed at start, and nothing
// else: only names of their exact form, only regular files of the user, never through a
// link, never a copy that a write is filling right now.
TEST_F(IniFileTest, StaleTemporaryCopiesAreRemovedAndNothingElse) {
    const QDir dir(dir_.path());
    const QString outside = dir_.filePath("outside.txt");
    WriteBytes(outside, "keep");
    WriteBytes(path_, "[S]\nK=1\n");
    const QStringList stale = {".pivella.Ini.1a2b3c.tmp", ".pivella.Ini.z.tmp",
                               ".pivella.Ini.3w5e11264sgsg.tmp"};
    for (const QString& name : stale)
        WriteBytes(dir.filePath(name), "[S]\nK=");
    const QStringList kept = {".pivella.Ini.ABC.tmp", ".pivella.Ini..tmp",
                              ".pivella.Ini.a-b.tmp", ".pivella.Ini.abc.tmp.bak",
                              "pivella.Ini.abc.tmp",  ".other.Ini.abc.tmp",
                              ".pivella.Ini.abc.TMP", ".pivella.Ini.3w5e11264sgsgx.tmp",
                              ".pivella.ini.abc.tmp"};
    for (const QString& name : kept)
        WriteBytes(dir.filePath(name), "x");
    ASSERT_TRUE(QFile::link(outside, dir.filePath(".pivella.Ini.link.tmp")));
    ASSERT_TRUE(dir.mkdir(".pivella.Ini.folder.tmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(".pivella.Ini.fifo.tmp")).constData(), 0600),
              0);
    // A write in progress holds its copy locked.
    const QString busy = dir.filePath(".pivella.Ini.busy.tmp");
    WriteBytes(busy, "[S]");
    const int busyFd = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    // Someone else's file, where the test may make one.
    const QString foreign = dir.filePath(".pivella.Ini.foreign.tmp");
    bool foreignMade = false;
    if (::geteuid() == 0) {
        WriteBytes(foreign, "x");
        foreignMade = ::chown(QFile::encodeName(foreign).constData(), 4242, 4242) == 0;
        if (!foreignMade) QFile::remove(foreign);
    }

    EXPECT_EQ(ini_.RemoveStaleCopies(), 3);
    ::close(busyFd);
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(".pivella.Ini.link.tmp")).isSymLink());
    EXPECT_EQ(ReadBytes(outside), "keep");
    EXPECT_TRUE(QFileInfo(dir.filePath(".pivella.Ini.folder.tmp")).isDir());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(".pivella.Ini.fifo.tmp")));
    EXPECT_TRUE(QFileInfo::exists(busy));
    if (foreignMade) {
        EXPECT_TRUE(QFileInfo::exists(foreign));
    }
    EXPECT_EQ(ReadBytes(path_), "[S]\nK=1\n");
}

TEST_F(IniFileTest, FolderInPlaceOfTheFileGivesDefaultsAndRefusesWrites) {
    ASSERT_TRUE(QDir().mkdir(path_));
    EXPECT_EQ(ini_.ReadString("S", "K", "def"), "def");
    EXPECT_FALSE(ini_.WriteString("S", "K", "v"));
    EXPECT_TRUE(QFileInfo(path_).isDir());
}

TEST_F(IniFileTest, ReadOnlyFileIsReadButNeverWritten) {
    WriteBytes(path_, "[S]\nK=1\n");
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(ini_.ReadInteger("S", "K", 0), 1);
    EXPECT_FALSE(ini_.WriteInteger("S", "K", 2));
    EXPECT_EQ(ReadBytes(path_), "[S]\nK=1\n");
}

TEST_F(IniFileTest, ValueWrittenUnchangedLeavesTheFileInPlace) {
    WriteBytes(path_, "[S]\nK=1\nT=a\n");
    const auto inode = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(path_).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto before = inode();
    EXPECT_TRUE(ini_.WriteInteger("S", "K", 1));
    EXPECT_EQ(inode(), before);
    EXPECT_TRUE(ini_.WriteString("S", "T", "a"));
    EXPECT_EQ(inode(), before);
    EXPECT_TRUE(ini_.WriteInteger("S", "K", 2));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(ReadBytes(path_), "[S]\nK=2\nT=a\n");
}

TEST_F(IniFileTest, WriteKeepsPermissionsAndLeavesNoSiblingFiles) {
    WriteBytes(path_, "[S]\nK=1\n");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path_, mode));
    ASSERT_TRUE(ini_.WriteInteger("S", "K", 2));
    EXPECT_EQ(QFileInfo(path_).permissions() & 0xF0FF, mode);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pivella.Ini"});
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
    ini_ = SettingsFile(dir_.filePath("missing/pivella.Ini"));
    EXPECT_FALSE(ini_.WriteString("S", "K", "v"));
    EXPECT_EQ(ini_.ReadString("S", "K", "def"), "def");
}

// The path is used as given, blanks included; a blank one names the program's own settings file
// again (beside this test's executable, named after it: nothing is written there); no path at
// all names no file: reads give their defaults and writes store nothing.
TEST(SettingsFilePath, KeptAsGivenAndABlankOneNamesTheProgramsOwn) {
    EXPECT_EQ(SettingsFile(" /x/y.Ini ").Path(), " /x/y.Ini ");
    const QString own = QFileInfo(RunningExecutablePath()).absolutePath() + "/test_ini_file.Ini";
    EXPECT_EQ(RunningProgramSettingsFile(), own);
    for (const char* blank : {"", "   ", "\t \n"})
        EXPECT_EQ(SettingsFile(QString::fromLatin1(blank)).Path(), own) << '"' << blank << '"';
    const SettingsFile none;
    EXPECT_TRUE(none.Path().isEmpty());
    EXPECT_EQ(none.ReadString("S", "K", "def"), "def");
    EXPECT_FALSE(none.WriteString("S", "K", "v"));
    EXPECT_EQ(none.RemoveStaleCopies(), 0);
    EXPECT_TRUE(ProgramContext(ProgramFolders{}).settings.Path().isEmpty());
}

// Several programs changing one settings file at the same moment (copies of the program on
// several displays): each write starts from what the others stored, so no value is lost. Each
// process sets its own key again and again; at the end every key holds its last value.
TEST_F(IniFileTest, WritesOfSeveralProgramsAtOnceLoseNoValue) {
    constexpr int Writers = 4;
    constexpr int Rounds = 40;
    ASSERT_TRUE(ini_.WriteString("Calc", "TopMost", "0"));
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int round = 1; round <= Rounds; ++round)
                ok = ini_.WriteInteger("Calc", QStringLiteral("Writer%1").arg(w), round) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < Writers; ++w)
        EXPECT_EQ(ini_.ReadInteger("Calc", QStringLiteral("Writer%1").arg(w), -1), Rounds) << w;
    EXPECT_EQ(ini_.ReadString("Calc", "TopMost", "lost"), "0");
}

// A write waits for another program's write in progress, but not for ever: a holder that
// never lets go (stopped in the middle of its write) delays it by two seconds at most.
TEST_F(IniFileTest, AWriteHeldUpByAStoppedWriterStillTakesPlace) {
    ASSERT_TRUE(ini_.WriteString("Calc", "Fix", "4"));
    const ReplaceLock stopped(path_, 0);
    ASSERT_TRUE(stopped.Held());
    EXPECT_TRUE(ini_.WriteString("Calc", "Fix", "6"));
    EXPECT_EQ(ini_.ReadString("Calc", "Fix", ""), "6");
}

} // namespace
