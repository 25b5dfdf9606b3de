#include "app/fitted_text.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace aerotally::app {
namespace {

constexpr int kSmallestPixelSize = 6;
constexpr double kSmallestPointSize = 5;
constexpr double kPointStep = 0.5;

int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text).width();
}

// The sizes a too wide text may take: the font's own, then one step smaller at a
// time down to the smallest readable one, which is taken whether it fits or not.
class SizeSteps {
public:
    explicit SizeSteps(const QFont& font)
        : font_(font),
          pixels_(font.pixelSize() > 0),
          start_(pixels_ ? font.pixelSize() : font.pointSizeF()),
          step_(pixels_ ? 1 : kPointStep) {
        const double smallest = pixels_ ? kSmallestPixelSize : kSmallestPointSize;
        last_ = start_ > smallest ? static_cast<int>(std::ceil((start_ - smallest) / step_)) : 0;
    }

    [[nodiscard]] int last() const { return last_; }
    [[nodiscard]] double size(int k) const { return start_ - k * step_; }
    [[nodiscard]] QFont font(int k) const {
        QFont sized = font_;
        if (pixels_) {
            sized.setPixelSize(static_cast<int>(size(k)));
        } else {
            sized.setPointSizeF(size(k));
        }
        return sized;
    }
    // The step whose size is the largest at most `size`, within the steps.
    [[nodiscard]] int atMost(double size) const {
        return std::clamp(static_cast<int>(std::ceil((start_ - size) / step_)), 0, last_);
    }

private:
    QFont font_;
    bool pixels_;
    double start_;
    double step_;
    int last_ = 0;
};

}  // namespace

// A text's width grows with the font's size nearly in proportion, so the size is
// guessed from its width in the font itself and then corrected a step at a time:
// three or four sizes are measured instead of every one from the top, each of which
// would load a font engine of its own.
QFont FontFitting(const QFont& font, const QString& text, int width) {
    const SizeSteps steps(font);
    const int wide = TextWidth(font, text);
    if (wide <= width || steps.last() == 0) return font;
    const auto fits = [&](int k) { return k == steps.last() || TextWidth(steps.font(k), text) <= width; };
    int k = wide > 0 ? std::max(steps.atMost(steps.size(0) * width / wide), 1) : steps.last();
    if (fits(k)) {
        while (k > 1 && fits(k - 1)) --k;
    } else {
        while (!fits(++k)) {}
    }
    return steps.font(k);
}

}  // namespace aerotally::app
