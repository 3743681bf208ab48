// The calculator window with its toolbox and its skins: the toolbox's folders beside the
// program (and the scratch folder gone after close), the skin recorded in the settings applied
// at start or the built-in look kept, and the skin chooser and about box opened from the menu
// only once the window is ready. Each test runs a program in its own temporary folder.
#include "shell/CalculatorWindow.h"
#include "toolbox/IniFile.h"
#include "toolbox/ToolBox.h"
#include "toolbox/WindowHelpers.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/skins/SkinChooser.h"
#include "ui/skins/SkinSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

#include "ModalCloser.h"
#include "ProgramTestFolder.h"

namespace {

QByteArray SkinText(const char* window) {
    return QByteArray("[Skin]\nFormat = 1\nWindow = ") + window + "\n";
}

QColor BuiltInWindowColor() {
    return MakeSkinPalette(SkinEngine().Current()).color(QPalette::Window);
}

} // namespace

class CalcSkinsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramTestFolder> folder_;
    std::unique_ptr<CalculatorWindow> window_;

    QString Path(const QString& name) const { return folder_->Path(name); }

    void Write(const QString& name, const QByteArray& text) const {
        QVERIFY(folder_->Write(name, text));
    }

    CalculatorWindow& Start() {
        window_ = std::make_unique<CalculatorWindow>(folder_->Context());
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
        return *window_;
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramTestFolder>();
        QVERIFY(folder_->IsValid());
    }

    void cleanup() {
        window_.reset();
        folder_.reset();
    }

    // The toolbox is created with the window: its folders appear beside the program, the
    // settings file is the program's, and it is ready a little later. Closing the window
    // frees it, which removes the scratch folder and nothing else.
    void toolboxFoldersFollowTheWindow() {
        CalculatorWindow& window = Start();
        const QString app = folder_->Root();
        QCOMPARE(window.Context().folders.AppFolder, app);
        QCOMPARE(window.Context().settings.Path(), app + "pivella.Ini");
        for (const char* made : {"Images", "Datas", "pivella_TMP", "AppSkins"})
            QVERIFY2(QFileInfo(app + made).isDir(), made);
        QVERIFY(QFileInfo::exists(app + "Datas/ImgNotFound.Jpg"));
        QCOMPARE(window.Context().folders.Desktop, folder_->Home() + "Desktop/");

        ToolBox* toolBox = window.StartedToolBox();
        QVERIFY(toolBox != nullptr);
        QVERIFY(toolBox->parent() == &window);
        QTRY_VERIFY_WITH_TIMEOUT(toolBox->ToolBoxReady(), 10000);

        Write("pivella_TMP/scratch.txt", "x");
        window.close();
        QVERIFY(window.StartedToolBox() == nullptr);
        QVERIFY(!QFileInfo::exists(app + "pivella_TMP"));
        for (const char* kept : {"Images", "Datas", "AppSkins"})
            QVERIFY2(QFileInfo(app + kept).isDir(), kept);
        QCOMPARE(folder_->Settings().ReadString("Calc", "Visible", "<none>"), QString("0"));
    }

    // State: what "Application"/"SkinFile" names. Expected: the window's colour (the
    // recorded skin's, or the built-in skin's), the theme colour and the background panel
    // derived from it, and the recorded path kept as it was read.
    void recordedSkinAtStart_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("skinFile"); // written into the program folder when set
        QTest::addColumn<QByteArray>("skinText");
        QTest::addColumn<QString>("expectedCurrent");
        QTest::addColumn<QColor>("expectedWindow");
        const QByteArray ok = SkinText("#336699");
        const QColor blue(0x33, 0x66, 0x99);
        const QColor builtIn = BuiltInWindowColor();
        QTest::newRow("recorded skin")
            << QByteArray("[Application]\nSkinFile=@/AppSkins/Blue.skn\n") << "AppSkins/Blue.skn"
            << ok << "@/AppSkins/Blue.skn" << blue;
        QTest::newRow("nothing recorded: Guirelax.skn of the skins folder")
            << QByteArray() << "AppSkins/Guirelax.skn" << ok << "@/AppSkins/Guirelax.skn" << blue;
        QTest::newRow("nothing recorded, no Guirelax.skn")
            << QByteArray() << QString() << QByteArray() << "@/AppSkins/Guirelax.skn" << builtIn;
        QTest::newRow("missing file") << QByteArray("[Application]\nSkinFile=@/Gone.skn\n")
                                      << QString() << QByteArray() << "@/Gone.skn" << builtIn;
        QTest::newRow("a folder") << QByteArray("[Application]\nSkinFile=@/AppSkins\n") << QString()
                                  << QByteArray() << "@/AppSkins" << builtIn;
        QTest::newRow("a refused file")
            << QByteArray("[Application]\nSkinFile=@/Bad.skn\n") << "Bad.skn"
            << QByteArray("[Skin]\nWindow = #zz\n") << "@/Bad.skn" << builtIn;
        QTest::newRow("empty text: built-in skin")
            << QByteArray("[Application]\nSkinFile=\n") << QString() << QByteArray() << QString()
            << builtIn;
    }
    void recordedSkinAtStart() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, skinFile);
        QFETCH(QByteArray, skinText);
        QFETCH(QString, expectedCurrent);
        QFETCH(QColor, expectedWindow);
        const QByteArray root = folder_->Folder().toUtf8();
        if (!ini.isEmpty()) Write("pivella.Ini", ini.replace("@", root));
        if (!skinFile.isEmpty()) Write(skinFile, skinText);

        CalculatorWindow& window = Start();
        QVERIFY(window.Ready());
        QCOMPARE(window.Skins().Engine().RecordedSkinFile(),
                 expectedCurrent.replace("@", folder_->Folder()));
        QCOMPARE(window.palette().color(QPalette::Window), expectedWindow);
        QCOMPARE(window.Skins().Engine().ThemeColor(), expectedWindow);
        QCOMPARE(window.Controls().backgroundPanel->Color(),
                 ColorBlend(Qt::white, expectedWindow, 5, 8));
    }

    // A recorded skin whose style sheet would name a file (here a FIFO, which blocks whoever
    // opens it), set the controls' properties or hold numbers beyond a look is refused as a whole:
    // the window opens at once in the built-in look, and its keys take clicks and typing.
    void refusedRecordedSkinLeavesAWorkingCalculator_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::newRow("keys disabled") << QByteArray("QWidget { qproperty-enabled: false; }");
        QTest::newRow("keys disabled, escaped")
            << QByteArray("QWidget { \\71property-enabled: false; }");
        QTest::newRow("picture from a FIFO")
            << QByteArray("QToolButton { image: u\\72l(@/fifo); }");
        QTest::newRow("caption from a FIFO")
            << QByteArray("QLabel { qproperty-text: \"<img src='@/fifo'>\"; }");
        // Numbers that overflowed Qt's drawing at every start, or blanked every key.
        QTest::newRow("gradient radius 1e200")
            << QByteArray("QLabel { color: qradialgradient(cx:0, cy:0, radius: 1e200, stop:0 red, "
                          "stop:1 blue); }");
        QTest::newRow("gradient centre 1e308")
            << QByteArray("QLabel { color: qradialgradient(cx:1e308, cy:0, radius: 1, stop:0 red, "
                          "stop:1 blue); }");
        QTest::newRow("captions of 100000 px")
            << QByteArray("QToolButton { font-size: 100000px; }");
    }
    void refusedRecordedSkinLeavesAWorkingCalculator() {
        QFETCH(QByteArray, sheet);
        const QByteArray root = folder_->Folder().toUtf8();
        QCOMPARE(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
        Write("pivella.Ini",
              "[Application]\nSkinFile=" + root + "/AppSkins/Hostile.skn\n[Calc]\nMode=0\n");
        Write("AppSkins/Hostile.skn", "[Skin]\nFormat = 1\nWindow = #336699\n[StyleSheet]\n" +
                                          sheet.replace("@", root) + "\n[EndStyleSheet]\n");

        CalculatorWindow& window = Start();
        QVERIFY(window.Ready());
        QCOMPARE(window.palette().color(QPalette::Window), BuiltInWindowColor());
        for (const char* name : {"Nbt_7", "Nbt_Enter", "Nbt_Mult"}) {
            auto* key = window.findChild<QAbstractButton*>(name);
            QVERIFY2(key != nullptr && key->isEnabled(), name);
        }
        QTest::mouseClick(window.findChild<QAbstractButton*>("Nbt_7"), Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClicks(&window, "6");
        QTest::mouseClick(window.findChild<QAbstractButton*>("Nbt_Mult"), Qt::LeftButton);
        QCOMPARE(window.Controls().xField->text(), QString("42"));
    }

    // A skin applied later (as the chooser's preview does) recolours the window and its
    // derived colours the same way.
    void laterSkinRecoloursTheWindow() {
        Write("AppSkins/Cyan.skn", SkinText("#80FFFF"));
        CalculatorWindow& window = Start();
        QVERIFY(window.Skins().Engine().SetSkinFile(Path("AppSkins/Cyan.skn")));
        QCOMPARE(window.Skins().Engine().ThemeColor(), QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(window.Controls().backgroundPanel->Color(), QColor(0xAF, 0xFF, 0xFF));
        QVERIFY(window.Skins().Engine().LoadFromStore(window.Skins().Store(), 0));
        QCOMPARE(window.Skins().Engine().ThemeColor(), BuiltInWindowColor());
    }

    // The stack panel is built at its first showing: built after a skin change, it looks as
    // one built before the change and shown again after it, in a skin of every colour and one
    // with its own style sheet.
    void stackPanelBuiltAfterASkinChangeLooksTheSame_data() {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("colours") << QByteArray(
            "[Skin]\nFormat = 1\nWindow = #1F2A44\nWindowText = #E6ECF5\nButton = #C9D2DF\n"
            "ButtonText = #101828\nEdit = #F4F7FB\nEditText = #0D1422\nText = #000000\n"
            "Menu = #2A3656\nMenuText = #E6ECF5\nHotTrack = #E0A93A\nHotTrackText = #1A1200\n");
        QTest::newRow("style sheet") << QByteArray(
            "[Skin]\nFormat = 1\nWindow = #336699\n[StyleSheet]\nQListView { background: "
            "#FFEEDD; color: #102030; }\nQLabel { color: #FFFFFF; }\n[EndStyleSheet]\n");
    }
    void stackPanelBuiltAfterASkinChangeLooksTheSame() {
        QFETCH(QByteArray, skin);
        const auto picture = [&skin](bool builtBefore) {
            ProgramTestFolder folder;
            if (!folder.Write("pivella.Ini", "[Calc]\nMode=0\n") ||
                !folder.Write("AppSkins/Night.skn", skin))
                return QImage();
            CalculatorWindow window(folder.Context());
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) return QImage();
            QTest::keyClicks(&window, "12");
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClicks(&window, "5");
            if (builtBefore) {
                QTest::keyClick(&window, Qt::Key_F3);
                QTest::keyClick(&window, Qt::Key_F3);
            }
            if (!window.Skins().Engine().SetSkinFile(folder.Path("AppSkins/Night.skn")))
                return QImage();
            QTest::keyClick(&window, Qt::Key_F3);
            QTest::qWait(50);
            return window.grab().toImage();
        };
        const QImage before = picture(true);
        const QImage after = picture(false);
        QVERIFY(!before.isNull());
        QCOMPARE(before.size(), QSize(CalcWideWidth, CalcClientHeight));
        QCOMPARE(after, before);
    }

    // Nothing of the chooser or the about box exists after start; their menu items open
    // them only while the window is ready.
    void chooserAndAboutBoxOpenOnlyWhenReady() {
        CalculatorWindow& window = Start();
        QVERIFY(window.findChildren<SkinChooser*>().isEmpty());
        QVERIFY(window.findChildren<AboutBox*>().isEmpty());

        ModalCloser closer;
        window.SetWindowReady(false);
        window.Menu().skinItem->trigger();
        window.Menu().aboutItem->trigger();
        QTest::qWait(300);
        QCOMPARE(closer.opened, QStringList());

        window.SetWindowReady(true);
        window.Menu().skinItem->trigger();
        window.Menu().aboutItem->trigger();
        QCOMPARE(closer.opened, QStringList({"SkinChooser", "AboutBox"}));
        QVERIFY(window.findChildren<SkinChooser*>().isEmpty());
        QVERIFY(window.findChildren<AboutBox*>().isEmpty());
    }
};

QTEST_MAIN(CalcSkinsTest)
#include "CalcSkinsTest.moc"
