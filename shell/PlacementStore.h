// The window placement store: saves the window's position into the settings file at the close
// request and puts it back when the window is first shown, as long as the screen's dots per
// inch have not changed. Keys (toolbox/SettingsTable.h), in the section given: "FormVersion",
// "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos" and "Visible".
#pragma once

#include "toolbox/SettingsTable.h"

#include <QRect>
#include <QString>

class QWidget;

class TPlacementStore {
public:
    static constexpr int Version = 0;

    void SetSection(const QString& section) { section_ = section; }
    QString Section() const { return section_; }

    // Writes the placement keys for `window` ("Visible" as given) in one replacement of the
    // settings file.
    void Save(const QWidget* window, bool visible) const;

    // Moves `window` to the saved position when one was saved at the current dots per inch.
    // A saved rectangle that would leave the window off every screen is not applied: the
    // window then stays where it is (centred on a first run). Returns true when moved.
    bool Restore(QWidget* window) const;

    // The screen's dots per inch as saved ("PixelsPerInch").
    static int ScreenPixelsPerInch(const QWidget* window);

private:
    QString section_ = QString::fromLatin1(Settings::PlacementSection);
};
