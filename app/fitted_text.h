#pragma once
// Texts that must show whole in a box whose width the layout fixes: a text too
// wide for it is drawn in a smaller font, one step at a time, rather than cut.

#include <QFont>
#include <QString>

namespace aerotally::app {

// font itself when text fits into width, else the largest smaller size of it that
// does (or the smallest readable one). Pixel-sized fonts stay pixel-sized.
[[nodiscard]] QFont FontFitting(const QFont& font, const QString& text, int width);

}  // namespace aerotally::app
