// Keys on a pane that shares one face (ui/keypad/SharedButtonFace.h) look exactly like keys the
// skin's style sheet reaches itself: in every skin (one after another, as the chooser changes them,
// and back to the built-in one), for every state of a key (at rest, under the mouse, pressed,
// disabled) and every kind of key (caption, bold caption, picture, picture beside its caption),
// and so do the pane's labels. Under a skin made of colours alone the sharing pane has no sheet.
#include "UiTestSupport.h"

#include "toolbox/Unskinned.h"
#include "ui/Fonts.h"
#include "ui/glyphs/GlyphList.h"
#include "ui/keypad/FlatButton.h"
#include "ui/keypad/SharedButtonFace.h"
#include "ui/skins/SkinEngine.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QString ShippedSkins = QStringLiteral(PIVELLA_SHIPPED_SKINS);

// A window with a pane of keys and a label, as the calculator's face is built.
struct KeyWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* pane = nullptr;
    std::vector<FlatButton*> keys;
    QLabel* label = nullptr;

    explicit KeyWindow(bool shareFace) {
        window->resize(300, 80);
        // A control keeping its own colours beside the pane, as the calculator's displays do:
        // the skin's sheet then goes on the pane, not on the whole window.
        KeepUnskinned(new QWidget(window.get()));
        pane = new QWidget(window.get());
        pane->setGeometry(0, 0, 300, 80);
        if (shareFace) ShareButtonFace(pane);
        const auto add = [this](const QString& caption, bool bold, int glyph,
                                Qt::ToolButtonStyle style) {
            auto* key = new FlatButton(pane);
            key->setGeometry(int(keys.size()) * 70 + 4, 4, 66, 30);
            key->SetNormalFont(PixelFont(QStringLiteral("Arial"), 13, bold));
            key->setText(caption);
            if (glyph != NoGlyph) {
                key->setIconSize(QSize(20, 20));
                key->setIcon(QIcon(GlyphFromList(glyph, 20)));
            }
            key->setToolButtonStyle(style);
            keys.push_back(key);
        };
        add(QStringLiteral("7"), false, NoGlyph, Qt::ToolButtonTextOnly);
        add(QStringLiteral("Entrée"), true, NoGlyph, Qt::ToolButtonTextOnly);
        add(QString(), false, 0, Qt::ToolButtonIconOnly);
        add(QStringLiteral("C"), false, 1, Qt::ToolButtonTextBesideIcon);
        label = new QLabel(QStringLiteral("Fix"), pane);
        label->setGeometry(4, 40, 60, 20);
    }
};

enum class KeyState { Rest, UnderMouse, Pressed, Disabled };

void SetState(FlatButton* key, KeyState state) {
    key->setAttribute(Qt::WA_UnderMouse, state == KeyState::UnderMouse);
    key->setDown(state == KeyState::Pressed);
    key->setEnabled(state != KeyState::Disabled);
}

} // namespace

class SharedButtonFaceTest : public QObject {
    Q_OBJECT

private slots:
    void keysAndLabelsLookAsUnderTheSheet() {
        KeyWindow shared(true), sheeted(false);
        SkinEngine engine;
        QStringList skins{QString()}; // the built-in skin the engine starts with
        for (const QString& name :
             QDir(ShippedSkins).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name))
            skins.append(ShippedSkins + QLatin1Char('/') + name);
        skins.append(QString()); // and back to it after skins with sheets of their own
        shared.window->show();
        sheeted.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shared.window.get()));
        QVERIFY(QTest::qWaitForWindowExposed(sheeted.window.get()));
        const SkinStore store = MakeMainStore();
        int colourOnly = 0;
        for (const QString& skin : skins) {
            if (skin.isEmpty())
                QVERIFY(engine.LoadFromStore(store, 0));
            else
                QVERIFY(engine.SetSkinFile(skin));
            const QString name = skin.isEmpty() ? QStringLiteral("built-in") : skin;
            const bool ownSheet = !engine.Current().StyleSheet.trimmed().isEmpty();
            // Under a skin made of colours alone the pane has no sheet and its keys none either.
            QCOMPARE(ButtonFaceModel(shared.keys[0]) == nullptr, ownSheet);
            if (!ownSheet) {
                ++colourOnly;
                QVERIFY(shared.pane->styleSheet().isEmpty());
            }
            QVERIFY(ButtonFaceModel(sheeted.keys[0]) == nullptr);
            for (KeyState state :
                 {KeyState::Rest, KeyState::UnderMouse, KeyState::Pressed, KeyState::Disabled})
                for (std::size_t k = 0; k < shared.keys.size(); ++k) {
                    SetState(shared.keys[k], state);
                    SetState(sheeted.keys[k], state);
                    QVERIFY2(shared.keys[k]->grab().toImage() == sheeted.keys[k]->grab().toImage(),
                             qPrintable(QStringLiteral("%1: key %2, state %3")
                                            .arg(name)
                                            .arg(k)
                                            .arg(int(state))));
                    SetState(shared.keys[k], KeyState::Rest);
                    SetState(sheeted.keys[k], KeyState::Rest);
                }
            QVERIFY2(shared.label->grab().toImage() == sheeted.label->grab().toImage(),
                     qPrintable(name));
        }
        QVERIFY(colourOnly >= 3); // the built-in skin twice and shipped skins
    }
};

int main(int argc, char** argv) {
    PrivateHome();
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    SharedButtonFaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SharedButtonFaceTest.moc"
