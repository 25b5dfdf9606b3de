#pragma once
// TForm4, the language window: the four languages of the user interface and an OK
// button that stores the choice. Modal, without border icons; the rules are the
// core's (lang/language_choice.h).

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

#include "app/error_display.h"
#include "platform/interaction.h"

namespace aerotally::app {

class TForm4 : public QDialog {
    Q_OBJECT

public:
    TForm4(QWidget* owner, std::filesystem::path programDirectory, ErrorDisplay showError);

    // The selected entry's text (Windows-1252).
    [[nodiscard]] std::string SelectedLanguage() const;

private:
    void ComboBox1Change(int index);
    void Button1Click();

    const std::filesystem::path programDirectory_;
    const ErrorDisplay showError_;
    const Interaction ui_;

    QComboBox ComboBox1;
    QPushButton Button1;
};

// Shows the language window modally: the chosen name when it closed with OK (its
// handler has stored it already), no value otherwise. The core's LanguageWindow.
[[nodiscard]] std::optional<std::string> ShowLanguageWindow(QWidget* owner,
                                                            const std::filesystem::path& programDirectory,
                                                            const ErrorDisplay& showError);

}  // namespace aerotally::app
