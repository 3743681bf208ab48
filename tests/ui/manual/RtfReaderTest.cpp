// The manual's RTF reader on small documents: the text it produces and the formatting it keeps,
// one row per feature, the bounds on what a hostile file can make the layout do, then the file
// entry point and the shipped manual itself.
#include "ui/manual/RtfReader.h"

#include "tests/support/HostileRtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString TextOf(const QByteArray& rtf, rtf::ReadStatus* status = nullptr) {
    QTextDocument document;
    const rtf::ReadStatus read = ReadRtf(rtf, &document);
    if (status != nullptr) *status = read;
    return document.toRawText();
}

// The character format of the first occurrence of `at` in the document's text.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& at) {
    const int position = document.toRawText().indexOf(at);
    if (position < 0) return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

const QChar Par = QChar::ParagraphSeparator;
const QChar Line = QChar::LineSeparator;

} // namespace

TEST(RtfReader, ProducesTheTextOfEachFeature) {
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"plain text", "{\\rtf1\\ansi Hello}", "Hello"},
        {"paragraphs", "{\\rtf1 one\\par two\\par three}",
         QString("one") + Par + "two" + Par + "three"},
        {"line break and tab", "{\\rtf1 a\\line b\\tab c}", QString("a") + Line + "b\tc"},
        {"cp1252 bytes", "{\\rtf1 caf\\'e9 \\'80 \\'93x\\'94 \\'9c}",
         QString::fromUtf8("café € “x” œ")},
        {"raw 8-bit bytes read as cp1252", "{\\rtf1 \xe9\x80}", QString::fromUtf8("é€")},
        {"unicode with its fallback skipped", "{\\rtf1 \\u960?r}", QString::fromUtf8("πr")},
        {"\\uc2 skips two fallbacks", "{\\rtf1 \\uc2\\u8364xxA}", QString::fromUtf8("€A")},
        {"\\uc0 skips none", "{\\rtf1 \\uc0\\u233 B}", QString::fromUtf8("éB")},
        {"\\'hh counts as one fallback", "{\\rtf1 \\u8364\\'80A}", QString::fromUtf8("€A")},
        {"negative \\u and a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}",
         QString::fromUtf8("😀")},
        {"lone surrogate dropped", "{\\rtf1 a\\u-10179?b}", "ab"},
        {"\\uc is group-scoped", "{\\rtf1 {\\uc3 x}\\u233?y}", QString::fromUtf8("xéy")},
        {"nested groups", "{\\rtf1 a{b{c}d}e}", "abcde"},
        {"ignorable destination", "{\\rtf1 a{\\*\\unknown hidden{deeper}}b}", "ab"},
        {"picture skipped", "{\\rtf1 a{\\pict\\pngblip\\picw2 89504e47}b}", "ab"},
        {"binary data skipped", "{\\rtf1 a\\bin3 {}}b}", "ab"},
        {"font and colour tables hidden",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}a}", "a"},
        {"meta-data hidden", "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 N;}}a}",
         "a"},
        {"unknown control words ignored", "{\\rtf1 a\\foobar12 \\zz-3 b}", "ab"},
        {"escaped symbols", "{\\rtf1 \\{\\}\\\\\\~}", QString("{}\\") + QChar(0x00A0)},
        {"typographic words", "{\\rtf1 \\lquote x\\rquote \\emdash\\bullet}",
         QString::fromUtf8("‘x’—•")},
        {"line ends in the file are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"control characters dropped", "{\\rtf1 a\\'01\\u0?\\u65535?b}", "ab"},
        {"nothing after the document", "{\\rtf1 a}after", "a"},
        {"table cells become tabs", "{\\rtf1\\trowd a\\cell b\\cell\\row c}",
         QString("a\tb\t") + Par + "c"},
    };
    for (const auto& c : cases) {
        rtf::ReadStatus status;
        EXPECT_EQ(TextOf(c.rtf, &status), c.text) << c.name;
        EXPECT_EQ(status, rtf::ReadStatus::Complete) << c.name;
    }
}

