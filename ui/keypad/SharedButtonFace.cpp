/*
 * Keeps two dynamic properties on a pane, a flag that it shares a face and a guarded pointer to
 * its model button; a button finds its model through its direct parent only.
 */
#include "ui/keypad/SharedButtonFace.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char SharesFaceKey[] = "SharesButtonFace";
constexpr char FaceModelKey[] = "ButtonFaceModel";

} // namespace

void ShareButtonFace(QWidget* pane) {
    pane->setProperty(SharesFaceKey, true);
}

bool SharesButtonFace(const QWidget* pane) {
    return pane != nullptr && pane->property(SharesFaceKey).toBool();
}

void SetButtonFaceModel(QWidget* pane, QWidget* model) {
    pane->setProperty(FaceModelKey, QVariant::fromValue(QPointer<QObject>(model)));
}

QWidget* ButtonFaceModel(const QWidget* button) {
    const QWidget* pane = button->parentWidget();
    if (pane == nullptr || !SharesButtonFace(pane)) return nullptr;
    // The QPointer reads null once the model is destroyed, so a deleted model gives null here
    // rather than a dangling pointer.
    return qobject_cast<QWidget*>(pane->property(FaceModelKey).value<QPointer<QObject>>().data());
}
