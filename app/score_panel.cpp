/*
 * Builds all labels, bars and pictures once, in the constructor, under fixed object names; later
 * calls only change their captions, widths and vertical places. Texts go from showTexts through
 * findText to setText, which picks a font that fits, while showBars looks its bars up by name
 * itself. Before it sets any text, showTexts has placeKillRows choose between the layouts of eight
 * and nine rows. The names tie these steps together: a component renamed in the constructor is no
 * longer found by the others.
 */
#include "app/score_panel.h"

#include <QFont>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

#include "app/fitted_text.h"
#include "app/qt_text.h"

namespace aerotally::app {
namespace {

constexpr int kWidth = 552;
constexpr int kHeight = 480;
constexpr int kBarHeight = 15;
constexpr int kMargin = 16;
// Texts of the left column sized to their text stop short of the kill pictures.
constexpr int kLeftColumnRoom = 312 - kMargin - 4;
const QColor kBackground(179, 149, 115);
const QColor kFiredBar(0, 128, 255);
const QColor kHitBar(0, 255, 255);
const QColor kAirHitBar(230, 255, 255);
const QColor kEnemyBar(0, 0, 255);
const QColor kFriendBar(255, 0, 0);

// The right column: one row per kill class, in kill class order. Each row has the
// class picture, the enemy count ("1") with the friendly count ("2") below it, and
// a blue and a red bar.
struct KillRow {
    // With "1" or "2" appended this gives the object names of the row's two labels, the names
    // under which their texts arrive.
    const char* labelStem;
    // In panel coordinates of the layout without Radio; only its distance from top counts once the
    // row is moved.
    QRect picture;
    const char* pictureFile;
    int top;  // of the enemy count
};
constexpr int kCountLeft = 376;
constexpr int kCountWidth = 49;
constexpr int kEnemyCountHeight = 33;
constexpr int kFriendCountHeight = 15;
// The red bar uses this offset too, so it starts level with the friendly count.
constexpr int kFriendCountOffset = 32;
// The counts end at 376 + 49 = 425, which leaves 12 pixels before the bars.
constexpr int kKillBarLeft = 437;
// The bar covers pixels 10 to 25 of the count's 33, about the middle of the large figure.
constexpr int kEnemyBarOffset = 10;

// The tops lie 56 pixels apart. The last one, 480, is the panel's full height, so the Radio row is
// never shown there: its top and picture serve as a pair that gives the picture's offset, and
// RowTop supplies the place.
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
// Counted from 0, while the object names count from 1: this row's picture is Image9.
constexpr std::size_t kRadioRow = 8;

// With the Radio row the nine rows stand closer together, so that they fit.
constexpr int kNineRowsFirstTop = 12;
// The ninth row starts at 12 + 51 * 8 = 420 and its friendly count ends at 420 + 32 + 15 = 467,
// inside the height of 480.
constexpr int kNineRowsPitch = 51;

// For example, lblTank is row 2: its top is 144 without Radio and 12 + 51 * 2 = 114 with it.
int RowTop(std::size_t row, bool radio) {
    return radio ? kNineRowsFirstTop + kNineRowsPitch * static_cast<int>(row) : kKillRows[row].top;
}

// Works on a copy of the widget's palette, so the other roles keep their colours. A Window colour
// shows on a child only with autoFillBackground on, which the callers that pass that role switch
// on themselves.
void Fill(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace

ScorePanel::ScorePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedSize(kWidth, kHeight);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    Fill(*this, QPalette::Window, kBackground);

    // A figure of the left column, sized to its text.
    const auto leftFigure = [this](const char* name, int top) {
        addLabel(
            {.name = name, .geometry = QRect(kMargin, top, 0, 0), .room = kLeftColumnRoom, .box = Box::SizedToText});
    };

    // Left column: score and ammunition. Labels are transparent and bars are kept
    // at the bottom of the stack, so a label over a bar is drawn on top of it.
    addLabel({.name = "lblName",
              .geometry = QRect(16, 8, 0, 0),
              .room = kWidth - 2 * kMargin,
              .pixelHeight = 16,
              .box = Box::SizedToText,
              .underline = true});
    addLabel({.name = "Label1", .geometry = QRect(16, 48, 232, 37), .pixelHeight = 32, .box = Box::Centred});
    addLabel({.name = "lblScore", .geometry = QRect(16, 88, 232, 37), .pixelHeight = 32, .box = Box::Centred});
    addLabel({.name = "Label3", .geometry = QRect(16, 152, 110, 16)});
    leftFigure("lblBullets", 176);
    // Same left edge as its figure and two pixels lower, so the figure is read on top of the bar.
    addBar(QStringLiteral("imgBullet1"), QPoint(16, 178), kFiredBar);
    leftFigure("lblHitBullets", 192);
    addBar(QStringLiteral("imgBullet2"), QPoint(16, 194), kHitBar);
    leftFigure("lblHitToAir", 208);
    addBar(QStringLiteral("imgBullet3"), QPoint(16, 210), kAirHitBar);
    addLabel({.name = "Label9", .geometry = QRect(16, 248, 110, 16)});
    leftFigure("lblRoskets", 272);
    addBar(QStringLiteral("imgRoskets1"), QPoint(16, 274), kFiredBar);
    leftFigure("lblHitRoskets", 288);
    addBar(QStringLiteral("imgRoskets2"), QPoint(16, 290), kHitBar);
    addLabel({.name = "Label10", .geometry = QRect(16, 320, 110, 16)});
    leftFigure("lblBombs", 344);
    addBar(QStringLiteral("imgBomben1"), QPoint(16, 346), kFiredBar);
    leftFigure("lblHitBombs", 360);
    addBar(QStringLiteral("imgBomben2"), QPoint(16, 362), kHitBar);
    addLabel({.name = "Label7", .geometry = QRect(16, 400, 237, 19), .pixelHeight = 16, .box = Box::Centred});
    addLabel({.name = "Label8", .geometry = QRect(16, 419, 237, 19), .pixelHeight = 16, .box = Box::Centred});
    addLabel(
        {.name = "lblSchussProAbschuss", .geometry = QRect(16, 440, 237, 41), .pixelHeight = 32, .box = Box::Centred});

    // The names made here from the number and the stem are built again in placeKillRows, so both
    // places must change together. The places are those of the layout without Radio.
    for (std::size_t k = 0; k < kKillRows.size(); ++k) {
        const KillRow& row = kKillRows[k];
        const QString number = QString::number(k + 1);
        const QString stem = QLatin1String(row.labelStem);
        addPicture(QStringLiteral("Image") + number, row.picture,
                   QStringLiteral(":/res/") + QLatin1String(row.pictureFile));
        addLabel({.name = stem + QLatin1Char('1'),
                  .geometry = QRect(kCountLeft, row.top, kCountWidth, kEnemyCountHeight),
                  .pixelHeight = 29,
                  .box = Box::Centred});
        addLabel({.name = stem + QLatin1Char('2'),
                  .geometry = QRect(kCountLeft, row.top + kFriendCountOffset, kCountWidth, kFriendCountHeight),
                  .pixelHeight = 12,
                  .box = Box::Centred,
                  .colour = QColor(255, 0, 0)});
        addBar(QStringLiteral("imgBlau") + number, QPoint(kKillBarLeft, row.top + kEnemyBarOffset), kEnemyBar);
        addBar(QStringLiteral("imgRot") + number, QPoint(kKillBarLeft, row.top + kFriendCountOffset), kFriendBar);
    }
    // Hides the Radio row until a list of texts brings lblRadio1.
    placeKillRows(false);
}

// The vectors delete the child widgets before the QFrame base is destroyed. A deleted child takes
// itself off its parent's list, so the parent does not delete it a second time.
ScorePanel::~ScorePanel() = default;

// Records the layout's font and alignment beside the label, because setText starts from them for
// every new caption. A fixed box takes its own width as the room for its text; a label sized to
// its text needs the room given in the layout.
void ScorePanel::addLabel(const LabelLayout& labelLayout) {
    auto label = std::make_unique<QLabel>(this);
    label->setObjectName(labelLayout.name);
    label->setGeometry(labelLayout.geometry);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(labelLayout.pixelHeight);
    font.setBold(true);
    font.setUnderline(labelLayout.underline);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);  // player names come from the log
    const Qt::Alignment alignment = labelLayout.box == Box::Centred ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(alignment | Qt::AlignTop);
    Fill(*label, QPalette::WindowText, labelLayout.colour);
    const bool sizedToText = labelLayout.box == Box::SizedToText;
    const int room = sizedToText ? labelLayout.room : labelLayout.geometry.width();
    // label is empty after this move, so the widget is reached through text. The reference holds
    // only until the next addLabel, which may make texts_ move its elements.
    Text& text = texts_.emplace_back(Text{std::move(label), sizedToText, room, font, alignment});
    if (text.sizedToText) text.label->adjustSize();
}

void ScorePanel::addBar(const QString& name, QPoint place, QColor colour) {
    auto bar = std::make_unique<QWidget>(this);
    bar->setObjectName(name);
    // A new bar has width 0 and stays unseen until showBars widens it.
    bar->setGeometry(QRect(place, QSize(0, kBarHeight)));
    bar->setAutoFillBackground(true);
    Fill(*bar, QPalette::Window, colour);
    // Puts the bar beneath all children made so far; labels made later are stacked above it
    // anyway.
    bar->lower();
    bars_.push_back(std::move(bar));
}

void ScorePanel::addPicture(const QString& name, QRect geometry, const QString& resource) {
    auto picture = std::make_unique<QLabel>(this);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    // Stretches the picture to its rectangle, whatever the size of the image in the resource.
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(resource));
    pictures_.push_back(std::move(picture));
}

