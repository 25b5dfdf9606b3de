/*
 * Keeps the colours and fonts as fixed values, built anew on each call, so a caller may alter its
 * copy freely.
 */
#include "app/look.h"

namespace aerotally::app {

QColor WindowColour() { return {179, 149, 115}; }
QColor TreeColour() { return {187, 187, 187}; }
QColor LinkColour() { return {0, 0, 255}; }
QColor ToQColor(const Rgb& colour) { return {colour.red, colour.green, colour.blue}; }

QFont WindowFont() { return {QStringLiteral("MS Sans Serif"), 8}; }
QString TextFontFamily() { return QStringLiteral("Arial"); }
QFont LabelFont(int pointSize, bool bold) {
    QFont font(TextFontFamily(), pointSize);
    font.setBold(bold);
    return font;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    // A widget's palette can only be read in place, so a copy is changed and set back.
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace aerotally::app
