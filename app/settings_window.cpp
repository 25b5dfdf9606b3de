#include "app/settings_window.h"

#include <QFont>
#include <QPalette>

#include <utility>

#include "app/qt_interaction.h"
#include "app/qt_text.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 265;
constexpr int kClientHeight = 106;
const QColor kBackground(179, 149, 115);

QFont Arial(bool bold = false) {
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(bold);
    return font;
}

QFont WindowFont() { return QFont(QStringLiteral("MS Sans Serif"), 8); }

}  // namespace

QValidator::State MinutesKeyFilter::validate(QString& input, int& /*position*/) const {
    for (const char key : ToCp1252(input)) {
        if (!MinutesKeyPasses(key)) return Invalid;
    }
    return Acceptable;
}

TForm3::TForm3(QWidget* owner, std::filesystem::path programDirectory, ErrorDisplay showError)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      programDirectory_(std::move(programDirectory)),
      showError_(std::move(showError)),
      ui_(QtInteraction(this)),
      cbLog(QStringLiteral("Log an/aus"), this),
      cbLogtime(QStringLiteral("Zeit mitlogen"), this),
      Label1(QStringLiteral("Logfile:"), this),
      txtFilename(this),
      Label2(QStringLiteral("Statistiken alle (sek):"), this),
      txtMinuten(this),
      minutesKeyFilter_(this),
      cmdDefault(QStringLiteral("Defaults"), this),
      cmdOk(QStringLiteral("OK"), this),
      cmdCancel(QStringLiteral("Cancel"), this) {
    setObjectName(QStringLiteral("Form3"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setFont(WindowFont());

    cbLog.setObjectName(QStringLiteral("cbLog"));
    cbLog.setGeometry(16, 16, 97, 17);
    cbLog.setFont(Arial());
    cbLog.setToolTip(QStringLiteral("Loging an/ausschalten"));

    cbLogtime.setObjectName(QStringLiteral("cbLogtime"));
    cbLogtime.setGeometry(16, 40, 97, 17);
    cbLogtime.setFont(Arial());
    cbLogtime.setToolTip(QStringLiteral("Zeit mitlogen an/ausschalten"));

    Label1.setObjectName(QStringLiteral("Label1"));
    Label1.setGeometry(120, 17, 35, 14);
    Label1.setFont(Arial());

    txtFilename.setObjectName(QStringLiteral("txtFilename"));
    txtFilename.setGeometry(160, 14, 89, 21);
    txtFilename.setToolTip(QStringLiteral("Namen des Logfiles eingeben"));

    Label2.setObjectName(QStringLiteral("Label2"));
    Label2.setGeometry(120, 41, 99, 14);
    Label2.setFont(Arial());

    txtMinuten.setObjectName(QStringLiteral("txtMinuten"));
    txtMinuten.setGeometry(224, 36, 25, 21);
    txtMinuten.setMaxLength(static_cast<int>(kMinutesMaxLength));
    txtMinuten.setValidator(&minutesKeyFilter_);
    txtMinuten.setToolTip(QStringLiteral("Statistiken alle ... Minuten erstellen"));

    const std::pair<QPushButton*, QRect> buttons[] = {
        {&cmdDefault, QRect(16, 66, 57, 25)}, {&cmdOk, QRect(128, 66, 59, 25)}, {&cmdCancel, QRect(192, 66, 59, 25)}};
    for (const auto& [button, geometry] : buttons) {
        button->setGeometry(geometry);
        button->setFont(Arial(true));
        button->setAutoDefault(false);  // Enter in a field presses no button
    }
    cmdDefault.setObjectName(QStringLiteral("cmdDefault"));
    cmdDefault.setToolTip(QStringLiteral("Standartwerte wiederherstellen"));
    cmdOk.setObjectName(QStringLiteral("cmdOk"));
    cmdCancel.setObjectName(QStringLiteral("cmdCancel"));

    setTabOrder(&cbLog, &cbLogtime);
    setTabOrder(&cbLogtime, &txtFilename);
    setTabOrder(&txtFilename, &txtMinuten);
    setTabOrder(&txtMinuten, &cmdDefault);
    setTabOrder(&cmdDefault, &cmdOk);
    setTabOrder(&cmdOk, &cmdCancel);

    // Only the user's edits reach the rules; what the rules set is shown without
    // running them again.
    connect(&cbLog, &QCheckBox::clicked, this, [this](bool checked) { state_.logChecked = checked; });
    connect(&cbLogtime, &QCheckBox::clicked, this, [this](bool checked) { state_.logTimeChecked = checked; });
    connect(&txtFilename, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.fileName = ToCp1252(text); });
    connect(&txtMinuten, &QLineEdit::textEdited, this, &TForm3::txtMinutenChange);
    connect(&cmdDefault, &QPushButton::clicked, this, &TForm3::cmdDefaultClick);
    connect(&cmdOk, &QPushButton::clicked, this, &TForm3::cmdOkClick);
    connect(&cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    LoadSettings(state_, programDirectory_, ui_);
    ShowState();
}

void TForm3::SetCaptions(const QString& caption, const QString& log, const QString& logTime, const QString& minutes) {
    setWindowTitle(caption);
    cbLog.setText(log);
    cbLogtime.setText(logTime);
    Label2.setText(minutes);
}

void TForm3::SetLanguageName(std::string languageName) { state_.FLanguageName = std::move(languageName); }

void TForm3::ShowState() {
    cbLog.setChecked(state_.logChecked);
    cbLogtime.setChecked(state_.logTimeChecked);
    // A field is only set when its text changes, so the cursor of the one being
    // edited stays where it is.
    const QString fileName = FromCp1252(state_.fileName);
    if (txtFilename.text() != fileName) txtFilename.setText(fileName);
    const QString minutes = FromCp1252(state_.minutes);
    if (txtMinuten.text() != minutes) txtMinuten.setText(minutes);
}

void TForm3::txtMinutenChange(const QString& text) {
    SetMinutesText(state_, ToCp1252(text), programDirectory_, ui_);
    ShowState();
}

void TForm3::cmdDefaultClick() {
    LoadDefaultSettings(state_, programDirectory_, ui_);
    ShowState();
}

void TForm3::cmdOkClick() {
    // The window closes with OK whatever happens; an error is shown first.
    try {
        (void)ConfirmSettings(state_, programDirectory_);
    } catch (const std::exception& error) {
        if (showError_) showError_(error);
    }
    accept();
}

}  // namespace aerotally::app
