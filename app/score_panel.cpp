/*
 * Builds a fixed-size panel of labels, pictures and coloured bars and fills it with texts and bar
 * widths it is handed ready-made. The constructor creates the widgets once; after that
 * showContents and setCaptions only change texts, fonts, sizes, places and visibility. Labels live
 * in texts_ and are referred to by index, bars and pictures by pointer. Every text goes through
 * setText, which picks a font that fits the label's room. placeKillRows switches the right column
 * between eight and nine rows, and showContents runs it before filling the rows.
 */
#include "app/score_panel.h"

#include <QFont>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

#include "app/fitted_text.h"
#include "app/look.h"
#include "app/qt_text.h"

namespace aerotally::app {
namespace {

constexpr int kWidth = 552;
constexpr int kHeight = 480;
constexpr int kBarHeight = 15;
constexpr int kMargin = 16;
// Texts of the left column sized to their text stop short of the kill pictures.
constexpr int kLeftColumnRoom = 312 - kMargin - 4;

// The right column: one row per kill class, in kill class order. Each row has the
// class picture, the enemy count ("1") with the friendly count ("2") below it, and
// a blue and a red bar.
struct KillRow {
    const char* labelStem;
    // In panel coordinates for the eight-row layout; when a row moves, the picture keeps its
    // distance from top.
    QRect picture;
    const char* pictureFile;
    int top;  // of the enemy count
};
constexpr int kCountLeft = 376;
constexpr int kCountWidth = 49;
constexpr int kEnemyCountHeight = 33;
constexpr int kFriendCountHeight = 15;
constexpr int kFriendCountOffset = 32;
constexpr int kKillBarLeft = 437;
// A bar is 15 high, so the enemy bar covers 10 to 25 below the row's top, beside the taller enemy
// count. The friendly bar starts at 32, level with its own count.
constexpr int kEnemyBarOffset = 10;

// The index ties this table to killRows_ and to the kills of the contents: another order here
// would put figures beside the wrong picture. The tops lie 56 apart, so the ninth row falls on
// 480, the panel's height, and would start below its edge. It is therefore hidden unless the rows
// are moved closer.
const std::array<KillRow, 9> kKillRows{{
    {"lblAircraft", QRect(333, 31, 12, 46), "class_aircraft.png", 32},
    {"lblGroundAircraft", QRect(314, 103, 47, 20), "class_static_aircraft.png", 88},
    {"lblTank", QRect(313, 156, 48, 24), "class_tank.png", 144},
    {"lblCar", QRect(312, 212, 57, 26), "class_car.png", 200},
    {"lblArtillery", QRect(314, 270, 47, 25), "class_artillery.png", 256},
    {"lblFlag", QRect(317, 323, 44, 30), "class_aaa.png", 312},
    {"lblTrain", QRect(314, 381, 47, 24), "class_wagon.png", 368},
    {"lblShip", QRect(314, 439, 47, 21), "class_ship.png", 424},
    {"lblRadio", QRect(319, 489, 36, 30), "class_radio.png", 480},  // game versions 4.1x only
}};
// Must stay the index of the Radio entry in kKillRows, since placeKillRows hides the row by this
// number.
constexpr std::size_t kRadioRow = 8;

// With the Radio row the nine rows stand closer together, so that they fit.
constexpr int kNineRowsFirstTop = 12;
// The ninth row starts at 12 + 8 * 51 = 420 and its friendly count ends at 420 + 32 + 15 = 467,
// inside the height of 480. A pitch of 53 would already end at 483.
constexpr int kNineRowsPitch = 51;

int RowTop(std::size_t row, bool radio) {
    return radio ? kNineRowsFirstTop + kNineRowsPitch * static_cast<int>(row) : kKillRows[row].top;
}

}  // namespace

ScorePanel::ScorePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedSize(kWidth, kHeight);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, WindowColour());

    // Left column: score and ammunition. Labels are transparent and bars are kept
    // at the bottom of the stack, so a label over a bar is drawn on top of it.
    heading_ = addLabel({.name = "lblName",
                         .geometry = QRect(16, 8, 0, 0),
                         .room = kWidth - 2 * kMargin,
                         .pixelHeight = 16,
                         .box = Box::SizedToText,
                         .underline = true});
    // The indexes into captions_ follow the parameter order of setCaptions, not the numbers in the
    // object names.
    captions_[0] =
        addLabel({.name = "Label1", .geometry = QRect(16, 48, 232, 37), .pixelHeight = 32, .box = Box::Centred});
    score_ = addLabel({.name = "lblScore", .geometry = QRect(16, 88, 232, 37), .pixelHeight = 32, .box = Box::Centred});
    captions_[1] = addLabel({.name = "Label3", .geometry = QRect(16, 152, 110, 16)});
    bullets_ = addFigure("lblBullets", 176, "imgBullet1", kFiredBarColor);
    hitBullets_ = addFigure("lblHitBullets", 192, "imgBullet2", kHitBarColor);
    hitToAir_ = addFigure("lblHitToAir", 208, "imgBullet3", kAirHitBarColor);
    captions_[2] = addLabel({.name = "Label9", .geometry = QRect(16, 248, 110, 16)});
    rockets_ = addFigure("lblRoskets", 272, "imgRoskets1", kFiredBarColor);
    hitRockets_ = addFigure("lblHitRoskets", 288, "imgRoskets2", kHitBarColor);
    captions_[3] = addLabel({.name = "Label10", .geometry = QRect(16, 320, 110, 16)});
    bombs_ = addFigure("lblBombs", 344, "imgBomben1", kFiredBarColor);
    hitBombs_ = addFigure("lblHitBombs", 360, "imgBomben2", kHitBarColor);
    captions_[4] =
        addLabel({.name = "Label7", .geometry = QRect(16, 400, 237, 19), .pixelHeight = 16, .box = Box::Centred});
    captions_[5] =
        addLabel({.name = "Label8", .geometry = QRect(16, 419, 237, 19), .pixelHeight = 16, .box = Box::Centred});
    hitsPerKill_ = addLabel(
        {.name = "lblSchussProAbschuss", .geometry = QRect(16, 440, 237, 41), .pixelHeight = 32, .box = Box::Centred});

    for (std::size_t k = 0; k < kKillRows.size(); ++k) {
        const KillRow& row = kKillRows[k];
        const QString number = QString::number(k + 1);
        const QString stem = QLatin1String(row.labelStem);
        // Filled by the same index as kKillRows, so killRows_ must have at least as many entries
        // as the table.
        KillRowWidgets& widgets = killRows_[k];
        widgets.picture = addPicture(QStringLiteral("Image") + number, row.picture,
                                     QStringLiteral(":/res/") + QLatin1String(row.pictureFile));
        widgets.enemy = addLabel({.name = stem + QLatin1Char('1'),
                                  .geometry = QRect(kCountLeft, row.top, kCountWidth, kEnemyCountHeight),
                                  .pixelHeight = 29,
                                  .box = Box::Centred});
        widgets.friendly =
            addLabel({.name = stem + QLatin1Char('2'),
                      .geometry = QRect(kCountLeft, row.top + kFriendCountOffset, kCountWidth, kFriendCountHeight),
                      .pixelHeight = 12,
                      .box = Box::Centred,
                      .colour = QColor(255, 0, 0)});
        widgets.enemyBar = addBar(QStringLiteral("imgBlau") + number, QPoint(kKillBarLeft, row.top + kEnemyBarOffset),
                                  ToQColor(kEnemyBarColor));
        widgets.friendlyBar = addBar(QStringLiteral("imgRot") + number,
                                     QPoint(kKillBarLeft, row.top + kFriendCountOffset), ToQColor(kFriendBarColor));
    }
    // Until contents with a ninth kill row arrive, the Radio row stays hidden.
    placeKillRows(false);
}

