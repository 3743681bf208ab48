// The skin engine SkinEngine and the skin store SkinStore (the window's are WindowSkins'
// members, shell/WindowSkins.h): they give every window of the program the colours of one skin
// (SkinFile.h) through Qt palettes and style sheets.
//
// A skin reaches a window as an explicit palette on each of its widgets and, on the largest
// parts of the window that hold no excluded control, a style sheet made from the skin's colours
// followed by the skin's own style sheet and by the widget's own sheet. Controls marked to
// keep their own colours (toolbox/Unskinned.h) keep the palette and style sheet they had before
// the first skin; their children are skinned as usual.
//
// Windows opened later are skinned when they are first shown. After each window has been
// skinned, OnAfterSkinForm runs; what it changes on that window stays until the next skin.
#pragma once

#include "toolbox/ProgramContext.h"
#include "ui/skins/SkinFile.h"

#include <QColor>

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// A list of named skins kept inside the program.
class SkinStore {
public:
    struct Item {
        QString Name;
        QByteArray Text; // the skin in the file format
    };
    void Add(const QString& name, QByteArrayView text);
    int Count() const { return int(items_.size()); }
    // Null when index is out of range.
    const Item* At(int index) const;

private:
    std::vector<Item> items_;
};

// Gives `widget` a style sheet of its own that the skins alone apply, after their own rules:
// for a widget that needs no sheet while no skin is applied, so that it is not worked through
// a sheet twice at start.
void SetSkinOwnStyleSheet(QWidget* widget, const QString& sheet);

// The main window's store: item 0, "SkinItem0", is the built-in skin.
SkinStore MakeMainStore();

class SkinEngine : public QObject {
    Q_OBJECT
public:
    // The engine starts active on the built-in skin. The program's context gives the skins
    // folders and the settings file where the chosen skin is recorded.
    explicit SkinEngine(QObject* owner = nullptr, const ProgramContext& context = {});
    ~SkinEngine() override;

    // The program's main window: skinned after every other window.
    QPointer<QWidget> MainForm;

    // Set the skin file: when the file exists and reads without fault, it becomes the skin and
    // every window of the program is repainted with it (true). A missing file, or one the reader
    // refuses, changes nothing (false); `refusal`, when given, then receives the reason
    // (SkinRefusalText), and is cleared otherwise.
    bool SetSkinFile(const QString& path, QString* refusal = nullptr);
    // The file of the skin in use; empty for a skin from a store.
    QString SkinFile() const { return skinFile_; }

    // The skin the user chose, as the settings record it ("Application"/"SkinFile"): the full
    // path of its file, empty for the built-in skin. It may name a file that no longer exists.
    // Only these two change it (RecordedSkin.cpp).
    QString RecordedSkinFile() const { return recordedSkinFile_; }
    // The program's folders and settings file the engine was made for.
    const ProgramContext& Context() const { return context_; }

    // The colour menus, panels and dialogs are tinted from: the main window's colour as the last
    // skin applied left it, or the system button-face colour while no skin has been applied.
    QColor ThemeColor() const;
    // Only the main window's after-skin step sets it (ui/skins/SkinDerivedColors.h).
    void SetThemeColor(const QColor& color) { themeColor_ = color; }

    // Reads it from the settings; without a record, "Guirelax.skn" of the skins folders.
    void ReadRecordedSkin();
    // Records `path` (empty: the built-in skin) here and in the settings.
    void RecordSkinFile(const QString& path);

    // Load a stored skin: the store's skin at index becomes the skin and every window is
    // repainted (true). An index beyond the store's items does nothing (false).
    bool LoadFromStore(const SkinStore& store, int index);

    // Skin one window with the current skin at once; null is ignored.
    void SkinForm(QWidget* window);

    // The skin in use (its palette and style sheet: SkinSheet.h).
    const SkinData& Current() const { return skin_; }

    // Runs after each window has been skinned: sender (this engine), the window, its name.
    std::function<void(QObject* sender, QWidget* window, const QString& name)> OnAfterSkinForm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the widget keeps its own colours.
    bool IsExcluded(const QWidget* widget) const;
    void Use(const SkinData& skin, const QString& file);
    void SkinAllWindows();

    ProgramContext context_;
    QColor themeColor_;
    SkinData skin_;
    QString skinFile_;
    QString recordedSkinFile_;
    QPalette palette_;
    QPalette labelPalette_; // of labels on a pane whose buttons share a face
    QString sheet_;
    int generation_ = 1;
};
