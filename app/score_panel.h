#pragma once
// ScorePanel (component Panel1): score and ammunition on the left, one row per
// kill class on the right, each figure with its bar. The core computes every text
// and bar width (stats/score_panel.h); the panel only puts them on its widgets,
// whose object names are the handles its tests find them by.

#include <QFrame>
#include <QLabel>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "stats/score_panel.h"

namespace aerotally::app {

class ScorePanel : public QFrame {
    Q_OBJECT

public:
    explicit ScorePanel(QWidget* parent = nullptr);
    ~ScorePanel() override;

    // The captions that follow the language, from the top of the left column down.
    void setCaptions(const QString& totalScore, const QString& ammunition, const QString& rockets, const QString& bombs,
                     const QString& averagePerKill, const QString& hitsNeeded);

    // Puts the core's texts on their labels and sets the bars to their widths (the
    // heights stay); labels sized to their text grow or shrink with it. A ninth kill
    // row, the Radio class of game versions 4.1x, adds its row; the rows then stand
    // closer together. A text wider than its label's room is drawn in a smaller
    // font, so that every figure shows whole.
    void showContents(const ScorePanelContents& contents);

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

    // The widgets of a figure of the left column, and of a kill row.
    struct FigureWidgets {
        std::size_t text = 0;  // into texts_
        QWidget* bar = nullptr;
    };
    struct KillRowWidgets {
        QLabel* picture = nullptr;
        std::size_t enemy = 0;
        std::size_t friendly = 0;
        QWidget* enemyBar = nullptr;
        QWidget* friendlyBar = nullptr;
    };

    std::size_t addLabel(const LabelLayout& labelLayout);
    QWidget* addBar(const QString& name, QPoint place, QColor colour);
    QLabel* addPicture(const QString& name, QRect geometry, const QString& resource);
    FigureWidgets addFigure(const char* label, int top, const char* bar, const Rgb& colour);
    void placeKillRows(bool radio);
    void showFigure(const FigureWidgets& widgets, const PanelFigure& figure);
    static void setText(Text& text, const QString& caption);

    std::vector<Text> texts_;
    std::vector<std::unique_ptr<QWidget>> bars_;
    std::vector<std::unique_ptr<QLabel>> pictures_;
    std::array<std::size_t, 6> captions_{};  // as setCaptions takes them
    std::size_t heading_ = 0;
    std::size_t score_ = 0;
    std::size_t hitsPerKill_ = 0;
    FigureWidgets bullets_, hitBullets_, hitToAir_, rockets_, hitRockets_, bombs_, hitBombs_;
    std::array<KillRowWidgets, kKillClassCount + 1> killRows_{};  // the Radio row last
};

}  // namespace aerotally::app
