// Controls that keep their own colours through every skin: the skin engine (ui/skins/SkinEngine.h)
// leaves their palette and style sheet as they are, and skins their children as usual. The mark
// is the dynamic property "skinned" set to false.
#pragma once

#include <QVariant>
#include <QWidget>

inline void KeepUnskinned(QWidget* control) {
    control->setProperty("skinned", false);
}

inline bool KeptUnskinned(const QWidget* control) {
    const QVariant skinned = control->property("skinned");
    return skinned.isValid() && !skinned.toBool();
}
