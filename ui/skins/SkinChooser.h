// The skin chooser SkinChooser: the skins of the skins folder in a list, each previewed on
// every window as the user walks the list; "Ok" records the previewed skin, "Par défaut" goes
// back to the built-in skin, "Abandonner" (and Escape) puts the recorded skin back. A skin the
// reader refuses is not previewed: the reason (line and fault) shows below the list instead, and
// it cannot be recorded. In the maker's development folders a skin can also be moved to the
// Trash.
#pragma once

#include "toolbox/FramedPanel.h"
#include "ui/skins/SkinEngine.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

// The skin file names in the order a person expects: letter case and accents ignored
// ("azur.skn" before "Minuit.skn", "Écume.skn" between "Corail.skn" and "Guirelax.skn"); names
// equal in that sense keep a fixed order.
QStringList SortedSkinNames(QStringList names);

class SkinChooser : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and fills it (FillList); the dialog is not ready yet.
    SkinChooser(SkinEngine& engine, const SkinStore& store, QWidget* parent = nullptr);

    // The skin last previewed in this dialog.
    QString PreviewedSkinFile() const { return PreviewSkinFile; }

    FramedPanel* listFrame = nullptr;
    QListWidget* skinList = nullptr;
    QLabel* refusalLabel = nullptr;
    QToolButton* deleteButton = nullptr;
    QPushButton* defaultButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Opening steps before the dialog is shown: placement (left 0: screen centre), kept on its
    // monitor, Delete button, readiness flag.
    void PrepareToShow(int left, int top);

    // The OK and Delete buttons' handlers; each has its own guard, so a call while its button is
    // disabled or hidden does nothing.
    void OnOk();
    void OnDelete();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void OnSkinSelected();
    void OnCancel();
    void OnDefault();
    // Returns true when the key was handled (Escape, or Delete where deleting is allowed).
    bool HandleKey(int key);
    // Full path of the selected skin file; empty without a selection.
    QString SelectedSkinFile() const;

    void ReadList();
    bool HasSelection() const;
    bool DeleteAllowed() const;
    void UpdateOkButton();
    void UpdateDeleteButton();
    // Shows why `file` was refused below the list (an empty reason hides it again).
    void ShowRefusal(const QString& file, const QString& reason);

    // The skin last previewed in this dialog.
    QString PreviewSkinFile;
    bool InSkinChange = false;
    // The selected skin when the reader refused it (its reason is on refusalLabel); else empty.
    QString RefusedSkinFile;
    SkinEngine& engine_;
    const SkinStore& store_;
    // False while created, true from just before the dialog is shown: the list and Delete act
    // only then.
    bool ready_ = false;
};

// Opens the chooser modally over the caller (chooseSkin: the main window, left + 300,
// top + 80) and returns its result (QDialog::Accepted for OK and "Par défaut").
int OpenSkinChooser(QWidget* caller, int left, int top, SkinEngine& engine, const SkinStore& store);
