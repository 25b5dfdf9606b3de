/*
 * Turns lines of Windows-1252 text, plain or rich, into blocks of the Qt document, each with its
 * own character format. Appended lines and the paragraphs of a rich text file share lineCount_,
 * which tells whether the document's one empty block is still to be used or a new block must be
 * inserted. Emptying goes through clearView so that the count starts again with the document;
 * clear alone would leave a blank line on top. loadFile hands plain files to appendLines but
 * builds rich ones itself, since their paragraphs each carry an alignment.
 */
#include "app/text_area.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "app/look.h"
#include "app/qt_text.h"
#include "platform/rtf_reader.h"
#include "text/text_file.h"

namespace aerotally::app {
namespace {

QTextCharFormat ToCharFormat(const CharFormat& format) {
    QTextCharFormat result;
    result.setFontFamilies({TextFontFamily()});
    result.setFontPointSize(format.size);
    result.setForeground(ToQColor(format.color));
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontUnderline(format.underline);
    return result;
}

QTextCharFormat ToCharFormat(const RtfRun& run) {
    QTextCharFormat result;
    result.setFontFamilies({TextFontFamily()});
    result.setFontPointSize(run.size);
    result.setForeground(QColor(run.color.red, run.color.green, run.color.blue));
    result.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(run.italic);
    result.setFontUnderline(run.underline);
    return result;
}

Qt::Alignment ToAlignment(RtfAlignment alignment) {
    switch (alignment) {
        case RtfAlignment::Center: return Qt::AlignHCenter;
        case RtfAlignment::Right: return Qt::AlignRight;
        case RtfAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat BlockFormat(Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    return format;
}

}  // namespace

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    // Governs only what the user pastes or drops; text inserted through a cursor still keeps its
    // formats.
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(LabelFont(8));
    document()->setUndoRedoEnabled(false);  // a view, never edited: no history to keep of a long chat
}

void TextArea::clearView() {
    clear();
    alignment_ = Qt::AlignLeft;
    lineCount_ = 0;
}

void TextArea::showView(const TextView& view) {
    clearView();
    alignment_ = view.alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    appendLines(view.lines);
}

// One edit: the document is laid out once, not once a line.
void TextArea::appendLines(const std::vector<TextLine>& lines) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const TextLine& line : lines) appendLine(cursor, line);
    cursor.endEditBlock();
}

// Goes to the end first because a new cursor stands at the document's start. The block gets the
// character format as well as the text, so that an empty line still has the height of its font.
void TextArea::appendLine(QTextCursor& cursor, const TextLine& line) {
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat format = ToCharFormat(line.format);
    // The empty document already holds the block of the first line.
    if (lineCount_ == 0) {
        cursor.setBlockFormat(BlockFormat(alignment_));
        cursor.setBlockCharFormat(format);
    } else {
        cursor.insertBlock(BlockFormat(alignment_), format);
    }
    cursor.insertText(FromCp1252(line.text), format);
    ++lineCount_;
}

void TextArea::loadFile(const std::filesystem::path& path) {
    // Read before clearing, so that a file that cannot be read leaves the present view as it was.
    const TextLines file = TextLines::ReadFile(path);
    clearView();
    if (!LooksLikeRtf(file.text())) {
        const CharFormat plain;  // the text area's own font: Arial 8 pt, black
        std::vector<TextLine> lines;
        lines.reserve(file.size());
        for (std::size_t i = 0; i < file.size(); ++i) lines.push_back({std::string(file[i]), plain});
        appendLines(lines);
        moveCursor(QTextCursor::Start);
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // The first paragraph takes the cleared document's empty block, so three paragraphs give three
    // blocks, not four.
    bool first = true;
    for (const RtfParagraph& paragraph : ReadRtf(file.text()).paragraphs) {
        const QTextBlockFormat block = BlockFormat(ToAlignment(paragraph.alignment));
        if (first) {
            cursor.setBlockFormat(block);
            first = false;
        } else {
            cursor.insertBlock(block);
        }
        for (const RtfRun& run : paragraph.runs) {
            // A line break inside a paragraph stays one: Qt's line separator.
            QString text = FromCp1252(run.text);
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, ToCharFormat(run));
        }
        // Counted like lines, so that a later appendLines opens a new block instead of running on
        // in the file's last paragraph.
        ++lineCount_;
    }
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
}

}  // namespace aerotally::app