void ScorePanel::setCaptions(const QString& label1, const QString& label3, const QString& label9,
                             const QString& label10, const QString& label7, const QString& label8) {
    // Holds pointers to the caller's strings, which is enough because the table does not outlive
    // the call.
    const std::array<std::pair<const char*, const QString*>, 6> captions{{
        {"Label1", &label1},
        {"Label3", &label3},
        {"Label9", &label9},
        {"Label10", &label10},
        {"Label7", &label7},
        {"Label8", &label8},
    }};
    for (const auto& [name, caption] : captions) {
        if (Text* text = findText(QLatin1String(name))) setText(*text, *caption);
    }
}

// lblRadio1 alone decides the layout: a list without it hides the Radio row again and returns the
// others to their wider spacing. A label the list does not name keeps its former text.
void ScorePanel::showTexts(const std::vector<PanelLabel>& labels) {
    // The core gives the Radio class's figures only for a log that has them.
    placeKillRows(std::any_of(labels.begin(), labels.end(),
                              [](const PanelLabel& label) { return label.component == "lblRadio1"; }));
    for (const PanelLabel& label : labels) {
        if (Text* text = findText(QString::fromStdString(label.component))) setText(*text, FromCp1252(label.text));
    }
}

// Widths are taken as pixels, without scaling. A bar the list does not name keeps its former
// width, so clearing a bar takes an entry of width 0.
void ScorePanel::showBars(const std::vector<PanelBar>& bars) {
    for (const PanelBar& bar : bars) {
        const QString name = QString::fromStdString(bar.component);
        for (const auto& widget : bars_) {
            if (widget->objectName() == name) widget->resize(bar.width, kBarHeight);
        }
    }
}

