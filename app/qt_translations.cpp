/*
 * Keeps at most one Qt translator installed and swaps it when the language changes. translator_
 * and language_ are set together or are both empty, so after a failed load the next call tries
 * again.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "lang/language_choice.h"

namespace aerotally::app {

QtTranslations::~QtTranslations() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

void QtTranslations::use(std::string_view languageName) {
    const std::string_view code = LanguageCode(languageName);
    const QString wanted = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    if (language() == wanted) return;
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    language_.clear();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + wanted, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return;
    }
    // Qt stores only the pointer, so translator_ must keep the object alive while it is installed.
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    language_ = wanted;
}

}  // namespace aerotally::app
