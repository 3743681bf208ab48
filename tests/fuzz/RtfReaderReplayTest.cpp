// The RTF reader's fuzz function replayed over the stored corpus and the shipped manual, and the
// reader's answers for the hostile files that matter: truncated, unbalanced, deeply nested,
// random, huge.
#include "ui/manual/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "tests/support/HostileRtf.h"
#include "tests/toolbox/HostileFiles.h"

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Replay(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Read {
    rtf::ReadStatus status;
    QString text;
    int blocks;
};

Read ReadText(const QByteArray& bytes) {
    QTextDocument document;
    const rtf::ReadStatus status = ReadRtf(bytes, &document);
    return {status, document.toRawText(), document.blockCount()};
}

QByteArray Repeated(const QByteArray& piece, qsizetype totalBytes) {
    QByteArray bytes;
    bytes.reserve(totalBytes + piece.size());
    while (bytes.size() < totalBytes)
        bytes += piece;
    return bytes;
}

} // namespace

TEST(RtfReaderReplay, StoredCorpusAndShippedManualKeepTheReadersPromises) {
    int files = 0;
    const QDir corpus(QStringLiteral(PIVELLA_RTF_CORPUS));
    for (const QString& name : corpus.entryList(QDir::Files)) {
        Replay(ReadAll(corpus.filePath(name)));
        ++files;
    }
    Replay(ReadAll(QStringLiteral(PIVELLA_SHIPPED_MANUAL)));
    EXPECT_GE(files, 8);
}

// State: the shipped manual cut after every 61st byte. Expected: each cut reads as a partial
// document holding a prefix of the full text (up to its last character).
TEST(RtfReaderReplay, TruncatedManualGivesPrefixesOfItsText) {
    const QByteArray manual = ReadAll(QStringLiteral(PIVELLA_SHIPPED_MANUAL));
    ASSERT_FALSE(manual.isEmpty());
    const Read whole = ReadText(manual);
    ASSERT_EQ(whole.status, rtf::ReadStatus::Complete);
    for (qsizetype cut = 5; cut < manual.size() - 2; cut += 61) {
        const Read part = ReadText(manual.left(cut));
        ASSERT_EQ(part.status, rtf::ReadStatus::Partial) << "cut at " << cut;
        // A cut inside "\uNNNN" leaves a shorter number, hence another last character.
        ASSERT_TRUE(whole.text.startsWith(part.text.chopped(part.text.isEmpty() ? 0 : 1)))
            << "cut at " << cut;
    }
}

TEST(RtfReaderReplay, UnbalancedBracesGiveTheTextBeforeTheEnd) {
    struct Case {
        const char* rtf;
        rtf::ReadStatus status;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1 a}}}}b{{{", rtf::ReadStatus::Complete, "a"},
        {"{\\rtf1 a{{{b", rtf::ReadStatus::Partial, "ab"},
        {"{\\rtf1 a{\\b b}}c}", rtf::ReadStatus::Complete, "ab"},
        {"{\\rtf1 {\\fonttbl{\\f0 Arial;}", rtf::ReadStatus::Partial, ""},
        {"{\\rtf1 x\\", rtf::ReadStatus::Partial, "x"},
        {"{\\rtf1 x\\'", rtf::ReadStatus::Partial, "x"},
        {"{\\rtf1 x\\'4", rtf::ReadStatus::Partial, "x"},
        {"{\\rtf1 x\\u", rtf::ReadStatus::Partial, "x"},
        {"{\\rtf1 x\\bin999999999 abc}", rtf::ReadStatus::Partial, "x"},
    };
    for (const Case& c : cases) {
        const Read read = ReadText(c.rtf);
        EXPECT_EQ(read.status, c.status) << c.rtf;
        EXPECT_EQ(read.text, QString::fromLatin1(c.text)) << c.rtf;
    }
}

// State: 100,000 groups opened inside each other, the text in the deepest one.
// Expected: the reading stops at the depth limit with the text read so far, without recursion.
TEST(RtfReaderReplay, HundredThousandNestedGroupsGiveAPartialDocument) {
    const QByteArray bytes =
        "{\\rtf1 start " + QByteArray(100'000, '{') + "deep" + QByteArray(100'000, '}') + "}";
    const Read read = ReadText(bytes);
    EXPECT_EQ(read.status, rtf::ReadStatus::Partial);
    EXPECT_EQ(read.text, QStringLiteral("start "));
    Replay(bytes);
}

TEST(RtfReaderReplay, FiftyMegabytesGiveABoundedPartialDocument) {
    const qsizetype size = 50 * 1024 * 1024;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"words", "{\\rtf1 " + Repeated("word ", size)},
        {"runs", "{\\rtf1 " + Repeated("{\\b a}{\\i b}", size)},
        {"paragraphs", "{\\rtf1 " + Repeated("\\par ", size)},
        {"groups", "{\\rtf1 x" + Repeated("{}", size)},
        {"one word", "{\\rtf1 " + Repeated("x", size)},
        {"lines", "{\\rtf1 " + Repeated("\\line ", size)},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        EXPECT_EQ(ReadRtf(c.bytes, &document), rtf::ReadStatus::Partial) << c.name;
        EXPECT_LE(document.characterCount(), rtf::MaxCharacters + 1) << c.name;
        EXPECT_LE(document.blockCount(), rtf::MaxParagraphs) << c.name;
    }
}