// The unique_ptr members go before the QFrame base does. Each widget takes itself off its parent's
// child list when deleted, so Qt does not delete it a second time.
ScorePanel::~ScorePanel() = default;

// Returns an index rather than a reference, because texts_ may move its elements when it grows.
// The index stays valid as long as entries are only appended.
std::size_t ScorePanel::addLabel(const LabelLayout& labelLayout) {
    auto label = std::make_unique<QLabel>(this);
    label->setObjectName(labelLayout.name);
    label->setGeometry(labelLayout.geometry);
    QFont font = LabelFont();
    font.setPixelSize(labelLayout.pixelHeight);
    font.setBold(true);
    font.setUnderline(labelLayout.underline);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);  // player names come from the log
    const Qt::Alignment alignment = labelLayout.box == Box::Centred ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(alignment | Qt::AlignTop);
    SetColour(*label, QPalette::WindowText, labelLayout.colour);
    const bool sizedToText = labelLayout.box == Box::SizedToText;
    // Only a label sized to its text needs a room of its own, as its geometry has no width: the
    // heading gets 552 - 2 * 16 = 520. Any other label must fit its box, 232 for the score.
    const int room = sizedToText ? labelLayout.room : labelLayout.geometry.width();
    // The horizontal alignment alone is stored, because setText chooses the vertical part anew for
    // each text.
    Text& text = texts_.emplace_back(Text{std::move(label), sizedToText, room, font, alignment});
    if (text.sizedToText) text.label->adjustSize();
    return texts_.size() - 1;
}

ScorePanel::FigureWidgets ScorePanel::addFigure(const char* label, int top, const char* bar, const Rgb& colour) {
    const std::size_t text = addLabel(
        {.name = label, .geometry = QRect(kMargin, top, 0, 0), .room = kLeftColumnRoom, .box = Box::SizedToText});
    // The bar starts at the label's left edge and two pixels lower, so the figure is written
    // across its own bar.
    return {text, addBar(QLatin1String(bar), QPoint(kMargin, top + 2), ToQColor(colour))};
}

