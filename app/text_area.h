#pragma once
// TextArea (component RichEdit1): a read-only rich text box that shows the readme,
// the session report and the chat. Each line keeps the character format it was
// appended with; one paragraph alignment holds for the whole content.

#include <QTextCursor>
#include <QTextEdit>

#include <filesystem>
#include <vector>

#include "platform/text_view.h"

namespace aerotally::app {

class TextArea : public QTextEdit {
    Q_OBJECT

public:
    explicit TextArea(QWidget* parent = nullptr);

    // Removes every line; the alignment goes back to left.
    void clearView();
    // Clears and shows view.
    void showView(const TextView& view);
    // Appends lines after the present ones, in the present alignment.
    void appendLines(const std::vector<TextLine>& lines);
    // The file's whole content: a rich-text file with its formatting, any other
    // file as plain Windows-1252 lines. Raises FileOpenError when it cannot be read.
    void loadFile(const std::filesystem::path& path);

private:
    void appendLine(QTextCursor& cursor, const TextLine& line);

    Qt::Alignment alignment_ = Qt::AlignLeft;
    int lineCount_ = 0;
};

}  // namespace aerotally::app
