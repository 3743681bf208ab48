// The style-sheet check's fuzz function replayed over the stored corpus, and the check's
// answers: every hostile sheet below is refused (the ways a sheet could name a file, set a
// widget property or take memory, and their disguises: case, comments, escapes, look-alike
// letters, sheer size and depth), and the sheets real skins use are accepted.
#include "ui/skins/SkinSheetCheck.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>

// The style-sheet fuzz target linked into this binary; it aborts on a broken promise, so its
// return value is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The bytes go to the fuzz target unchanged, unlike the QString the tests below build from the
// same bytes.
void Replay(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
}

// The [StyleSheet] block of a skin file; empty when it has none.
QString SheetOf(const QByteArray& skin) {
    // Returns the text of the first style-sheet block. 13 is the length of "[StyleSheet]\n", so
    // the block starts after the marker's line end.
    const qsizetype start = skin.indexOf("[StyleSheet]\n");
    // The end marker is searched from the start of the file, not from after the start marker.
    const qsizetype end = skin.indexOf("[EndStyleSheet]");
    // Gives an empty sheet when either marker is missing or the end marker comes first.
    if (start < 0 || end < start) return {};
    // For "[StyleSheet]\nQLabel {}\n[EndStyleSheet]", start is 0 and end is 23, so mid(13, 10)
    // gives "QLabel {}\n".
    return QString::fromUtf8(skin.mid(start + 13, end - start - 13));
}

// One sheet case: why labels failures and names the test, and text is given as UTF-8 bytes.
struct Sheet {
    const char* why;
    QByteArray text; // UTF-8
};

// Turns each non-alphanumeric character into '_', since test names may hold only letters, digits
// and underscores.
std::string TestName(const testing::TestParamInfo<Sheet>& info) {
    std::string name;
    for (const char* c = info.param.why; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Builds long or deeply nested inputs for the size and depth cases, such as 60000 opening braces.
QByteArray Repeated(const char* part, int times) {
    return QByteArray(part).repeated(times);
}

} // namespace

TEST(StyleSheetReplay, StoredCorpusKeepsTheChecksPromises) {
    const QDir dir(QString::fromUtf8(PIVELLA_STYLE_SHEET_CORPUS));
    int files = 0;
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Replay(file.readAll());
        ++files;
    }
    // Fails when the corpus folder is wrong or nearly empty, rather than passing on nothing.
    EXPECT_GE(files, 20);
}

