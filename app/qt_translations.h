#pragma once
// Qt's own texts (the file dialogs, the standard buttons of the message boxes) in
// the language of the user interface, from the translations installed with Qt.

#include <QString>
#include <QTranslator>

#include <memory>
#include <string_view>

namespace aerotally::app {

class QtTranslations {
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Qt's texts for languageName (Windows-1252, a name of the language window);
    // Qt's own English where no translation for it is installed.
    void use(std::string_view languageName);

    // The language of the installed translation ("de", "en", ...), empty without one.
    [[nodiscard]] const QString& language() const { return language_; }

private:
    std::unique_ptr<QTranslator> translator_;
    QString language_;
};

}  // namespace aerotally::app
