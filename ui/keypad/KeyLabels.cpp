/*
 * Builds a button's key names in a fixed order: its key code with the modifier it is held with,
 * its Ctrl letter, each typed character, then the desktop's key, joined with commas.
 */
#include "ui/keypad/KeyLabels.h"

#include <QStringList>

namespace {

namespace Vk = VirtualKey;

QString CodeName(int code) {
    switch (code) {
    case Vk::Back:
        return QStringLiteral("Retour arrière");
    case Vk::Return:
        return QStringLiteral("Entrée");
    case Vk::Escape:
        return QStringLiteral("Échap");
    case Vk::Up:
        return QStringLiteral("Flèche haut");
    case Vk::Down:
        return QStringLiteral("Flèche bas");
    case Vk::Delete:
        return QStringLiteral("Suppr");
    case Vk::DeadCircumflex:
        // An empty name adds nothing to the list, so the row's typed "^" is what names this key.
        return QString(); // named by its character
    default:
        // The 24 function keys are numbered from F1: code F1 + 9 gives "F10".
        if (code >= Vk::F1 && code < Vk::F1 + 24)
            return QStringLiteral("F%1").arg(code - Vk::F1 + 1);
        return QString();
    }
}

QString HeldName(Held held) {
    switch (held) {
    case Held::Ctrl:
        return QStringLiteral("Ctrl+");
    case Held::ShiftOnly:
        return QStringLiteral("Maj+");
    case Held::Any:
    // These two get no prefix: a code bound without Ctrl is named as the plain key.
    case Held::NoCtrl:
        break;
    }
    return QString();
}

} // namespace

QString KeyLabel(const KeyBindings& keys) {
    QStringList names;
    if (const QString code = CodeName(keys.code); !code.isEmpty())
        names << HeldName(keys.held) + code;
    if (keys.ctrlLetter != 0) names << QStringLiteral("Ctrl+") + QLatin1Char(keys.ctrlLetter);
    if (keys.typed != nullptr) {
        for (const char* c = keys.typed; *c != 0; ++c) {
            const QString character{QLatin1Char(*c)};
            // Each character gives a name of its own, so Typed(".,") reads "., ,".
            names << (keys.typedInClassicOnly ? character + QStringLiteral(" (mode classique)")
                                              : character);
        }
    }
    if (keys.desktopKey != nullptr) names << QString::fromUtf8(keys.desktopKey);
    return names.join(QStringLiteral(", "));
}