// Computes each place from the table and not from where the widget stands, so repeated calls and
// switches between the layouts do not add up. Only y changes; x stays as the constructor set it.
void ScorePanel::placeKillRows(bool radio) {
    for (std::size_t k = 0; k < kKillRows.size(); ++k) {
        const KillRow& row = kKillRows[k];
        const int top = RowTop(k, radio);
        const bool shown = k != kRadioRow || radio;
        const QString number = QString::number(k + 1);
        const QString stem = QLatin1String(row.labelStem);
        const auto place = [&](const QString& name, int y) {
            if (auto* widget = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
                widget->move(widget->x(), y);
                widget->setVisible(shown);
            }
        };
        // Keeps the picture's distance from its row top: for lblTank that is 156 - 144 = 12, so
        // with Radio the picture goes to 114 + 12 = 126.
        place(QStringLiteral("Image") + number, top + row.picture.y() - row.top);
        place(stem + QLatin1Char('1'), top);
        place(stem + QLatin1Char('2'), top + kFriendCountOffset);
        place(QStringLiteral("imgBlau") + number, top + kEnemyBarOffset);
        place(QStringLiteral("imgRot") + number, top + kFriendCountOffset);
    }
}

// Fits from the layout's font and not from the label's present one, so a label once shrunk for a
// long caption returns to full size for a short one.
void ScorePanel::setText(Text& text, const QString& caption) {
    const QFont font = FontFitting(text.font, caption, text.room);
    text.label->setFont(font);
    // A smaller font stands in the middle of its box, level with the bar beside it.
    text.label->setAlignment(text.alignment | (font == text.font ? Qt::AlignTop : Qt::AlignVCenter));
    text.label->setText(caption);
    // Comes last, because the size follows from both the font and the text.
    if (text.sizedToText) text.label->adjustSize();
}

// The pointer leads into texts_ and must not be kept across an addLabel.
ScorePanel::Text* ScorePanel::findText(const QString& name) {
    for (Text& text : texts_) {
        if (text.label->objectName() == name) return &text;
    }
    // The callers test for this and skip names the panel does not hold.
    return nullptr;
}

}  // namespace aerotally::app