TEST(RtfReader, KeepsTheCharacterFormatOfEachRun) {
    const QByteArray colors = "{\\colortbl;\\red200\\green10\\blue20;\\red0\\green0\\blue111;}";
    const struct {
        const char* name;
        QByteArray rtf;
        const char* at;
        bool bold, italic, underline;
        qreal points;       // 0: the document's default size
        QColor color;       // invalid: the default colour
        const char* family; // empty: the default family
    } cases[] = {
        {"bold on", "{\\rtf1 a\\b B\\b0 c}", "B", true, false, false, 0, {}, ""},
        {"bold off with \\b0", "{\\rtf1 a\\b B\\b0 c}", "c", false, false, false, 0, {}, ""},
        {"italic in a group", "{\\rtf1 a{\\i I}c}", "I", false, true, false, 0, {}, ""},
        {"group end restores", "{\\rtf1 a{\\i\\b I}c}", "c", false, false, false, 0, {}, ""},
        {"underline", "{\\rtf1 \\ul U\\ulnone n}", "U", false, false, true, 0, {}, ""},
        {"\\ulnone ends it", "{\\rtf1 \\ul U\\ulnone n}", "n", false, false, false, 0, {}, ""},
        {"font size in half points", "{\\rtf1 \\fs36 S}", "S", false, false, false, 18, {}, ""},
        {"absurd size ignored", "{\\rtf1 \\fs99999 S}", "S", false, false, false, 0, {}, ""},
        {"colour from the table", "{\\rtf1" + colors + "\\cf1 R\\cf0 p}", "R", false, false, false,
         0, QColor(200, 10, 20), ""},
        {"\\cf0 is the default",
         "{\\rtf1" + colors + "\\cf1 R\\cf0 p}",
         "p",
         false,
         false,
         false,
         0,
         {},
         ""},
        {"colour beyond the table",
         "{\\rtf1" + colors + "\\cf9 q}",
         "q",
         false,
         false,
         false,
         0,
         {},
         ""},
        {"font from the table",
         "{\\rtf1{\\fonttbl{\\f1\\fmodern Courier New;}}\\f1 M}",
         "M",
         false,
         false,
         false,
         0,
         {},
         "Courier New"},
        {"\\plain resets",
         "{\\rtf1\\b\\i\\ul\\fs40 x\\plain Y}",
         "Y",
         false,
         false,
         false,
         0,
         {},
         ""},
        {"formats combine", "{\\rtf1" + colors + "\\b\\i\\ul\\fs28\\cf2 Z}", "Z", true, true, true,
         14, QColor(0, 0, 111), ""},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        ASSERT_EQ(ReadRtf(c.rtf, &document), rtf::ReadStatus::Complete) << c.name;
        const QTextCharFormat format = FormatOf(document, QString::fromLatin1(c.at));
        EXPECT_EQ(format.fontWeight() == QFont::Bold, c.bold) << c.name;
        EXPECT_EQ(format.fontItalic(), c.italic) << c.name;
        EXPECT_EQ(format.fontUnderline(), c.underline) << c.name;
        EXPECT_EQ(format.hasProperty(QTextFormat::FontPointSize), c.points > 0) << c.name;
        if (c.points > 0) {
            EXPECT_EQ(format.fontPointSize(), c.points) << c.name;
        }
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), c.color.isValid()) << c.name;
        if (c.color.isValid()) {
            EXPECT_EQ(format.foreground().color(), c.color) << c.name;
        }
        const QStringList families = format.fontFamilies().toStringList();
        EXPECT_EQ(families.value(0), QString::fromLatin1(c.family)) << c.name;
    }
}

