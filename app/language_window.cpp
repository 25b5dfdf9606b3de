#include "app/language_window.h"

#include <QFont>
#include <QPalette>

#include <utility>

#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "lang/language_choice.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 162;
constexpr int kClientHeight = 62;
const QPoint kScreenPosition(500, 249);
const QColor kBackground(179, 149, 115);

}  // namespace

TForm4::TForm4(QWidget* owner, std::filesystem::path programDirectory, ErrorDisplay showError)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      programDirectory_(std::move(programDirectory)),
      showError_(std::move(showError)),
      ui_(QtInteraction(this)),
      ComboBox1(this),
      Button1(QStringLiteral("OK"), this) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Language"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    move(kScreenPosition);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);

    ComboBox1.setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1.setGeometry(8, 8, 145, 21);
    ComboBox1.clear();
    for (std::string_view name : kLanguageNames) ComboBox1.addItem(FromCp1252(name));
    ComboBox1.setCurrentIndex(0);

    Button1.setObjectName(QStringLiteral("Button1"));
    Button1.setGeometry(8, 37, 145, 20);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    Button1.setFont(font);

    connect(&ComboBox1, &QComboBox::activated, this, &TForm4::ComboBox1Change);
    connect(&Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

std::string TForm4::SelectedLanguage() const { return ToCp1252(ComboBox1.currentText()); }

void TForm4::ComboBox1Change(int index) {
    const int kept = KeepLanguageSelection(index, programDirectory_, ui_);
    if (kept != index) ComboBox1.setCurrentIndex(kept);
}

void TForm4::Button1Click() {
    // The window closes with OK whatever happens; an error is shown first.
    try {
        (void)ConfirmLanguage(ComboBox1.currentIndex(), programDirectory_);
    } catch (const std::exception& error) {
        if (showError_) showError_(error);
    }
    accept();
}

std::optional<std::string> ShowLanguageWindow(QWidget* owner, const std::filesystem::path& programDirectory,
                                              const ErrorDisplay& showError) {
    TForm4 window(owner, programDirectory, showError);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.SelectedLanguage();
}

}  // namespace aerotally::app
