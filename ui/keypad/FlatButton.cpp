#include "ui/keypad/FlatButton.h"

#include "ui/keypad/SharedButtonFace.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void FlatButton::SetHint(const QString& hint) {
    hint_ = hint;
    setAccessibleDescription(hint);
    setToolTip(showsTooltip_ ? hint : QString());
}

void FlatButton::SetShowsTooltip(bool shows) {
    showsTooltip_ = shows;
    SetHint(hint_);
}

void FlatButton::SetNormalFont(const QFont& font) {
    normalFont_ = font;
    setFont(underMouse() ? HotTrackFont() : font);
}

QFont FlatButton::HotTrackFont() const {
    QFont font = normalFont_;
    font.setBold(false);
    return font;
}

bool FlatButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        setFont(HotTrackFont());
        break;
    case QEvent::Leave:
        setFont(normalFont_);
        break;
    case QEvent::ToolTip:
        if (!showsTooltip_) return true;
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}

void FlatButton::changeEvent(QEvent* event) {
    // A style change that reaches the button before it is first polished (the skin's sheet
    // set on the keypad at start-up) skips QToolButton's handling: that only works out the
    // button's margins in a layout, which no keypad button is in, from the sheet's rules, and
    // polishing works out the rules afresh. Later changes, a new skin, are handled in full.
    if (event->type() == QEvent::StyleChange && !testAttribute(Qt::WA_WState_Polished)) {
        QWidget::changeEvent(event);
        return;
    }
    QToolButton::changeEvent(event);
}

void FlatButton::paintEvent(QPaintEvent* event) {
    // On a pane whose buttons share a face, the model's style draws the button as the model.
    const QWidget* model = ButtonFaceModel(this);
    if (model == nullptr && (toolButtonStyle() != Qt::ToolButtonTextBesideIcon || icon().isNull() ||
                             text().isEmpty())) {
        QToolButton::paintEvent(event);
        return;
    }
    const QWidget* drawnAs = model != nullptr ? model : this;
    QStyle* const style = drawnAs->style();
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (toolButtonStyle() != Qt::ToolButtonTextBesideIcon || icon().isNull() || text().isEmpty()) {
        style->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, drawnAs);
        return;
    }
    // The face without its label, then the picture and the caption each drawn by the style in
    // its own part of the button, so that they keep the colours of the button's state.
    QStyleOptionToolButton face = option;
    face.text.clear();
    face.icon = QIcon();
    style->drawComplexControl(QStyle::CC_ToolButton, &face, &painter, drawnAs);

    const int iconWidth = option.iconSize.width();
    const int textWidth = option.fontMetrics.horizontalAdvance(option.text);
    const int left = (width() - iconWidth - IconTextGap - textWidth) / 2;
    QStyleOptionToolButton picture = option;
    picture.toolButtonStyle = Qt::ToolButtonIconOnly;
    picture.text.clear();
    picture.rect = QRect(left, 0, iconWidth, height());
    style->drawControl(QStyle::CE_ToolButtonLabel, &picture, &painter, drawnAs);
    QStyleOptionToolButton caption = option;
    caption.toolButtonStyle = Qt::ToolButtonTextOnly;
    caption.icon = QIcon();
    caption.rect = QRect(left + iconWidth + IconTextGap, 0, textWidth, height());
    style->drawControl(QStyle::CE_ToolButtonLabel, &caption, &painter, drawnAs);
}
