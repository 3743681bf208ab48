// Draws the calculator's layout, the skin chooser and a confirmation dialog in the built-in
// skin and in every skin of a folder, and saves each as a PNG, for a person to judge the skins
// (a skin the reader refuses is named on the error output with its line and reason):
//   skin_gallery <skins folder> <output folder>
// Run it under Xvfb (tests/ui/skin_screenshots.sh) or with QT_QPA_PLATFORM=offscreen.
#include "toolbox/IniFile.h"
#include "toolbox/MessageForm.h"
#include "ui/MainMenu.h"
#include "ui/WindowControls.h"
#include "ui/skins/SkinChooser.h"
#include "ui/skins/SkinDerivedColors.h"
#include "ui/skins/SkinEngine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
    ProgramFolders folders;
    folders.UserSkins = skins;
    folders.SettingsFile = settings.filePath("pivella.Ini");

    QWidget calc;
    calc.setObjectName("Frm_Calc");
    calc.setWindowTitle(" Calculatrice RPN");
    calc.setFixedSize(CalcWideWidth, CalcClientHeight);
    WindowControls layout = BuildWindowControls(&calc);
    BuildStackPanel(&calc, layout);
    layout.stackPanel->show();
    layout.xField->setText("3.14159265359");
    layout.yField->setText("12");
    layout.memoryField->setText("0");
    static const std::deque<std::string> levels = {"3.14159265359", "12", "0", "0"};
    ShowStackLevels(layout.stackList, levels);
    MainMenu menu = BuildMainMenu(&calc);

    SkinStore store = MakeMainStore();
    SkinEngine engine(nullptr, ProgramContext(folders));
    engine.MainForm = &calc;
    engine.OnAfterSkinForm = [&](QObject*, QWidget* window, const QString&) {
        if (window == &calc)
            engine.SetThemeColor(ApplyMainAfterSkin(window->palette().color(QPalette::Window),
                                                    menu.menu, layout.backgroundPanel)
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

        menu.menu->popup(calc.mapToGlobal(QPoint(40, 40)));
        Save(menu.menu, out + "/menu-" + tag + ".png");
        menu.menu->hide();

        engine.RecordSkinFile(name.isEmpty() ? QString() : skins + name);
        SkinChooser chooser(engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        Save(&chooser, out + "/chooser-" + tag + ".png");
        chooser.hide();

        std::unique_ptr<MessageForm> box(BuildMessageForm(
            "Confirmez la suppression du skin " + tag +
                "\n( Par sécurité ce skin sera mis dans la corbeille )",
            MtConfirmation, MbYes | MbNo, MrYes, 0, 0, true, {engine.ThemeColor()}));
        box->show();
        Save(box.get(), out + "/confirm-" + tag + ".png");
    }
    return 0;
}
