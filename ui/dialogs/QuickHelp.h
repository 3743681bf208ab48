// The quick-help text of the calculator window and the pop-up that shows it (F1 and the menu).
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// The background panel's hint: a short part, "|", then the long quick-help text whose lines are
// joined by "\r\n" and whose bold runs are marked "[B]" ... "[]".
QString PanFdHint();

// The long part as rich text: "[B]" starts bold, "[]" ends it, line breaks kept.
QString QuickHelpHtml(const QString& marked);

// Shows the long part of the hint in a frameless pop-up 550 wide whose top-left corner is
// 70, 70 from the window's top-left corner, after moving the mouse pointer to 100, 100 from it.
// The pop-up closes at the next click or key. Returns the pop-up (owned by the window).
QWidget* ShowQuickHelp(QWidget* window);