QWidget* ScorePanel::addBar(const QString& name, QPoint place, QColor colour) {
    auto bar = std::make_unique<QWidget>(this);
    bar->setObjectName(name);
    // A new bar has no width and so shows nothing until showContents resizes it.
    bar->setGeometry(QRect(place, QSize(0, kBarHeight)));
    // A plain QWidget paints nothing by itself; without this the palette colour would not appear.
    bar->setAutoFillBackground(true);
    SetColour(*bar, QPalette::Window, colour);
    // New children are stacked on top, so without this a bar would cover the label that addFigure
    // made just before it.
    bar->lower();
    return bars_.emplace_back(std::move(bar)).get();
}

QLabel* ScorePanel::addPicture(const QString& name, QRect geometry, const QString& resource) {
    auto picture = std::make_unique<QLabel>(this);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    // The pixmap is stretched to the given rectangle, so the rectangle's proportions decide how
    // the picture looks.
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(resource));
    return pictures_.emplace_back(std::move(picture)).get();
}

void ScorePanel::setCaptions(const QString& totalScore, const QString& ammunition, const QString& rockets,
                             const QString& bombs, const QString& averagePerKill, const QString& hitsNeeded) {
    // Must list the texts in the order in which the constructor filled captions_. The pointers
    // refer to the parameters and are used only within this call.
    const std::array<const QString*, 6> captions{&totalScore, &ammunition,     &rockets,
                                                 &bombs,      &averagePerKill, &hitsNeeded};
    for (std::size_t i = 0; i < captions.size(); ++i) setText(texts_[captions_[i]], *captions[i]);
}

void ScorePanel::showContents(const ScorePanelContents& contents) {
    // The number of kill rows alone selects the layout, on each call, so the panel also returns to
    // eight rows when later contents have no ninth.
    placeKillRows(contents.kills.size() > kKillClassCount);
    setText(texts_[heading_], FromCp1252(contents.heading));
    setText(texts_[score_], FromCp1252(contents.score));
    for (const auto& [widgets, figure] : {std::pair{&bullets_, &contents.bullets},
                                          {&hitBullets_, &contents.hitBullets},
                                          {&hitToAir_, &contents.hitToAir},
                                          {&rockets_, &contents.rockets},
                                          {&hitRockets_, &contents.hitRockets},
                                          {&bombs_, &contents.bombs},
                                          {&hitBombs_, &contents.hitBombs}}) {
        showFigure(*widgets, *figure);
    }
    setText(texts_[hitsPerKill_], FromCp1252(contents.hitsPerKill));
    // Bounded by both lists: kill rows beyond the panel's nine are ignored, and with fewer rows
    // the remaining widgets keep what they showed.
    for (std::size_t k = 0; k < contents.kills.size() && k < killRows_.size(); ++k) {
        const PanelKillRow& row = contents.kills[k];
        const KillRowWidgets& widgets = killRows_[k];
        setText(texts_[widgets.enemy], FromCp1252(row.enemy));
        setText(texts_[widgets.friendly], FromCp1252(row.friendly));
        widgets.enemyBar->resize(row.enemyBar, kBarHeight);
        widgets.friendlyBar->resize(row.friendlyBar, kBarHeight);
    }
}

void ScorePanel::showFigure(const FigureWidgets& widgets, const PanelFigure& figure) {
    setText(texts_[widgets.text], FromCp1252(figure.text));
    widgets.bar->resize(figure.bar, kBarHeight);
}

// Computes each place from the table, not from where the widget stands, so repeated calls do not
// add up. For the tank row (k = 2) the top is 144, or 12 + 2 * 51 = 114 with the Radio row. Its
// picture lies 156 - 144 = 12 lower, at 156 or 126. Only the vertical place and the visibility
// change; bar widths are left alone.
void ScorePanel::placeKillRows(bool radio) {
    for (std::size_t k = 0; k < kKillRows.size(); ++k) {
        const KillRowWidgets& widgets = killRows_[k];
        const int top = RowTop(k, radio);
        const bool shown = k != kRadioRow || radio;
        const auto place = [&](QWidget& widget, int y) {
            widget.move(widget.x(), y);
            widget.setVisible(shown);
        };
        place(*widgets.picture, top + kKillRows[k].picture.y() - kKillRows[k].top);
        place(*texts_[widgets.enemy].label, top);
        place(*texts_[widgets.friendly].label, top + kFriendCountOffset);
        place(*widgets.enemyBar, top + kEnemyBarOffset);
        place(*widgets.friendlyBar, top + kFriendCountOffset);
    }
}

void ScorePanel::setText(Text& text, const QString& caption) {
    // Starts from the layout's font, not the label's current one, so a short text after a long one
    // gets its full size back.
    const QFont font = FontFitting(text.font, caption, text.room);
    text.label->setFont(font);
    // A smaller font stands in the middle of its box, level with the bar beside it.
    text.label->setAlignment(text.alignment | (font == text.font ? Qt::AlignTop : Qt::AlignVCenter));
    text.label->setText(caption);
    // Comes last because the size depends on both the new font and the new text.
    if (text.sizedToText) text.label->adjustSize();
}

}  // namespace aerotally::app
