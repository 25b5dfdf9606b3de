#include "app/fitted_text.h"

#include <QFontMetrics>

namespace aerotally::app {
namespace {

constexpr int kSmallestPixelSize = 6;
constexpr double kSmallestPointSize = 5;
constexpr double kPointStep = 0.5;

bool Fits(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text).width() <= width;
}

}  // namespace

QFont FontFitting(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    if (font.pixelSize() > 0) {
        for (int size = font.pixelSize(); size > kSmallestPixelSize && !Fits(fitted, text, width);) {
            fitted.setPixelSize(--size);
        }
    } else {
        for (double size = font.pointSizeF(); size > kSmallestPointSize && !Fits(fitted, text, width);) {
            size -= kPointStep;
            fitted.setPointSizeF(size);
        }
    }
    return fitted;
}

}  // namespace aerotally::app
