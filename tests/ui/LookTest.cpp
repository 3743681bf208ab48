// What the user sees: the calculator's controls drawn in every shipped skin and in the built-in
// one (text readable on its background, the about box's own colours), the Fix spin box's arrow
// buttons, the memory field inside its frame, the stack list's whole rows and long texts, the
// hint look, the check items of the menu, the gap of the Clear button and the order of the skin
// list. Everything is measured on the pictures the widgets draw (offscreen platform).
#include "UiTestSupport.h"

#include "toolbox/FramedPanel.h"
#include "toolbox/WindowHelpers.h"
#include "ui/FixSpinBox.h"
#include "ui/Fonts.h"
#include "ui/HintLook.h"
#include "ui/MainMenu.h"
#include "ui/StackList.h"
#include "ui/WindowControls.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ArtLabel.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/keypad/FlatButton.h"
#include "ui/skins/HighContrast.h"
#include "ui/skins/SkinChooser.h"
#include "ui/skins/SkinDerivedColors.h"
#include "ui/skins/SkinEngine.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include <map>
#include <memory>

namespace {

const QString ShippedSkins = QStringLiteral(PIVELLA_SHIPPED_SKINS);

// Every shipped skin file, and "" for the built-in skin.
QStringList SkinsToTry() {
    QStringList skins{QString()};
    for (const QString& name :
         QDir(ShippedSkins).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name))
        skins.append(ShippedSkins + QLatin1Char('/') + name);
    return skins;
}

QString SkinLabel(const QString& path) {
    return path.isEmpty() ? QStringLiteral("built-in") : QFileInfo(path).baseName();
}

// Colours of a picture region, with how often each occurs.
std::map<QRgb, int> Histogram(const QImage& image, const QRect& region) {
    std::map<QRgb, int> counts;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return counts;
}

QColor MostCommon(const std::map<QRgb, int>& counts) {
    QRgb best = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) {
            most = n;
            best = rgb;
        }
    return QColor::fromRgb(best);
}

// Pixels of the region within `tolerance` (per channel) of the colour.
int CountNear(const QImage& image, const QRect& region, const QColor& color, int tolerance = 24) {
    int n = 0;
    for (const auto& [rgb, count] : Histogram(image, region)) {
        const QColor c = QColor::fromRgb(rgb);
        if (std::abs(c.red() - color.red()) <= tolerance &&
            std::abs(c.green() - color.green()) <= tolerance &&
            std::abs(c.blue() - color.blue()) <= tolerance)
            n += count;
    }
    return n;
}

// The calculator's controls on a window, skinned as the calculator window is: after each skin
// the window's colour gives the theme colour and the background panel's tint.
struct SkinnedCalc {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    WindowControls layout;
    SkinEngine engine;
    bool loaded = false; // the skin asked for is the one on screen

    explicit SkinnedCalc(const QString& skin) {
        layout = BuildWindowControls(form.get());
        BuildStackPanel(form.get(), layout);
        form->setFixedSize(CalcWideWidth, CalcClientHeight);
        layout.stackPanel->show();
        engine.MainForm = form.get();
        engine.OnAfterSkinForm = [this](QObject*, QWidget* window, const QString&) {
            if (window == form.get())
                engine.SetThemeColor(ApplyMainAfterSkin(form->palette().color(QPalette::Window),
                                                        nullptr, layout.backgroundPanel)
                                         .Theme);
        };
        loaded = skin.isEmpty() || engine.SetSkinFile(skin);
        if (skin.isEmpty()) engine.SkinForm(form.get());
    }
};

} // namespace

class LookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog;

