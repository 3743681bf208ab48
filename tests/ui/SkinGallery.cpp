// Draws the calculator's layout, the skin chooser and a confirmation dialog in the built-in
// skin and in every skin of a folder, and saves each as a PNG, for a person to judge the skins
// (a skin the reader refuses is named on the error output with its line and reason):
//   skin_gallery <skins folder> <output folder>
// Run it under Xvfb (tests/ui/skin_screenshots.sh) or with QT_QPA_PLATFORM=offscreen.
#include "toolbox/IniFile.h"
#include "toolbox/MessageForm.h"
#include "ui/CalcLayout.h"
#include "ui/MainMenu.h"
#include "ui/SkinCalc_Frm.h"
#include "ui/SkinDerivedColors.h"
#include "ui/SkinEngine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void Save(QWidget* widget, const QString& path) {
    widget->repaint();
    QCoreApplication::processEvents();
    widget->grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString skins = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    // The chooser lists the skins of the folder given, and is shown with each skin recorded:
    // in a settings file of its own.
    QTemporaryDir settings;
    TProgramFolders folders;
    folders.UserSkins = skins;
    folders.SettingsFile = settings.filePath("pivella.Ini");

    QWidget calc;
    calc.setObjectName("Frm_Calc");
    calc.setWindowTitle(" Calculatrice RPN");
    calc.setFixedSize(CalcWideWidth, CalcClientHeight);
    const CalcLayout layout = BuildCalcLayout(&calc);
    layout.Pan_P->show();
    layout.Chp_1->setText("3.14159265359");
    layout.Chp_Y->setText("12");
    layout.Chp_M->setText("0");
    for (const char* level : {"3.14159265359", "12", "0", "0"})
        layout.Lbx_1->addItem(level);
    MainMenu menu = BuildMainMenu(&calc);

    TSkinStore store = MakeMainStore();
    TSkinEngine engine(nullptr, ProgramContext(folders));
    engine.MainForm = &calc;
    engine.OnAfterSkinForm = [&](QObject*, QWidget* window, const QString&) {
        if (window == &calc)
            engine.SetThemeColor(ApplyMainAfterSkin(window->palette().color(QPalette::Window),
                                                    menu.Pop_Calc2, layout.Pan_Fd)
                                     .Theme);
    };
    calc.show();

    QStringList names = QDir(skins).entryList({"*.skn"}, QDir::Files, QDir::Name);
    names.prepend(QString()); // the built-in skin
    for (const QString& name : names) {
        const QString tag = name.isEmpty() ? QStringLiteral("BuiltIn") : QFileInfo(name).baseName();
        QString refusal;
        if (name.isEmpty())
            engine.LoadFromStore(store, 0);
        else if (!engine.SetSkinFile(skins + name, &refusal))
            qWarning("refused: %s: %s", qPrintable(name), qPrintable(refusal));
        Save(&calc, out + "/calc-" + tag + ".png");

        menu.Pop_Calc2->popup(calc.mapToGlobal(QPoint(40, 40)));
        Save(menu.Pop_Calc2, out + "/menu-" + tag + ".png");
        menu.Pop_Calc2->hide();

        engine.RecordSkinFile(name.isEmpty() ? QString() : skins + name);
        TFrm_SkinCalc chooser(engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        Save(&chooser, out + "/chooser-" + tag + ".png");
        chooser.hide();

        std::unique_ptr<TMessageForm> box(BuildMessageForm(
            "Confirmez la suppression du skin " + tag +
                "\n( Par sécurité ce skin sera mis dans la corbeille )",
            MtConfirmation, MbYes | MbNo, MrYes, 0, 0, true, {engine.ThemeColor()}));
        box->show();
        Save(box.get(), out + "/confirm-" + tag + ".png");
    }
    return 0;
}
