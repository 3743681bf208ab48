/*
 * Judges a skin's colours by contrast ratio. IsHighContrastSkin checks seven text and background
 * pairs against HighContrastRatio. WithContrast moves a text colour towards black or white until
 * it reaches a given ratio. FocusedButtonColorsOf picks a focused button's fill and text, falling
 * back to black or white where the skin's highlight colours do not stand out enough.
 */
#include "ui/skins/HighContrast.h"

#include "ui/skins/SkinDerivedColors.h"
#include "ui/skins/SkinFile.h"

#include <utility>

bool IsHighContrastSkin(const SkinColors& c) {
    const std::pair<QColor, QColor> pairs[] = {
        {c.WindowText, c.Window},       {c.Text, c.Window},   {c.ButtonText, c.Button},
        {c.EditText, c.Edit},           {c.MenuText, c.Menu}, {c.HotTrackText, c.HotTrack},
        {c.ButtonHotText, c.ButtonHot},
    };
    for (const auto& [text, background] : pairs)
        if (ContrastRatio(text, background) < HighContrastRatio) return false;
    return true;
}

QColor WithContrast(const QColor& text, const QColor& background, double ratio) {
    // Moves towards whichever of black and white contrasts more with the background, so the last
    // step, black or white itself, is the best the loop can reach.
    const bool darken =
        ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
    const QColor towards = darken ? QColor(Qt::black) : QColor(Qt::white);
    QColor shown = text.toRgb();
    // Steps of a twentieth towards black or white: at worst black or white itself.
    for (int step = 1; step <= 20 && ContrastRatio(shown, background) < ratio; ++step) {
        // Each step mixes from the original text again, not from the previous result: step 10
        // gives k = 0.5, the halfway colour.
        const double k = step / 20.0;
        shown = QColor::fromRgbF(text.redF() + (towards.redF() - text.redF()) * k,
                                 text.greenF() + (towards.greenF() - text.greenF()) * k,
                                 text.blueF() + (towards.blueF() - text.blueF()) * k);
    }
    return shown;
}

namespace {

// Black or white, whichever reads better on `background`.
QColor BlackOrWhiteOn(const QColor& background) {
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

} // namespace

FocusedButtonColors FocusedButtonColorsOf(const SkinColors& c) {
    constexpr double IndicatorContrast = 3.0;
    // Under a high-contrast skin the focused text must keep the skin's own 7:1 promise rather than
    // 4.5:1.
    const double textContrast = IsHighContrastSkin(c) ? HighContrastRatio : 4.5;
    FocusedButtonColors focused;
    focused.fill = ContrastRatio(c.HotTrack, c.Button) >= IndicatorContrast
                       ? c.HotTrack
                       : BlackOrWhiteOn(c.Button);
    // Tested against the chosen fill: when the fill fell back to black, the text becomes
    // HotTrackText if it reads there, else white.
    focused.text = ContrastRatio(c.HotTrackText, focused.fill) >= textContrast
                       ? c.HotTrackText
                       : BlackOrWhiteOn(focused.fill);
    return focused;
}