// The shapes that froze the viewer: a thousand fonts cycled with hundreds of sizes, and
// letters carrying thousands of combining marks. The fuzz function checks the bounds on
// fonts, sizes, runs per paragraph and marks per character, and lays the result out.
TEST(RtfReaderReplay, ThousandFontsAndThousandsOfMarksKeepTheReadersPromises) {
    Replay(RtfCyclingFonts(1024, 100'000));
    Replay("{\\rtf1\\ansi " +
           ("a" + QByteArray("\\u769?").repeated(9'990) + "\\par\n").repeated(100) + "}");
}

TEST(RtfReaderReplay, RandomBytesGiveAnEmptyDocument) {
    std::mt19937 random(5u);
    for (int round = 0; round < 500; ++round) {
        QByteArray noise(int(random() % 4096), '\0');
        for (char& b : noise)
            b = char(random() % 256);
        const Read read = ReadText(noise);
        EXPECT_EQ(read.status, rtf::ReadStatus::NotRtf);
        EXPECT_TRUE(read.text.isEmpty());
    }
}

// Random bytes and control words behind a valid header, and mutations of the manual: whatever
// the reader makes of them, it keeps its promises (checked inside the fuzz function).
TEST(RtfReaderReplay, RandomBodiesAndMutatedManualKeepTheReadersPromises) {
    std::mt19937 random(11u);
    const QByteArray manual = ReadAll(QStringLiteral(PIVELLA_SHIPPED_MANUAL));
    const QByteArray pieces[] = {"{",          "}",         "\\",     "\\'",    "\\u-1",
                                 "\\uc9",      "\\bin5 ",   "\\*",    "\\pict", "\\par",
                                 "\\fs-5",     "\\cf99",    "\\f7",   ";",      "\\u55357?",
                                 "\\colortbl", "\\fonttbl", "\\tx-3", "\\line", "\r\n"};
    for (int round = 0; round < 500; ++round) {
        QByteArray body = "{\\rtf1 ";
        const int count = int(random() % 200);
        for (int i = 0; i < count; ++i) {
            if (random() % 3 == 0)
                body += char(random() % 256);
            else
                body += pieces[random() % std::size(pieces)];
        }
        Replay(body);

        QByteArray mutated = manual;
        for (int e = 0; e < 1 + int(random() % 6); ++e) {
            const int at = int(random() % unsigned(mutated.size()));
            mutated[at] = char(random() % 256);
        }
        Replay(mutated);
    }
}

// A manual that is not a plain file never blocks the menu: it reads as no manual. A huge one
// reads as the start of a document.
TEST(RtfReaderReplay, HostileManualFilesAnswerAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto files = MakeHostileFiles(dir.path(), 50LL * 1024 * 1024, "{\\rtf1 word ");
    ASSERT_GE(files.size(), 7u);
    for (const HostileFile& file : files) {
        EXPECT_EQ(RunsAndPasses([&] {
                      QTextDocument document;
                      const rtf::ReadStatus status = ReadRtfFile(file.path, &document);
                      if (file.what == "huge sparse file")
                          return status == rtf::ReadStatus::Partial &&
                                 document.toPlainText().startsWith(QStringLiteral("word"));
                      return status == rtf::ReadStatus::NotRtf && document.isEmpty();
                  }),
                  "")
            << file.what;
    }
}
