#pragma once
// ScorePanel (component Panel1): score and ammunition on the left, one row per
// kill class on the right, each figure with its bar. The core computes every text
// and bar width (stats/score_panel.h); the panel only puts them on its components,
// which carry their component names as object names.

#include <QFrame>
#include <QLabel>
#include <QString>

#include <memory>
#include <vector>

#include "stats/score_panel.h"

namespace aerotally::app {

class ScorePanel : public QFrame {
    Q_OBJECT

public:
    explicit ScorePanel(QWidget* parent = nullptr);
    ~ScorePanel() override;

    // The captions that follow the language: Label1, Label3, Label9, Label10,
    // Label7 and Label8 (texts 22 to 27).
    void setCaptions(const QString& label1, const QString& label3, const QString& label9, const QString& label10,
                     const QString& label7, const QString& label8);

    // Puts each text on the label of that name; labels sized to their text grow or
    // shrink with it. Texts for the Radio class (lblRadio1) add its row, in logs of
    // game versions 4.1x; the eight rows then stand closer together. A text wider than its label's room is drawn in a
    // smaller font, so that every figure shows whole. Names the panel does not hold are passed over.
    void showTexts(const std::vector<PanelLabel>& labels);

    // Sets each bar of that name to its width; the height stays.
    void showBars(const std::vector<PanelBar>& bars);

private:
    enum class Box { Left, Centred, SizedToText };
    struct LabelLayout {
        QString name;
        QRect geometry;  // for a label sized to its text only the place counts
        int room = 0;  // the widest a label sized to its text may grow
        int pixelHeight = 13;
        Box box = Box::Left;
        bool underline = false;
        QColor colour = Qt::black;
    };
    struct Text {
        std::unique_ptr<QLabel> label;
        bool sizedToText = false;
        int room = 0;  // the width the text must fit into
        QFont font;  // the layout's font, for texts that fit
        Qt::Alignment alignment;
    };

    void addLabel(const LabelLayout& labelLayout);
    void addBar(const QString& name, QPoint place, QColor colour);
    void addPicture(const QString& name, QRect geometry, const QString& resource);
    void placeKillRows(bool radio);
    static void setText(Text& text, const QString& caption);
    [[nodiscard]] Text* findText(const QString& name);

    std::vector<Text> texts_;
    std::vector<std::unique_ptr<QWidget>> bars_;
    std::vector<std::unique_ptr<QLabel>> pictures_;
};

}  // namespace aerotally::app
