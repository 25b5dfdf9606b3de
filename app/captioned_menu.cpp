/*
 * Sets text and separator state together, so either kind can become the other.
 */
#include "app/captioned_menu.h"

namespace aerotally::app {

void CaptionedAction::showCaption(const QString& caption) {
    setText(caption);
    setSeparator(caption == QLatin1String("-"));
    if (isSeparator()) setText({});
}

}  // namespace aerotally::app
