/*
 * Gives each arithmetic fault the French text the error box shows, full stop included.
 */
#include "engine/Fault.h"

namespace pivella {

const char* FaultText(Fault fault) {
    switch (fault) {
    case Fault::Overflow:
        return "Débordement en virgule flottante.";
    case Fault::InvalidOperation:
        return "Opération en virgule flottante incorrecte.";
    case Fault::DivisionByZero:
        return "Division par zéro.";
    case Fault::None:
        break;
    }
    // Reached for Fault::None and for any value outside the named cases.
    return "";
}

} // namespace pivella