private slots:
    void init() { watchdog = std::make_unique<ModalWatchdog>(); }
    void cleanup() { QVERIFY(!watchdog->Fired()); }

    void skins_data() {
        QTest::addColumn<QString>("skin");
        for (const QString& skin : SkinsToTry())
            QTest::newRow(qPrintable(SkinLabel(skin))) << skin;
    }

    // Expected: every label on the calculator's background (Y, X, M, Fix, the stack panel's
    // row labels, the stack panel's title) reads at 4.5:1 or better on what lies behind it.
    void labels_read_on_their_background_in_every_skin_data() { skins_data(); }
    void labels_read_on_their_background_in_every_skin() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        const WindowControls& controls = calc.layout;
        QList<QLabel*> labels{controls.yLabel, controls.xLabel, controls.memoryLabel,
                              controls.fixLabel, controls.registersCaption};
        for (QLabel* row : controls.stackRowLabels)
            labels.append(row);
        for (QLabel* label : labels) {
            // Whole pixels of the text colour only: the measure is of colours, not shapes.
            QFont solid = label->font();
            solid.setStyleStrategy(QFont::NoAntialias);
            label->setFont(solid);
        }
        const QImage picture = calc.form->grab().toImage();
        for (QLabel* label : labels) {
            // Only the part where the text lies (the Fix label's box reaches under the spin box).
            const int textWidth =
                std::min(label->width(), label->fontMetrics().horizontalAdvance(
                                             label->text().section(QLatin1Char('\n'), 0, 0)) +
                                             2);
            QRect box(label->mapTo(calc.form.get(), QPoint(0, 0)), label->size());
            if (label->alignment() & Qt::AlignLeft) box.setWidth(textWidth);
            const auto counts = Histogram(picture, box);
            const QColor background = MostCommon(counts);
            double best = 1;
            for (const auto& [rgb, n] : counts)
                best = std::max(best, ContrastRatio(QColor::fromRgb(rgb), background));
            QVERIFY2(best >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                    .arg(label->objectName(), label->text(), background.name())
                                    .arg(best, 0, 'f', 2)));
        }
    }

    // Expected: the registers' texts (Y, X, memory) read at 4.5:1 or better in every skin, and
    // at 7:1 in the high-contrast skin, where the labels reach 7:1 too.
    void register_texts_read_in_every_skin_data() { skins_data(); }
    void register_texts_read_in_every_skin() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        const WindowControls& controls = calc.layout;
        const double least = SkinLabel(skin) == QStringLiteral("Contraste") ? 7 : 4.5;
        QList<QWidget*> texts{controls.yField, controls.xField, controls.memoryField};
        for (QLineEdit* field : {controls.yField, controls.xField, controls.memoryField})
            field->setText(QStringLiteral("-1.234567E+89"));
        if (least > 4.5) {
            for (QWidget* label :
                 {controls.yLabel, controls.xLabel, controls.memoryLabel, controls.fixLabel})
                texts.append(label);
            for (QLabel* row : controls.stackRowLabels)
                texts.append(row);
        }
        for (QWidget* text : texts) {
            QFont solid = text->font();
            solid.setStyleStrategy(QFont::NoAntialias);
            text->setFont(solid);
        }
        const QImage picture = calc.form->grab().toImage();
        for (QWidget* text : texts) {
            const QRect box(text->mapTo(calc.form.get(), QPoint(0, 0)), text->size());
            const auto counts = Histogram(picture, box);
            const QColor background = MostCommon(counts);
            double best = 1;
            for (const auto& [rgb, n] : counts)
                best = std::max(best, ContrastRatio(QColor::fromRgb(rgb), background));
            QVERIFY2(best >= least, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                   .arg(text->objectName(), background.name())
                                                   .arg(best, 0, 'f', 2)));
        }
    }

    // Expected: in the high-contrast skin every key's caption or picture reads at 7:1 on its
    // face, as it is and under the mouse, and every key's border stands out from the panel
    // around it (3:1) on each of its four sides.
    void high_contrast_keys_read_and_show_their_borders() {
        SkinnedCalc calc(ShippedSkins + QStringLiteral("/Contraste.skn"));
        QVERIFY(calc.loaded);
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        // The background panel's tint, inside its one-pixel frame.
        const QColor panel = calc.layout.backgroundPanel->grab().toImage().pixelColor(2, 2);
        for (FlatButton* key : calc.layout.keypadButtons) {
            if (!key->isVisibleTo(calc.form.get())) continue;
            QFont solid = key->font();
            solid.setStyleStrategy(QFont::NoAntialias);
            key->SetNormalFont(solid);
            for (bool hover : {false, true}) {
                key->setAttribute(Qt::WA_UnderMouse, hover);
                key->style()->unpolish(key);
                key->style()->polish(key);
                const QImage picture = key->grab().toImage();
                const QRect face = picture.rect().adjusted(3, 3, -3, -3);
                const auto counts = Histogram(picture, face);
                const QColor background = MostCommon(counts);
                double best = 1;
                for (const auto& [rgb, n] : counts)
                    best = std::max(best, ContrastRatio(QColor::fromRgb(rgb), background));
                const QString what = key->objectName() + (hover ? " (mouse over)" : "");
                QVERIFY2(best >= 7, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                                   .arg(what)
                                                   .arg(best, 0, 'f', 2)
                                                   .arg(background.name())));
                const int w = picture.width(), h = picture.height();
                for (const QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0),
                                          QPoint(w / 2, h - 1)}) {
                    const QColor border = picture.pixelColor(edge);
                    QVERIFY2(ContrastRatio(border, panel) >= 3,
                             qPrintable(what + QStringLiteral(" border ") + border.name()));
                }
            }
        }
    }

    // Expected: the menus' texts read on their gradient and on the highlighted item.
    void menu_texts_read_in_every_skin_data() { skins_data(); }
    void menu_texts_read_in_every_skin() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        const DerivedSkinColors d = DeriveSkinColors(calc.form->palette().color(QPalette::Window));
        QVERIFY2(ContrastRatio(d.MenuText, d.MenuGradientFrom) >= 4.5, qPrintable(d.Theme.name()));
        QVERIFY2(ContrastRatio(d.MenuText, d.MenuGradientTo) >= 4.5, qPrintable(d.Theme.name()));
        QVERIFY2(ContrastRatio(d.MenuActiveText, d.MenuActiveItem) >= 4.5,
                 qPrintable(d.Theme.name()));
        QVERIFY2(ContrastRatio(d.MainMenuText, d.MainMenuFrom) >= 4.5, qPrintable(d.Theme.name()));
        QVERIFY2(ContrastRatio(d.MainMenuText, d.MainMenuTo) >= 4.5, qPrintable(d.Theme.name()));
    }

    // Expected: after each skin the main menu's background runs from left to right from
    // ColorBlend(white, theme, 2, 8) to the theme colour (the theme colour being the window's),
    // and the notification area's menu from the theme colour to ColorBlend(theme, #808080, 3, 8).
    // A theme so dark that no text colour reads on both ends of the main menu's gradient gives
    // it the notification area's gradient instead (only "Minuit" among the shipped skins).
    void menu_gradients_follow_the_theme_colour_data() { skins_data(); }
    void menu_gradients_follow_the_theme_colour() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        MainMenu m = BuildMainMenu(calc.form.get());
        QMenu tray;
        tray.addAction(QStringLiteral("Afficher / Réduire la calculatrice"));
        const QColor window = calc.form->palette().color(QPalette::Window);
        ApplyMainAfterSkin(window, m.menu, nullptr, &tray);
        const QColor theme = window.toRgb();
        const QColor white(Qt::white);
        const QColor trayRight = ColorBlend(theme, QColor(0x80, 0x80, 0x80), 3, 8);
        const bool dark = SkinLabel(skin) == QStringLiteral("Minuit");
        const struct {
            QMenu* menu;
            QColor left, right;
        } menus[] = {
            {m.menu, dark ? theme : ColorBlend(white, theme, 2, 8), dark ? trayRight : theme},
            {&tray, theme, trayRight},
        };
        for (const auto& [menu, left, right] : menus) {
            menu->popup(QPoint(0, 0));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QImage picture = menu->grab().toImage();
            // Inside the one-pixel frame, beside the items (the separators' rows too).
            const int y = picture.height() - 2;
            const QColor first = picture.pixelColor(1, y);
            const QColor last = picture.pixelColor(picture.width() - 2, y);
            const auto near = [](const QColor& a, const QColor& b) {
                return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
                       std::abs(a.blue() - b.blue()) <= 3;
            };
            QVERIFY2(near(first, left), qPrintable(menu->objectName() + " starts " + first.name() +
                                                   ", not " + left.name()));
            QVERIFY2(near(last, right), qPrintable(menu->objectName() + " ends " + last.name() +
                                                   ", not " + right.name()));
            menu->close();
        }
    }

    // Expected: the highlighted menu item, which shows the keyboard's place in the menu, stands
    // out at 3:1 or better from the menu around it by its frame in every skin, and reads at 7:1
    // (text and frame) in the high-contrast skin.
    void menu_highlight_stands_out_in_every_skin_data() { skins_data(); }
    void menu_highlight_stands_out_in_every_skin() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        const DerivedSkinColors d = DeriveSkinColors(calc.form->palette().color(QPalette::Window));
        const bool high = IsHighContrastSkin(calc.engine.Current().Colors);
        QCOMPARE(high, SkinLabel(skin) == QStringLiteral("Contraste"));
        const double least = high ? 7 : 3;
        for (const QColor& neighbour : {d.MenuActiveItem, d.MenuGradientFrom, d.MenuGradientTo})
            QVERIFY2(ContrastRatio(d.MenuActiveFrame, neighbour) >= least,
                     qPrintable(d.MenuActiveFrame.name() + " on " + neighbour.name()));
        QVERIFY(ContrastRatio(d.MenuActiveText, d.MenuActiveItem) >= (high ? 7 : 4.5));
    }

    // Expected: a push button that has the keyboard focus stands out at 3:1 or better from the
    // face it had without it, its caption readable on it (7:1 in the high-contrast skin).
    void focused_button_shows_in_every_skin_data() { skins_data(); }
    void focused_button_shows_in_every_skin() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        QWidget dialog;
        auto* plain = new QPushButton(QStringLiteral("Abandonner"), &dialog);
        auto* focused = new QPushButton(QStringLiteral("Par défaut"), &dialog);
        plain->setGeometry(10, 10, 96, 28);
        focused->setGeometry(120, 10, 96, 28);
        calc.engine.SkinForm(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        const QColor face = plain->grab().toImage().pixelColor(48, 20);
        const QImage picture = focused->grab().toImage();
        const QColor fill = MostCommon(Histogram(picture, picture.rect()));
        QVERIFY2(ContrastRatio(fill, face) >= 3, qPrintable(fill.name() + " after " + face.name()));
        const bool high = IsHighContrastSkin(calc.engine.Current().Colors);
        const FocusedButtonColors colors = FocusedButtonColorsOf(calc.engine.Current().Colors);
        QCOMPARE(fill, colors.fill);
        QVERIFY(ContrastRatio(colors.text, colors.fill) >= (high ? 7 : 4.5));
    }

    // Expected: in the high-contrast skin every text of the about box reads at 7:1 on the box,
    // its red and blue texts keeping their hue (darker); other skins keep its colours (below).
    void about_box_reads_at_7_to_1_in_the_high_contrast_skin() {
        SkinnedCalc calc(ShippedSkins + QStringLiteral("/Contraste.skn"));
        QVERIFY(calc.loaded);
        AboutBox box(nullptr, BuildFileVersion(), calc.engine.ThemeColor());
        box.MeetContrast(HighContrastRatio);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QColor background = box.backgroundPanel->Color();
        for (QLabel* label : box.backgroundPanel->findChildren<QLabel*>()) {
            if (qobject_cast<ArtLabel*>(label) != nullptr || label->text().isEmpty()) continue;
            const QColor text = label->palette().color(QPalette::WindowText);
            QVERIFY2(ContrastRatio(text, background) >= 7,
                     qPrintable(label->text() + ": " + text.name() + " on " + background.name()));
        }
        const QColor red = box.downloadLink->palette().color(QPalette::WindowText);
        QVERIFY(red.red() > 4 * std::max(red.green(), red.blue()));
    }

    // Expected: the about box shows its red version and support lines, its blue links, its
    // red download link and its dark blue OK, whatever the skin.
    void about_box_keeps_its_colours_in_every_skin_data() { skins_data(); }
    void about_box_keeps_its_colours_in_every_skin() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        AboutBox box(nullptr, BuildFileVersion(), calc.engine.ThemeColor());
        box.show(); // the engine skins a window when it is first shown
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage picture = box.grab().toImage();
        const struct {
            QWidget* widget;
            QColor color;
        } expected[] = {
            {box.versionLabel, QColor(0xD5, 0x00, 0x00)},
            {box.supportAddress, QColor(0xD5, 0x00, 0x00)},
            {box.mailLink, QColor(0x00, 0x00, 0xFF)},
            {box.siteLink, QColor(0x00, 0x00, 0xFF)},
            {box.forumLink, QColor(0x00, 0x00, 0xFF)},
            {box.downloadLink, QColor(0xFF, 0x00, 0x00)},
            {box.okButton, QColor(0x00, 0x00, 0x6F)},
            {box.descriptionLabel, QColor(Qt::black)},
            {box.systemLabel, QColor(Qt::black)},
        };
        for (const auto& [widget, color] : expected) {
            const QRect box_(widget->mapTo(&box, QPoint(0, 0)), widget->size());
            QVERIFY2(CountNear(picture, box_, color) >= 10,
                     qPrintable(widget->objectName() + QLatin1Char(' ') + color.name() +
                                QStringLiteral(" hardly drawn")));
        }
        // The site's and the forum's links are 14 high, their text whole in it.
        for (LinkLabel* link : {box.siteLink, box.forumLink}) {
            QCOMPARE(link->height(), 14);
            QVERIFY(link->fontMetrics().tightBoundingRect(link->text()).height() <= 14);
        }
        // A visited link turns purple, also under a skin.
        box.siteLink->Opener = [](const QUrl&) { return true; };
        QTest::mouseClick(box.siteLink, Qt::LeftButton);
        const QImage visited = box.grab().toImage();
        QVERIFY(CountNear(visited, box.siteLink->geometry(), QColor(0x80, 0x00, 0x80)) >= 10);
    }

    // Expected: two arrow buttons a user can see and hit; a click steps the value by one and
    // leaves none of it selected.
    void fix_spin_box_arrows_are_drawn_and_answer_clicks() {
        SkinnedCalc calc{QString()};
        auto* fix = qobject_cast<FixSpinBox*>(calc.layout.fixBox);
        QVERIFY(fix != nullptr);
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        fix->setValue(4);
        const QImage picture = fix->grab().toImage();
        for (const QRect& button : {fix->UpButtonRect(), fix->DownButtonRect()}) {
            QVERIFY(button.width() >= 12 && button.height() >= 9);
            QVERIFY2(CountNear(picture, button, QColor(0x30, 0x2E, 0x26), 40) >= 10,
                     "no arrow to see");
        }
        QTest::mouseClick(fix, Qt::LeftButton, {}, fix->UpButtonRect().center());
        QCOMPARE(fix->value(), 5);
        QVERIFY(!fix->HasSelectedText());
        QTest::mouseClick(fix, Qt::LeftButton, {}, fix->DownButtonRect().center());
        QTest::mouseClick(fix, Qt::LeftButton, {}, fix->DownButtonRect().center());
        QCOMPARE(fix->value(), 3);
        QVERIFY(!fix->HasSelectedText());
    }

    // Expected: the memory field lies inside its frame; the frame shows on all four sides, in
    // both modes' widths.
    void memory_frame_shows_on_every_side() {
        SkinnedCalc calc{QString()};
        FramedPanel* mem = calc.layout.memoryPanel;
        for (int extra : {0, 47}) {
            mem->resize(203 + extra, 22);
            QCoreApplication::processEvents();
            const QImage picture = mem->grab().toImage();
            const QColor frame(0x66, 0x62, 0x53);
            const int w = picture.width(), h = picture.height();
            int off = 0;
            for (int x = 0; x < w; ++x)
                off += (QColor(picture.pixel(x, 0)) != frame) +
                       (QColor(picture.pixel(x, h - 1)) != frame);
            for (int y = 0; y < h; ++y)
                off += (QColor(picture.pixel(0, y)) != frame) +
                       (QColor(picture.pixel(w - 1, y)) != frame);
            QCOMPARE(off, 0);
        }
    }

    // Expected: on a scaled screen (1.5, 2) the memory field's frame is as thick along the
    // field as beside it: no piece of frame, no dark line, inside the frame's own width.
    void memory_frame_stays_at_the_edges_when_scaled_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void memory_frame_stays_at_the_edges_when_scaled() {
        QFETCH(double, scale);
        SkinnedCalc calc{QString()};
        FramedPanel* mem = calc.layout.memoryPanel;
        calc.layout.memoryField->clear(); // no text: any dark pixel inside is a piece of frame
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        QImage picture(QSize(qCeil(mem->width() * scale), qCeil(mem->height() * scale)),
                       QImage::Format_RGB32);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::white);
        mem->render(&picture);
        const int edge = qCeil(scale);
        const QRect inside = picture.rect().adjusted(edge, edge, -edge, -edge);
        const QColor frame(0x66, 0x62, 0x53);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                QVERIFY2(ContrastRatio(picture.pixelColor(x, y), frame) > 2,
                         qPrintable(QStringLiteral("frame colour at %1, %2").arg(x).arg(y)));
    }

    // Expected: the X field is 19 pixels high and shows every digit, the sign, the point and
    // the exponent wholly (nothing cut at its top or bottom), in every skin.
    void x_field_is_19_high_and_shows_whole_digits_data() { skins_data(); }
    void x_field_is_19_high_and_shows_whole_digits() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        QLineEdit* x = calc.layout.xField;
        QCOMPARE(x->height(), 19);
        QCOMPARE(calc.layout.yField->height(), 18);
        QVERIFY(x->geometry().bottom() < calc.layout.registersPanel->contentsRect().bottom() + 1);
        const QString digits = QStringLiteral("-0123456789.E+");
        x->setText(digits);
        QFont solid = x->font();
        solid.setStyleStrategy(QFont::NoAntialias);
        x->setFont(solid);
        const QImage picture = x->grab().toImage();
        // The rows where the text's ink lies (the top border line left out).
        int top = -1, bottom = -1;
        for (int y = 1; y < picture.height(); ++y)
            for (int px = 0; px < picture.width(); ++px)
                if (qGray(picture.pixel(px, y)) < 128) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
        QVERIFY2(top > 1 && bottom < picture.height() - 1,
                 qPrintable(QStringLiteral("ink from row %1 to %2 of %3")
                                .arg(top)
                                .arg(bottom)
                                .arg(picture.height())));
        // As tall as the digits drawn with room to spare: none is cut.
        const int inkHeight =
            QFontMetrics(solid).tightBoundingRect(QStringLiteral("0123456789")).height();
        QVERIFY2(bottom - top + 1 >= inkHeight - 1,
                 qPrintable(QStringLiteral("%1 rows of ink, digits %2 high")
                                .arg(bottom - top + 1)
                                .arg(inkHeight)));
    }

    // Expected: the stack list has no border of its own in any skin: its first row's white
    // reaches the list's edges.
    void stack_list_has_no_border_data() { skins_data(); }
    void stack_list_has_no_border() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        StackList* list = calc.layout.stackList;
        const std::deque<std::string> levels{"1", "2", "3", "4"}; // the list reads them as it draws
        ShowStackLevels(list, levels);
        QCoreApplication::processEvents();
        QCOMPARE(list->frameWidth(), 0);
        const QImage picture = list->grab().toImage();
        for (const QPoint edge : {QPoint(0, 8), QPoint(picture.width() - 1, 8), QPoint(60, 0)})
            QVERIFY2(picture.pixelColor(edge) == QColor(Qt::white),
                     qPrintable(picture.pixelColor(edge).name()));
    }

    // Expected: whole rows only; a scroll bar once the levels are more than the rows, through
    // which every level can be seen, and the widest level texts still whole beside it.
    void stack_list_shows_whole_rows_and_scrolls_to_every_level() {
        SkinnedCalc calc{QString()};
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        StackList* list = calc.layout.stackList;
        std::deque<std::string> levels;
        for (int i = 0; i < 10; ++i)
            levels.push_back(std::to_string(i));
        ShowStackLevels(list, levels);
        QCoreApplication::processEvents();
        QCOMPARE(list->viewport()->height() % StackRowHeight, 0);
        QVERIFY(list->viewport()->height() >= 14 * StackRowHeight);
        QVERIFY(!list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());

        levels.clear();
        for (int i = 0; i < 30; ++i)
            levels.push_back(i == 29 ? "-1.07150860718627E301" : std::to_string(i));
        ShowStackLevels(list, levels);
        QCoreApplication::processEvents();
        QScrollBar* bar = list->LevelScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(list->RowsShown() * StackRowHeight, list->viewport()->height()); // whole rows
        QCOMPARE(list->model()->rowCount(), list->RowsShown());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->FirstShown(), 0); // level 0 on the first line
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("0"));
        QSet<QString> seen;
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                QVERIFY(list->visualRect(index).bottom() < list->viewport()->height());
                seen.insert(index.data().toString());
            }
        }
        QCOMPARE(seen.size(), 30);
        // The next change shows level 0 on the first line again.
        ShowStackLevels(list, levels);
        QCOMPARE(list->FirstShown(), 0);
        const int room = list->viewport()->width() - 5; // the row's text margins
        const QString widest = QString::fromStdString(levels.back());
        const QFont font = StackTextFont(list->font(), widest, room);
        QCOMPARE(StackTextShown(font, widest, room), widest);
        QVERIFY(font.pixelSize() >= 9);
    }

    // Expected: the whole text of a level, exponent included, in the room of a row.
    void stack_texts_are_never_cut_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "0";
        QTest::newRow("15 digits") << "-0.333333333333333";
        QTest::newRow("large, negative") << "-1.07150860718627E301";
        QTest::newRow("tiny, negative") << "-1.79769313486232E-308";
        QTest::newRow("largest") << "1.79769313486232E308";
    }
    void stack_texts_are_never_cut() {
        QFETCH(QString, text);
        SkinnedCalc calc{QString()};
        calc.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc.form.get()));
        StackList* list = calc.layout.stackList;
        const int room = list->viewport()->width() - 5; // the row's text margins
        const QFont font = StackTextFont(list->font(), text, room);
        const QString shown = StackTextShown(font, text, room);
        QVERIFY(QFontMetrics(font).horizontalAdvance(shown) <= room);
        QCOMPARE(shown, text); // the smaller font is enough for every double's text
        QVERIFY(font.pixelSize() >= 9);
        // Even far too little room keeps the sign and the exponent whole.
        const QString squeezed = StackTextShown(font, text, room / 2);
        if (text.contains(QLatin1Char('E')))
            QVERIFY(squeezed.endsWith(text.mid(text.indexOf(QLatin1Char('E')))));
        QCOMPARE(squeezed.front(), text.front());
    }

    // Expected: hints in Arial 12, wrapped at 400 pixels, after 500 ms.
    void hints_wrap_at_400_pixels_in_arial_12() {
        const QString hint = QStringLiteral(
            "Résultat ou 2ème terme de l'opération à effectuer ( CTRL + C pour copier dans le "
            "presse-papier )");
        const QFont font = HintFont();
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(QFontInfo(font).family(),
                 QFontInfo(PixelFont(QStringLiteral("Arial"), 12)).family());
        QVERIFY(font.families().contains(QStringLiteral("Arial")));
        const QString wrapped = WrapHintText(hint, font);
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 2);
        for (const QString& line : lines)
            QVERIFY(QFontMetrics(font).horizontalAdvance(line) <= HintTextWidth);
        QCOMPARE(QString(wrapped).replace(QLatin1Char('\n'), QLatin1Char(' ')), hint);
        // Short hints stay on one line; double spaces inside a line stay.
        QCOMPARE(WrapHintText(QStringLiteral("Division entière  Y DIV  X"), font),
                 QStringLiteral("Division entière  Y DIV  X"));

        InstallHintLook();
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), HintDelayMs);
        QCOMPARE(HintDelayMs, 500);
        QCOMPARE(QToolTip::font().pixelSize(), 12);
    }

    // Expected: in every skin a checked item of the menu differs plainly from an unchecked one.
    void checked_menu_items_stand_out_data() { skins_data(); }
    void checked_menu_items_stand_out() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        MainMenu m = BuildMainMenu(calc.form.get());
        PaintMainMenu(m.menu, DeriveSkinColors(calc.form->palette().color(QPalette::Window)));
        m.menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(m.menu));
        const QRect row = m.menu->actionGeometry(m.topMostItem);
        m.topMostItem->setChecked(false);
        const QImage off = m.menu->grab(row).toImage();
        m.topMostItem->setChecked(true);
        const QImage on = m.menu->grab(row).toImage();
        int changed = 0;
        for (int y = 0; y < off.height(); ++y)
            for (int x = 0; x < off.width(); ++x)
                if (ContrastRatio(off.pixelColor(x, y), on.pixelColor(x, y)) >= 3) ++changed;
        QVERIFY2(changed >= 60, qPrintable(QString::number(changed)));
        m.menu->close();
    }

    // Expected: 10 pixels between the Clear button's picture and its caption.
    void clear_caption_stands_10_pixels_from_its_picture_data() { skins_data(); }
    void clear_caption_stands_10_pixels_from_its_picture() {
        QFETCH(QString, skin);
        SkinnedCalc calc(skin);
        QVERIFY2(calc.loaded, qPrintable(skin));
        FlatButton* clear = calc.layout.clearAllButton;
        QPixmap solid(20, 20);
        solid.fill(QColor(0xFF, 0x00, 0xFF));
        clear->setIcon(QIcon(solid));
        clear->setText(QStringLiteral("Clear"));
        clear->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        clear->resize(97, 30);
        QFont font = clear->font();
        font.setStyleStrategy(QFont::NoAntialias);
        clear->SetNormalFont(font);
        const QImage picture = clear->grab().toImage();
        int pictureRight = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, 15) == QColor(0xFF, 0x00, 0xFF)) pictureRight = x;
        QVERIFY(pictureRight > 0);
        // The caption's first inked column: a pixel that reads against the button's face.
        const QColor face = picture.pixelColor(pictureRight + 2, 3);
        int captionLeft = -1;
        for (int x = pictureRight + 1; x < picture.width() - 3 && captionLeft < 0; ++x)
            for (int y = 6; y < 24; ++y)
                if (ContrastRatio(picture.pixelColor(x, y), face) >= 2) {
                    captionLeft = x;
                    break;
                }
        QVERIFY(captionLeft > 0);
        const int gap = captionLeft - pictureRight - 1; // the "C" has a side bearing of ~1 px
        QVERIFY2(gap >= 10 && gap <= 12, qPrintable(QString::number(gap)));
    }

    // Expected: the skin list in the order a person reads it.
    // The layouts name Windows families; each must draw with the very font Qt gives for that
    // name through the registered substitutions, bold or not, whatever way it is asked for.
    void named_families_draw_their_usual_fonts_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        for (const char* family : {"Arial", "Courier", "Courier New", "Verdana", "Arial Black"})
            for (bool bold : {false, true})
                QTest::addRow("%s%s", family, bold ? " bold" : "")
                    << QString::fromLatin1(family) << bold;
    }
    void named_families_draw_their_usual_fonts() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFont usual(family);
        usual.setPixelSize(13);
        usual.setBold(bold || family == QLatin1String("Arial Black"));
        const QFontInfo expected(usual);
        const QFontInfo drawn(PixelFont(family, 13, bold));
        QCOMPARE(drawn.family(), expected.family());
        QCOMPARE(drawn.styleName(), expected.styleName());
        QCOMPARE(drawn.pixelSize(), expected.pixelSize());
        QCOMPARE(drawn.bold(), expected.bold());
    }

    void skin_names_sort_as_a_person_would_data() {
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("letter case") << QStringList{"Minuit.skn", "azur.skn", "Banquise.skn"}
                                     << QStringList{"azur.skn", "Banquise.skn", "Minuit.skn"};
        QTest::newRow("accents") << QStringList{"Guirelax.skn", "Écume.skn", "Corail.skn",
                                                "emeraude.skn"}
                                 << QStringList{"Corail.skn", "Écume.skn", "emeraude.skn",
                                                "Guirelax.skn"};
        QTest::newRow("same name but case")
            << QStringList{"minuit.skn", "Minuit.skn", "Ardoise.skn"}
            << QStringList{"Ardoise.skn", "Minuit.skn", "minuit.skn"};
        QTest::newRow("digits and dots")
            << QStringList{"b2.skn", "b.skn", "B1.skn"} << QStringList{"b.skn", "B1.skn", "b2.skn"};
    }
    void skin_names_sort_as_a_person_would() {
        QFETCH(QStringList, found);
        QFETCH(QStringList, sorted);
        QCOMPARE(SortedSkinNames(found), sorted);
    }
};

int main(int argc, char** argv) {
    PrivateHome();
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    LookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LookTest.moc"
