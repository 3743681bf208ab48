/*
 * A flat, text-only tool button that never takes focus. Its hint always serves as the accessible
 * description, but it is the tooltip only while tooltips are on. While the pointer is over it, it
 * shows its font without bold.
 */
#include "ui/SpeedButton.h"

#include <QEvent>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSpeedButton::SetHint(const QString& hint) {
    hint_ = hint;
    setAccessibleDescription(hint);
    setToolTip(showsTooltip_ ? hint : QString());
}

void TSpeedButton::SetShowsTooltip(bool shows) {
    showsTooltip_ = shows;
    // Applying the stored hint again makes the tooltip follow the new setting.
    SetHint(hint_);
}

void TSpeedButton::SetNormalFont(const QFont& font) {
    normalFont_ = font;
    // If the pointer is already over the button, the hover font stays until Leave.
    setFont(underMouse() ? HotTrackFont() : font);
}

QFont TSpeedButton::HotTrackFont() const {
    QFont font = normalFont_;
    font.setBold(false);
    return font;
}

bool TSpeedButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        setFont(HotTrackFont());
        break;
    case QEvent::Leave:
        setFont(normalFont_);
        break;
    case QEvent::ToolTip:
        // Swallowing the event means no tooltip appears.
        if (!showsTooltip_) return true;
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}