// RTF gives a paragraph the paragraph properties in effect where it ends; \pard resets them.
TEST(RtfReader, KeepsTheParagraphFormat) {
    QTextDocument document;
    ASSERT_EQ(ReadRtf("{\\rtf1\\qc\\sb240 centred\\par\\pard\\li720\\fi-360\\tx1440 indented\\par"
                      "\\pard last}",
                      &document),
              rtf::ReadStatus::Complete);
    ASSERT_EQ(document.blockCount(), 3);
    const QTextBlockFormat first = document.findBlockByNumber(0).blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.topMargin(), 16.0); // 240 twips at 96 dots per inch
    const QTextBlockFormat second = document.findBlockByNumber(1).blockFormat();
    EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(second.leftMargin(), 48.0);
    EXPECT_EQ(second.textIndent(), -24.0);
    ASSERT_EQ(second.tabPositions().size(), 1);
    EXPECT_EQ(second.tabPositions().first().position, 72.0); // from where the first line starts
    const QTextBlockFormat third = document.findBlockByNumber(2).blockFormat();
    EXPECT_EQ(third.leftMargin(), 0.0);
    EXPECT_TRUE(third.tabPositions().isEmpty());
}

TEST(RtfReader, ReportsWhetherTheDocumentWasReadWhole) {
    const struct {
        const char* name;
        QByteArray rtf;
        rtf::ReadStatus status;
        QString text;
    } cases[] = {
        {"not RTF", "Hello, world", rtf::ReadStatus::NotRtf, ""},
        {"empty", "", rtf::ReadStatus::NotRtf, ""},
        {"leading blanks allowed", " \r\n{\\rtf1 a}", rtf::ReadStatus::Complete, "a"},
        {"truncated", "{\\rtf1 abc{\\b def", rtf::ReadStatus::Partial, "abcdef"},
        {"too deep", "{\\rtf1 a" + QByteArray(rtf::MaxGroupDepth, '{') + "b}",
         rtf::ReadStatus::Partial, "a"},
        {"deep but within the limit",
         "{\\rtf1 a" + QByteArray(rtf::MaxGroupDepth - 1, '{') + "b" +
             QByteArray(rtf::MaxGroupDepth - 1, '}') + "}",
         rtf::ReadStatus::Complete, "ab"},
    };
    for (const auto& c : cases) {
        rtf::ReadStatus status;
        EXPECT_EQ(TextOf(c.rtf, &status), c.text) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
    }
}

// A paragraph of 25,000 letters without a space would take the text layout minutes to break
// into lines; it is read as paragraphs of at most MaxParagraphCharacters.
TEST(RtfReader, SplitsAnImmenseParagraph) {
    QTextDocument document;
    const QByteArray letters(25'000, 'x');
    ASSERT_EQ(ReadRtf("{\\rtf1 " + letters + "}", &document), rtf::ReadStatus::Complete);
    ASSERT_EQ(document.blockCount(), 3);
    EXPECT_EQ(document.firstBlock().length() - 1, rtf::MaxParagraphCharacters);
    EXPECT_EQ(document.toRawText().remove(Par), QString::fromLatin1(letters));
}

// Forced line breaks cost the layout as much as paragraphs and share their limit.
TEST(RtfReader, LineBreaksShareTheParagraphLimit) {
    QTextDocument document;
    const QByteArray lines = QByteArray("a\\line ").repeated(rtf::MaxParagraphs + 10);
    EXPECT_EQ(ReadRtf("{\\rtf1 " + lines + "}", &document), rtf::ReadStatus::Partial);
    EXPECT_LT(document.toRawText().count(Line), rtf::MaxParagraphs);
}

// The font families and the point sizes the document's runs use.
struct FontsUsed {
    QSet<QString> families;
    QSet<qreal> sizes;
};
FontsUsed FontsOf(const QTextDocument& document) {
    FontsUsed used;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& family : format.fontFamilies().toStringList())
                used.families.insert(family);
            if (format.hasProperty(QTextFormat::FontPointSize))
                used.sizes.insert(format.fontPointSize());
        }
    return used;
}

