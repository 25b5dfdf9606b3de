#pragma once
// Menus and menu entries whose captions follow the language. Each is made with
// the text id of its caption, so an entry without one does not compile; the
// window hands every one its text when the language changes.

#include <QAction>
#include <QMenu>
#include <QString>

namespace aerotally::app {

class CaptionedAction : public QAction {
    Q_OBJECT

public:
    CaptionedAction(int textId, QObject* parent) : QAction(parent), textId_(textId) {}

    [[nodiscard]] int textId() const { return textId_; }
    // A caption "-" makes the entry a separator, which shows no text.
    void showCaption(const QString& caption);

private:
    int textId_;
};

class CaptionedMenu : public QMenu {
    Q_OBJECT

public:
    CaptionedMenu(int textId, QWidget* parent) : QMenu(parent), textId_(textId) {}

    [[nodiscard]] int textId() const { return textId_; }
    void showCaption(const QString& caption) { menuAction()->setText(caption); }

private:
    int textId_;
};

}  // namespace aerotally::app
