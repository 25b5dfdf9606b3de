#pragma once
// TForm2, the Info window: the maker's web address, the program's name and its
// version. Modal; a click on the address opens it in the user's browser.

#include <QDialog>
#include <QLabel>
#include <QString>

#include <functional>
#include <string>

namespace aerotally::app {

// Hands a web address to the user's browser.
using OpenWebAddress = std::function<void(const QString& address)>;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    // Centred over owner, with the caption as given. makerAddress is Windows-1252;
    // without openAddress the system's browser is asked.
    TForm2(QWidget* owner, const QString& caption, std::string makerAddress, OpenWebAddress openAddress = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label3Click();

    const std::string makerAddress_;
    const OpenWebAddress openAddress_;

    QLabel Label3;
    QLabel Label1;
    QLabel Label2;
};

}  // namespace aerotally::app
