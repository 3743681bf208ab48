// The calculator's settings keys: every key once, every default within its range, and what a reader
// gets from each ranged key whatever the file holds.
#include "shell/SettingsKeys.h"
#include "shell/WindowSettings.h"

#include "toolbox/IniFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder, and settings_ is tied to a pivella.Ini file inside it
// that Store rewrites whole.
class SettingsKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("pivella.Ini"));
        settings_ = SettingsFile(path_);
    }
    void Store(const QByteArray& bytes) {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A failed ASSERT here leaves only this helper, not the test, so the read that follows
        // would still run against whatever the file holds.
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray Stored() const {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QTemporaryDir dir_;
    QString path_;
    SettingsFile settings_;
};

TEST(SettingsKeys, EveryKeyIsListedOnce) {
    QSet<QString> seen;
    for (const IniKey& key : Settings::AllKeys) {
        // Section and key are lowercased before they are compared, so two entries that differ only
        // in case count as the same key.
        const QString name = QString::fromLatin1(key.Section).toLower() + "/" +
                             QString::fromLatin1(key.Key).toLower();
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }
    // The count of distinct keys must be raised here whenever a key is added to AllKeys.
    EXPECT_EQ(seen.size(), 18);
}

TEST(SettingsKeys, EveryRangedDefaultLiesInItsRange) {
    for (const NumberSetting* setting : Settings::RangedNumbers) {
        // Where.Key goes into the failure message, so a failing entry can be identified by its
        // key.
        EXPECT_LE(setting->Min, setting->Max) << setting->Where.Key;
        EXPECT_GE(setting->Default, setting->Min) << setting->Where.Key;
        EXPECT_LE(setting->Default, setting->Max) << setting->Where.Key;
    }
}

TEST(SettingsKeys, FixIsTheEnginesSetting) {
    EXPECT_EQ(Settings::Fix.Default, 4);
    EXPECT_EQ(Settings::Fix.Min, 0);
    EXPECT_EQ(Settings::Fix.Max, 10);
}

// What the file holds for a ranged key, and what a reader gets: the value within the range, the
// nearest bound beyond it, the default for anything that is not a 32-bit integer.
TEST_F(SettingsKeysTest, RangedKeysReadWithinTheirRange) {
    // Worked cases for Fix (range 0 to 10, default 4): "11" gives Max 10 and "-1" gives Min 0.
    // "0x0A" is accepted and gives 10. "99999999999" does not fit 32 bits, so it gives the default
    // 4. The same goes for "abc", "", and "3.5".
    const struct {
        const NumberSetting* setting;
        const char* stored; // nullptr: no such key
        int expected;
    } cases[] = {
        {&Settings::Fix, nullptr, 4},
        {&Settings::Fix, "7", 7},
        {&Settings::Fix, "0", 0},
        {&Settings::Fix, "10", 10},
        {&Settings::Fix, "11", 10},
        {&Settings::Fix, "-1", 0},
        {&Settings::Fix, "2147483647", 10},
        {&Settings::Fix, "-2147483648", 0},
        {&Settings::Fix, "0x0A", 10},
        {&Settings::Fix, "$FFFFFFFF", 0},
        {&Settings::Fix, "99999999999", 4},
        {&Settings::Fix, "abc", 4},
        {&Settings::Fix, "", 4},
        {&Settings::Fix, "3.5", 4},
        {&Settings::ShowCmd, nullptr, 1},
        {&Settings::ShowCmd, "2", 2},
        {&Settings::ShowCmd, "3", 2},
        {&Settings::ShowCmd, "0", 1},
        {&Settings::ShowCmd, "x", 1},
    };
    // The same settings_ object is read after every rewrite, so each read is expected to see the
    // file as it was last stored.
    for (const auto& c : cases) {
        const QByteArray section = c.setting->Where.Section;
        const QByteArray key = c.setting->Where.Key;
        // For an absent key, only the section header is written, so the section exists but the key
        // does not.
        Store(c.stored == nullptr ? "[" + section + "]\n"
                                  : "[" + section + "]\n" + key + "=" + c.stored + "\n");
        EXPECT_EQ(ReadSetting(settings_, *c.setting), c.expected)
            << key.constData() << "=" << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(SettingsKeysTest, FlagsAndTextsReadTheirDefaultsWhenAbsent) {
    Store("[Calc]\n[Application]\n");
    EXPECT_FALSE(ReadSetting(settings_, Settings::TopMost));
    EXPECT_TRUE(ReadSetting(settings_, Settings::ShowHint));
    EXPECT_TRUE(ReadSetting(settings_, Settings::Mode));
    EXPECT_EQ(ReadSetting(settings_, Settings::SkinFile), QStringLiteral("Guirelax.skn"));
    // When the key is absent, a default passed by the caller replaces the key's own default.
    EXPECT_EQ(ReadSetting(settings_, Settings::SkinFile, QStringLiteral("/skins/A.skn")),
              QStringLiteral("/skins/A.skn"));
    // SkinFile is now present but empty, and the empty text wins over the caller's default.
    // Mode=-3 counts as on. TopMost=x is not an integer, so it reads as its default, off.
    Store("[Application]\nSkinFile=\n[Calc]\nMode=-3\nTopMost=x\n");
    EXPECT_EQ(ReadSetting(settings_, Settings::SkinFile, QStringLiteral("/skins/A.skn")),
              QString());
    EXPECT_TRUE(ReadSetting(settings_, Settings::Mode)); // any integer but 0 is on
    EXPECT_FALSE(ReadSetting(settings_, Settings::TopMost));
}

TEST_F(SettingsKeysTest, WritesStoreTheTextsTheProgramHasAlwaysWritten) {
    ASSERT_TRUE(WriteSetting(settings_, Settings::Fix, 2));
    ASSERT_TRUE(WriteSetting(settings_, Settings::Mode, false));
    ASSERT_TRUE(WriteSetting(settings_, Settings::TopMost, true));
    ASSERT_TRUE(WriteSetting(settings_, Settings::ShowHint, false));
    ASSERT_TRUE(
        WriteSetting(settings_, Settings::SkinFile, QStringLiteral("/skins/Guirelax é.skn")));
    // Booleans are written as 1 and 0. Keys keep the order they were written in, and sections keep
    // the order of their first write, with a blank line between sections.
    EXPECT_EQ(Stored(), QByteArray("[Calc]\nFix=2\nMode=0\nTopMost=1\nShowHint=0\n"
                                   "\n[Application]\nSkinFile=/skins/Guirelax é.skn\n"));
}

// The window's options read at once: each as its key reads it, and each change written at once
// with the texts the keys write.
TEST_F(SettingsKeysTest, TheWindowsOptionsAreReadOnceAndWrittenAsTheyChange) {
    // Fix=12 is read as the bound 10, and ShowHint=x as its default, on. Mode=0 maps to Rpn.
    // Width=50 is stored without the other Tape keys, yet the default size of 120 by 360 is still
    // read.
    Store("[Calc]\nFix=12\nMode=0\nTopMost=1\nShowHint=x\n[Tape]\nOpen=1\nWidth=50\n");
    WindowSettings settings = WindowSettings::Read(settings_);
    EXPECT_EQ(settings.Fix(), 10);
    EXPECT_EQ(settings.Mode(), pivella::Mode::Rpn);
    EXPECT_TRUE(settings.TopMost());
    EXPECT_TRUE(settings.HintsShown());
    EXPECT_TRUE(settings.TapeOpen());
    EXPECT_FALSE(settings.TapeKept());
    EXPECT_EQ(settings.TapePosition(), QPoint(-1, -1));
    EXPECT_EQ(settings.TapeSize(), QSize(120, 360));

    // Emptying the file does not change the values already held by settings. Only a fresh Read
    // sees the default Fix.
    Store("");
    EXPECT_EQ(WindowSettings::Read(settings_).Fix(), 4);
    settings.SetFix(2);
    settings.SetMode(pivella::Mode::Classic);
    settings.SetTopMost(false);
    settings.SetHintsShown(false);
    settings.SetTapePlace({10, 20}, {300, 200});
    EXPECT_EQ(settings.Fix(), 2);
    // Only the keys changed through the setters appear, which shows that each setter writes its
    // key at once. SetTapePlace writes Left, Top, Width and Height under [Tape].
    EXPECT_EQ(Stored(), QByteArray("[Calc]\nFix=2\nMode=1\nTopMost=0\nShowHint=0\n"
                                   "\n[Tape]\nLeft=10\nTop=20\nWidth=300\nHeight=200\n"));

    // Without a settings file the defaults hold and nothing is written.
    WindowSettings defaults;
    // A default-constructed WindowSettings has no file, so setters change only the values it holds
    // in memory.
    defaults.SetTopMost(true);
    EXPECT_TRUE(defaults.TopMost());
    EXPECT_EQ(defaults.Fix(), 4);
    EXPECT_EQ(defaults.Mode(), pivella::Mode::Classic);
}

} // namespace