// An empty string from the check means the sheet is accepted, and every shipped skin's sheet must
// be. Skins without a block give an empty sheet.
TEST(StyleSheetCheck, AcceptsTheShippedSkinsSheets) {
    const QDir dir(QString::fromUtf8(PIVELLA_SHIPPED_SKINS));
    int sheets = 0;
    for (const QString& name : dir.entryList({"*.skn"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString sheet = SheetOf(file.readAll());
        EXPECT_EQ(CheckSkinStyleSheet(sheet), QString()) << name.toStdString();
        sheets += sheet.isEmpty() ? 0 : 1;
    }
    // At least one shipped skin must carry a non-empty sheet, so the test can't pass on skins
    // without sheets alone.
    EXPECT_GE(sheets, 1);
}

class StyleSheetAccepted : public testing::TestWithParam<Sheet> {};

// Each accepted sheet is also replayed through the fuzz target, whose checks are written apart
// from the check's grammar. A sheet the check accepts but the target finds faulty aborts the test.
TEST_P(StyleSheetAccepted, AsALook) {
    const QString sheet = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(CheckSkinStyleSheet(sheet), QString()) << GetParam().why;
    Replay(GetParam().text);
}

// These cases sit at the edges of what is accepted. Forbidden words are matched whole, so
// "burlywood" passes. "Sans-inf" follows a hyphenated word, which the target's nan/inf pattern
// skips. Bounds accepted here pair with refusals below: hsva 360 against rgba 361, padding 10em
// against 11em, font-size 1px against 0pt, and font-weight 1000 against 1000000000. "most rules"
// has exactly MaxSkinSheetRules rules.
INSTANTIATE_TEST_SUITE_P(
    Looks, StyleSheetAccepted,
    testing::Values(
        Sheet{"nothing", ""}, Sheet{"blanks", " \n\t\n"}, Sheet{"empty rule", "QLabel {}\n"},
        Sheet{"colours and borders",
              "QPushButton, QToolButton { color: #1E2A36; border: 1px solid #8496AA;\n"
              "  border-radius: 4px; background-color: rgb(228, 233, 239); }\n"},
        Sheet{"gradient with colour functions",
              "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
              " stop:0 rgba(255, 255, 255, 255), stop:1 hsv(200, 40, 90)); }"},
        Sheet{"pseudo states and sub-controls",
              "QMenu::item:selected { color: palette(highlighted-text); }\n"
              "QPushButton:!enabled { padding: 2px 8px; margin: 0; }\n"
              "QWidget#Calc > QLabel.x { border-bottom-left-radius: 2px }"},
        Sheet{"fonts", "QLabel { font: bold 12px DejaVu Sans; font-family: Noto Sans Mono; "
                       "font-size: 10pt; font-style: italic; font-weight: 600; }"},
        Sheet{"colour names holding forbidden words' letters",
              "QLabel { color: burlywood; background-color: lightgoldenrodyellow; }"},
        Sheet{"most rules", Repeated("QLabel { color: #102030; }\n", MaxSkinSheetRules)},
        // Numbers at the edges of their ranges.
        Sheet{"gradient at its bounds",
              "QLabel { background: qradialgradient(cx:-10, cy:10, radius:10, fx:.5, fy:0.,"
              " stop:0 red, stop:1 blue); }"},
        Sheet{"conical gradient angle", "QLabel { background: qconicalgradient(cx:0.5, cy:0.5,"
                                        " angle:-360, stop:0 red, stop:1.0 blue); }"},
        Sheet{"colour parts", "QLabel { color: hsva(360, 100%, 0, 255); }"},
        Sheet{"largest lengths", "QLabel { border: 100px solid red; padding: 10em 100pt 0 0%; "
                                 "margin: +10ex; }"},
        Sheet{"font size bounds",
              "QLabel { font: 48pt Arial; font-size: 1px; font-weight: 1000; }"},
        Sheet{"words that hold nan and inf", "QLabel { font-family: Nanum Infini Sans-inf; }"}),
    TestName);

// Refused sheets are replayed too. The target returns as soon as the check gives a reason, so this
// shows the check itself copes with each input.
class StyleSheetRefused : public testing::TestWithParam<Sheet> {};

// Any non-empty reason counts; the wording is not compared.
TEST_P(StyleSheetRefused, AsAWhole) {
    const QString sheet = QString::fromUtf8(GetParam().text);
    EXPECT_NE(CheckSkinStyleSheet(sheet), QString()) << GetParam().why;
    Replay(GetParam().text);
}

// Raw strings keep each backslash literal, so the sheet holds a CSS escape rather than a C++ one.
// The NUL case gives its length, 24, so the bytes after the NUL are kept. "over the size limit" is
// 400 rules of 27 characters, 10800 in all. The sizes here are counts of parts: 13 selector parts,
// 9 selectors, 65 rules, 25 declarations, a 241-character value, and braces or rgb( nested 30, 20,
// 20000 or 60000 deep. The deepest of these exercise the check on nesting far beyond any real
// sheet.
INSTANTIATE_TEST_SUITE_P(
    Hostile, StyleSheetRefused,
    testing::Values(
        // Ways to name a file or set a widget's property, as written by an attacker.
        Sheet{"escaped r in url", R"(QToolButton { image: u\72l(/path); })"},
        Sheet{"escaped u in url", R"(QToolButton { image: \75rl(/path); })"},
        Sheet{"rich text label", R"(QLabel { qproperty-text: "<img src='/path'>"; })"},
        Sheet{"rich text tool tip", R"(QPushButton { qproperty-toolTip: "<img src='/path'>"; })"},
        Sheet{"browser source", R"(QTextBrowser { qproperty-source: "file:///path"; })"},
        Sheet{"browser html", R"(QTextBrowser { qproperty-html: "<img src='/path'>"; })"},
        Sheet{"keys disabled", "QWidget { qproperty-enabled: false; }"},
        Sheet{"plain url", "QLabel { image: url(/dev/zero); }"},
        Sheet{"url in background", "QToolButton { background: #102030 url(/etc/shadow); }"},
        Sheet{"url without a path", "QLabel { image: url(x.png); }"},
        Sheet{"url as a colour", "QLabel { color: uRl(x); }"},
        Sheet{"border image", "QPushButton { border-image: none; }"},
        Sheet{"background image", "QToolButton { background-image: none; }"},
        Sheet{"icon property", "QPushButton { icon: none; }"},
        Sheet{"icon size", "QToolButton { icon-size: 0px; }"},
        Sheet{"image position", "QLabel { image-position: left; }"},
        Sheet{"layout property", "QWidget { min-width: 9000px; }"},
        Sheet{"qt role property", "QWidget { -qt-background-role: base; }"},
        Sheet{"file scheme as a word", "QLabel { font-family: file:x; }"},
        Sheet{"rich text in a value", "QLabel { font-family: <b>x; }"},
        Sheet{"import", "@import \"x.qss\";\nQLabel { color: red; }"},
        Sheet{"quoted text", "QLabel { font-family: \"a}b\"; }"},
        Sheet{"single quotes", "QLabel { font-family: 'a'; }"},
        Sheet{"unknown function", "QLabel { color: attr(x); }"},
        Sheet{"important", "QLabel { color: red !important; }"},
        // Case changes.
        Sheet{"upper case url", "QToolButton { IMAGE: URL(/dev/zero); }"},
        Sheet{"upper case qproperty", "QWidget { QPROPERTY-ENABLED: false; }"},
        Sheet{"mixed case qproperty", "QWidget { qProperty-Enabled: false; }"},
        Sheet{"capitalised property", "QWidget { Color: red; }"},
        Sheet{"capitalised function", "QWidget { color: RGB(1, 2, 3); }"},
        // Comments splitting words.
        Sheet{"comment in url", "QToolButton { ima/**/ge: u/**/rl(/dev/zero); }"},
        Sheet{"comment in qproperty", "QWidget { qprop/* x */erty-enabled: false; }"},
        Sheet{"comment alone", "/* a comment */ QLabel { color: red; }"},
        // CSS escapes.
        Sheet{"escaped q", R"(QWidget { \71property-enabled: false; })"},
        Sheet{"long escape", R"(QToolButton { border-image: \000075rl(/x); })"},
        Sheet{"escape in a colour", R"(QLabel { color: \72 ed; })"},
        Sheet{"escaped brace", R"(QLabel { color: red\} QWidget { qproperty-enabled: false; })"},
        // Look-alike letters and invisible characters.
        Sheet{"cyrillic i in image", "QToolButton { \xD1\x96mage: url(/x); }"},
        Sheet{"cyrillic r in qproperty", "QWidget { q\xD1\x80operty-enabled: false; }"},
        Sheet{"fullwidth url", "QLabel { image: \xEF\xBD\x95\xEF\xBD\x92\xEF\xBD\x8C(/x); }"},
        Sheet{"non-breaking space", "QLabel { color:\xC2\xA0red; }"},
        Sheet{"zero width space", "QLabel { co\xE2\x80\x8Blor: red; }"},
        Sheet{"control character", "QLabel {\x01 color: red; }"},
        Sheet{"carriage return", "QLabel { color: red;\r }"},
        Sheet{"NUL", QByteArray("QLabel { color: red; \0 }", 24)},
        // Structure.
        Sheet{"stray closing brace", "QLabel { color: red; } }"},
        Sheet{"unclosed block", "QLabel { color: red; "},
        Sheet{"rule without block", "QLabel color: red;"},
        Sheet{"nested block", "QWidget { QLabel { color: red; } }"},
        Sheet{"declaration outside a block", "color: red; QLabel { }"},
        Sheet{"colon in a value", "QLabel { color: red: blue; }"},
        Sheet{"property without value", "QLabel { color; }"},
        Sheet{"empty value", "QLabel { color: ; }"},
        Sheet{"empty selector", "QLabel, { color: red; }"},
        Sheet{"unmatched parenthesis", "QLabel { color: rgb(1, 2, 3; }"},
        Sheet{"closing parenthesis first", "QLabel { color: )rgb(1, 2, 3; }"},
        Sheet{"bracket selector", "QLabel[text=\"x\"] { color: red; }"},
        // Size and depth.
        Sheet{"over the size limit", Repeated("QLabel { color: #102030; }\n", 400)},
        Sheet{"deep braces", Repeated("{", 60000) + Repeated("}", 60000)},
        Sheet{"30000 part selector", Repeated("QWidget ", 30000) + "{ color: red; }"},
        Sheet{"long selector", Repeated("QWidget ", 13) + "{ color: red; }"},
        Sheet{"many selectors", Repeated("QLabel, ", 8) + "QLabel { color: red; }"},
        Sheet{"many rules", Repeated("QLabel { }\n", 65)},
        Sheet{"many declarations", "QLabel { " + Repeated("color: red; ", 25) + "}"},
        Sheet{"long value", "QLabel { font-family: " + Repeated("x", 241) + "; }"},
        Sheet{"nested rgb", "QLabel { color: rgb(rgb(rgb(1, 2, 3))); }"},
        Sheet{"braces thirty deep", Repeated("{", 30) + Repeated("}", 30)},
        Sheet{"rgb twenty deep",
              "QLabel { color: " + Repeated("rgb(", 20) + Repeated(")", 20) + "; }"},
        Sheet{"deeply nested rgb",
              "QLabel { color: " + Repeated("rgb(", 20000) + Repeated(")", 20000) + "; }"},
        // Numbers beyond what a look needs: they overflow Qt's drawing or blank the keys.
        Sheet{"radial gradient radius 1e200", "QLabel { color: qradialgradient(cx:0, cy:0, radius: "
                                              "1e200, stop:0 red, stop:1 blue); }"},
        Sheet{"radial gradient centre 1e308", "QLabel { color: qradialgradient(cx:1e308, cy:0, "
                                              "radius: 1, stop:0 red, stop:1 blue); }"},
        Sheet{"radius written in full",
              "QLabel { color: qradialgradient(cx:0, cy:0, radius: 100000000000, stop:0 red); }"},
        Sheet{"negative radius", "QLabel { background: qradialgradient(radius: -1, stop:0 red); }"},
        Sheet{"focal point nan", "QLabel { background: qradialgradient(fx: nan, stop:0 red); }"},
        Sheet{"angle minus infinity",
              "QLabel { background: qconicalgradient(angle: -Infinity, stop:0 red); }"},
        Sheet{"linear end point", "QLabel { background: qlineargradient(x2: 11, stop:0 red); }"},
        Sheet{"stop beyond 1", "QLabel { background: qlineargradient(x2:1, stop:1.5 red); }"},
        Sheet{"stop with a unit", "QLabel { background: qlineargradient(x2:1, stop:1px red); }"},
        Sheet{"number for a palette role", "QLabel { color: palette(5); }"},
        Sheet{"colour part 1e308", "QLabel { color: rgb(1e308, 0, 0); }"},
        Sheet{"colour part beyond", "QLabel { color: rgba(0, 0, 0, 361); }"},
        Sheet{"percentage beyond", "QLabel { color: hsl(0, 101%, 0); }"},
        Sheet{"font size 100000px", "QToolButton { font-size: 100000px; }"},
        Sheet{"font size 100000pt", "QToolButton { font-size: 100000pt; }"},
        Sheet{"font shorthand 100000px", "QToolButton { font: bold 100000px Arial; }"},
        Sheet{"font size 0", "QToolButton { font-size: 0pt; }"},
        Sheet{"font size in em", "QToolButton { font-size: 2em; }"},
        Sheet{"font weight 1e9", "QToolButton { font-weight: 1000000000; }"},
        Sheet{"border width 1e308", "QLabel { border: 1e308px solid red; }"},
        Sheet{"border radius huge", "QToolButton { border-radius: 101px; }"},
        Sheet{"negative margin", "QToolButton { margin: -5px; }"},
        Sheet{"padding in em beyond", "QToolButton { padding: 11em; }"},
        Sheet{"exponent with sign", "QToolButton { padding: 1e+1px; }"},
        Sheet{"tiny exponent", "QToolButton { padding: 1e-308px; }"},
        Sheet{"unknown unit", "QToolButton { padding: 1cm; }"},
        Sheet{"hex number", "QToolButton { padding: 0x10; }"},
        Sheet{"many functions",
              "QLabel { background: qlineargradient(" + Repeated("rgb(1,2,3),", 12) + "x1:0); }"}),
    TestName);
