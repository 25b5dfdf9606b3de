#pragma once
// InfoWindow (component Form2): the maker's web address, the program's name and
// its version. Modal; a click on the address opens it in the user's browser.

#include <QDialog>
#include <QLabel>
#include <QString>

#include <functional>
#include <string>

namespace aerotally::app {

// Hands a web address to the user's browser.
using OpenWebAddress = std::function<void(const QString& address)>;

class InfoWindow : public QDialog {
    Q_OBJECT

public:
    // Centred over owner, with the caption as given. makerAddress is Windows-1252;
    // without openAddress the system's browser is asked.
    InfoWindow(QWidget* owner, const QString& caption, std::string makerAddress, OpenWebAddress openAddress = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMakerAddress();

    const std::string makerAddress_;
    const OpenWebAddress openAddress_;

    QLabel addressLabel_;
    QLabel nameLabel_;
    QLabel versionLabel_;
};

}  // namespace aerotally::app
