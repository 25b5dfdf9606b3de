#pragma once
// The program's look in one place: the colours its windows are painted in, the
// fonts of the windows and their labels, and the helper that paints a part of a
// widget. The score panel's bar colours come from the core, which the HTML page
// shares.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "platform/text_view.h"

namespace aerotally::app {

// The windows' and the score panel's background.
[[nodiscard]] QColor WindowColour();
[[nodiscard]] QColor TreeColour();
[[nodiscard]] QColor LinkColour();
[[nodiscard]] QColor ToQColor(const Rgb& colour);

// The windows' own font, which their child widgets take unless they set one.
[[nodiscard]] QFont WindowFont();
// The family of the labels', the buttons' and the text area's texts.
[[nodiscard]] QString TextFontFamily();
// The labels' and buttons' font: TextFontFamily, in pointSize or else the toolkit's size.
[[nodiscard]] QFont LabelFont(int pointSize = -1, bool bold = false);

// Paints role of the widget in colour, keeping the rest of its palette.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace aerotally::app
