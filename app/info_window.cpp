/*
 * Builds a small modal dialog of three centred labels and makes the top one clickable. The
 * constructor shows the address converted from Windows-1252, while the unconverted string is kept
 * for the IsWebAddress checks. An event filter on the address label turns a mouse release into
 * openMakerAddress, which checks again before it hands the address to the given function or to the
 * desktop's browser.
 */
#include "app/info_window.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QUrl>

#include <utility>

#include "app/fitted_text.h"
#include "app/look.h"
#include "app/qt_text.h"
#include "game/info_rules.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 210;
constexpr int kClientHeight = 115;
constexpr int kAddressMargin = 8;  // the address keeps clear of the window's edges

void PlaceLabel(QLabel& label, const char* name, QRect geometry, int pointSize, bool bold) {
    label.setObjectName(QLatin1String(name));
    label.setGeometry(geometry);
    label.setFont(LabelFont(pointSize, bold));
    label.setTextFormat(Qt::PlainText);  // the address is a setting anybody may edit
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// A label that opens its address: blue, underlined, with the hand cursor.
void ShowAsLink(QLabel& label) {
    // Starts from the label's present font, so a size already fitted to the width survives the
    // underlining.
    QFont font = label.font();
    font.setUnderline(true);
    label.setFont(font);
    SetColour(label, QPalette::WindowText, LinkColour());
    label.setCursor(Qt::PointingHandCursor);
}

}  // namespace

InfoWindow::InfoWindow(QWidget* owner, const QString& caption, std::string makerAddress, OpenWebAddress openAddress)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      makerAddress_(std::move(makerAddress)),
      openAddress_(std::move(openAddress)),
      addressLabel_(this),
      nameLabel_(QStringLiteral("aeroTALLY"), this),
      versionLabel_(QStringLiteral("Version " AEROTALLY_SHOWN_VERSION), this) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(caption);
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, WindowColour());

    PlaceLabel(addressLabel_, "Label3", QRect(0, 16, 209, 17), 10, false);
    const QString address = FromCp1252(makerAddress_);
    addressLabel_.setText(address);
    // Needs PlaceLabel to have run, since it measures the font and width set there: 209 less two
    // margins of 8 leaves 193 pixels for the text.
    addressLabel_.setFont(FontFitting(addressLabel_.font(), address, addressLabel_.width() - 2 * kAddressMargin));
    // Installed for every address, web or not; openMakerAddress decides whether a click does
    // anything.
    addressLabel_.installEventFilter(this);
    if (IsWebAddress(makerAddress_)) ShowAsLink(addressLabel_);
    PlaceLabel(nameLabel_, "Label1", QRect(0, 40, 209, 25), 14, true);
    PlaceLabel(versionLabel_, "Label2", QRect(0, 72, 209, 17), 10, false);
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button counts, and the event still goes on to the label afterwards.
    if (watched == &addressLabel_ && event->type() == QEvent::MouseButtonRelease) openMakerAddress();
    return QDialog::eventFilter(watched, event);
}

void InfoWindow::openMakerAddress() {
    // Only web addresses go to the shell: a hand-edited setting must not start a
    // local program or open a local file.
    if (!IsWebAddress(makerAddress_)) return;
    const QString address = FromCp1252(makerAddress_);
    // An empty std::function tests false, which is the case for the constructor's default
    // argument.
    if (openAddress_) {
        openAddress_(address);
    } else {
        QDesktopServices::openUrl(QUrl(address));
    }
}

}  // namespace aerotally::app