// A file cycling through a thousand fonts and hundreds of sizes froze the viewer while the
// text layout looked for each font: the document uses at most MaxFontFamilies families and
// MaxFontSizes sizes, in paragraphs of at most MaxParagraphRuns runs; its text is all there.
TEST(RtfReader, UsesABoundedNumberOfFontsAndSizes) {
    const QByteArray rtf = RtfCyclingFonts(1024, 4'000);
    QTextDocument document;
    ASSERT_EQ(ReadRtf(rtf, &document), rtf::ReadStatus::Complete);
    const FontsUsed used = FontsOf(document);
    EXPECT_EQ(used.families.size(), rtf::MaxFontFamilies);
    EXPECT_EQ(used.sizes.size(), rtf::MaxFontSizes);
    EXPECT_EQ(document.toRawText().remove(Par).count(QStringLiteral("ab")), 4'000);
    // Each paragraph is laid out in one go: none holds more than MaxParagraphRuns runs.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int runs = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ++runs;
        EXPECT_LE(runs, rtf::MaxParagraphRuns);
    }
}

// Thousands of combining marks on one letter made one cluster that took the layout seconds to
// shape: a character keeps at most MaxCombiningMarks of them; the letters are all kept, and
// marks after a letter count again from zero.
TEST(RtfReader, KeepsABoundedNumberOfCombiningMarksPerCharacter) {
    const QByteArray marks = QByteArray("\\u769?").repeated(9'990);
    QTextDocument document;
    ASSERT_EQ(ReadRtf("{\\rtf1\\ansi " + ("a" + marks + "\\par\n").repeated(20) + "b" + marks +
                          "c\\u769?\\u776?\\u8205?\\u65039?d}",
                      &document),
              rtf::ReadStatus::Complete);
    const QString text = document.toRawText();
    const QString acute(QChar(0x0301));
    const QString capped = acute.repeated(rtf::MaxCombiningMarks);
    EXPECT_EQ(text, ("a" + capped + Par).repeated(20) + "b" + capped + "c" + acute + QChar(0x0308) +
                        QChar(0x200D) + QChar(0xFE0F) + "d");
}

TEST(RtfReader, ReplacesWhatTheDocumentHeld) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    EXPECT_EQ(ReadRtf("{\\rtf1 new}", &document), rtf::ReadStatus::Complete);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
    EXPECT_EQ(ReadRtf("garbage", &document), rtf::ReadStatus::NotRtf);
    EXPECT_TRUE(document.isEmpty());
}

TEST(RtfReader, ReadsFilesAndOnlyTheFirstMegabytesOfAHugeOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTextDocument document;
    EXPECT_EQ(ReadRtfFile(dir.filePath("missing.rtf"), &document), rtf::ReadStatus::NotRtf);

    // A 50 MB file: a header then words, never closed.
    const QString huge = dir.filePath("huge.rtf");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 ");
        const QByteArray block = QByteArray("word ").repeated(1024 * 1024 / 5);
        for (int i = 0; i < 50; ++i)
            file.write(block);
    }
    EXPECT_EQ(ReadRtfFile(huge, &document), rtf::ReadStatus::Partial);
    EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("word word")));
    EXPECT_LE(document.characterCount(), rtf::MaxCharacters + 1);
}

// The manual shipped with the program is written by hand: it must read whole, with no control
// word or brace leaking into the text, and with its headings bold.
TEST(RtfReader, ReadsTheShippedManualWhole) {
    QTextDocument document;
    ASSERT_EQ(ReadRtfFile(QStringLiteral(PIVELLA_SHIPPED_MANUAL), &document),
              rtf::ReadStatus::Complete);
    const QString text = document.toRawText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Pivella") + Par));
    for (const QChar leak : {QChar('\\'), QChar('{'), QChar('}'), QChar('?')})
        EXPECT_FALSE(text.contains(leak)) << "found " << QString(leak).toStdString();
    for (const char* expected : {"Entrée", "(2 + 3) × 4", "2 Entrée 3 + 4 *", "Last X", "Fix",
                                 "strictement de gauche à droite", "Échap", "π"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(FormatOf(document, QStringLiteral("Premier coup")).fontWeight(), QFont::Bold);
    EXPECT_GT(document.blockCount(), 100);
    // Every font and size its text uses is kept: none falls under the reader's limits.
    const FontsUsed used = FontsOf(document);
    EXPECT_EQ(used.families, (QSet<QString>{"Arial", "Courier New"}));
    EXPECT_EQ(used.sizes, (QSet<qreal>{10, 11, 13, 16, 24}));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
