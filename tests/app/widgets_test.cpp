// The score panel, the settings window, the language window and the Info window,
// driven offscreen in a program directory of their own.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/fitted_text.h"
#include "app/info_window.h"
#include "app/language_window.h"
#include "app/qt_translations.h"
#include "app/score_panel.h"
#include "app/series_chart_view.h"
#include "app/settings_window.h"
#include "app/striped_stroke.h"
#include "app/thinned_line.h"
#include "app_test_support.h"
#include "lang/sprache.h"
#include "platform/ini_file.h"
#include "stats/score_panel.h"
#include "stats/series_chart.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Child;

// Opens the ini file afresh on each call, so it returns what has reached the disk and not what a
// window still holds. An absent key comes back as "<missing>", which lets a test tell "never
// written" from "written empty".
QString Read(const std::filesystem::path& ini, const char* section, const char* key) {
    return QString::fromStdString(IniFile(ini).ReadString(section, key, "<missing>"));
}

// A score line of many points across width pixels, its values jumping as a
// player's results do from session to session.
QPainterPath JaggedLine(int points, qreal left, qreal width, qreal top, qreal height) {
    // The fixed seed gives the same line on every run, so a failing comparison can be repeated.
    // The multiplication below relies on unsigned arithmetic wrapping at 32 bits.
    std::uint32_t seed = 2024;
    QPainterPath path;
    for (int i = 0; i < points; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The shift drops the low bits, which repeat quickly in a generator of this kind. The
        // remainder runs from 0 to 999, so dividing by 999.0 spreads the points from top to top +
        // height inclusive. The division by points - 1 puts the last point exactly at left + width
        // and needs at least two points.
        const QPointF point(left + width * i / (points - 1), top + height * ((seed >> 8) % 1000) / 999.0);
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

// Lines one after another in one path, each a subpath of its own.
QPainterPath Lines(std::initializer_list<QPainterPath> lines) {
    QPainterPath path;
    for (const QPainterPath& line : lines) path.addPath(line);
    return path;
}

// Compared character by character with the text the message box shows, line break included, so a
// change of wording in the settings window has to be repeated here.
const char* const kZeroMessage =
    "This value is not suitable for the log period!\nLog period has been reset on the standard value of 2 minutes.";

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own widgets and, where
// files matter, its own temporary directory, so no test depends on what another left behind and
// they may be reordered or run singly.
class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Looks the child widgets up by object name and compares their places, given relative to the
    // panel, before any contents are shown. The bars, such as imgBlau6, already have their corner
    // and height of 15 but a width of 0, because the width is what a figure sets later.
    void scorePanelPlacesItsComponents() {
        app::ScorePanel panel;
        QCOMPARE(panel.objectName(), QStringLiteral("Panel1"));
        QCOMPARE(panel.size(), QSize(552, 480));
        struct Place {
            const char* name;
            QRect geometry;
        };
        const Place places[] = {
            {"Label1", QRect(16, 48, 232, 37)},    {"lblSchussProAbschuss", QRect(16, 440, 237, 41)},
            {"Image1", QRect(333, 31, 12, 46)},    {"Image6", QRect(317, 323, 44, 30)},
            {"lblFlag1", QRect(376, 312, 49, 33)}, {"lblFlag2", QRect(376, 344, 49, 15)},
            {"imgBlau6", QRect(437, 322, 0, 15)},  {"imgRot6", QRect(437, 344, 0, 15)},
            {"imgBomben2", QRect(16, 362, 0, 15)},
        };
        // Compared through QVERIFY2 so that a failure names the component; a plain QCOMPARE in a
        // loop would not say which entry was meant.
        for (const auto& place : places) {
            QVERIFY2(Child(panel, place.name).geometry() == place.geometry, place.name);
        }
        QCOMPARE(Child<QLabel>(panel, "lblFlag1").font().pixelSize(), 29);
        QCOMPARE(Child<QLabel>(panel, "lblFlag2").palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(Child<QLabel>(panel, "lblName").font().underline());
        for (const char* picture : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8"}) {
            QVERIFY2(!Child<QLabel>(panel, picture).pixmap().isNull(), picture);
        }
    }

    // Feeds the panel by hand-made contents, without the statistics code, and follows texts, bar
    // widths and stacking. The captions do not follow the numbers of the labels: the fourth lands
    // in Label10 and the sixth in Label8, which is why each has a text of its own here.
    void scorePanelShowsTheCoresTextsAndBars() {
        app::ScorePanel panel;
        panel.setCaptions(QStringLiteral("T22"), QStringLiteral("T23"), QStringLiteral("T24"), QStringLiteral("T25"),
                          QStringLiteral("T26"), QStringLiteral("T27"));
        QCOMPARE(Child<QLabel>(panel, "Label10").text(), QStringLiteral("T25"));
        QCOMPARE(Child<QLabel>(panel, "Label8").text(), QStringLiteral("T27"));

        auto& name = Child<QLabel>(panel, "lblName");
        ScorePanelContents contents;
        contents.heading = "Punktewertung J\xE4ger :";
        // The rows have to exist before KillIndex is used as a subscript, since contents start
        // without them. This size leaves out the radio row, which is an extra entry at the end.
        contents.kills.resize(kKillClassCount);
        contents.kills[KillIndex(KillClass::AAA)].enemy = "3";
        panel.showContents(contents);
        QCOMPARE(name.text(), QStringLiteral("Punktewertung J\u00e4ger :"));
        QCOMPARE(Child<QLabel>(panel, "lblFlag1").text(), QStringLiteral("3"));
        // Taken before the second heading is shown, because name refers to the live label and its
        // width changes with the next showContents.
        const int shortWidth = name.width();
        contents.heading = "Punktewertung a much longer player name :";
        panel.showContents(contents);
        QVERIFY(name.width() > shortWidth);  // sized to its text
        QCOMPARE(name.pos(), QPoint(16, 8));
        QCOMPARE(Child(panel, "Label1").width(), 232);  // fixed boxes keep their size

        // A bar's figure is its width in pixels: 66 turns the empty imgBlau6 at (437, 322) into a
        // box 66 wide, while corner and height stay. The same contents object is changed and shown
        // again, so this covers updating a panel already filled.
        contents.kills[KillIndex(KillClass::AAA)].enemyBar = 66;
        contents.hitBullets.bar = 56;
        panel.showContents(contents);
        QCOMPARE(Child(panel, "imgBlau6").geometry(), QRect(437, 322, 66, 15));
        QCOMPARE(Child(panel, "imgBullet2").geometry(), QRect(16, 194, 56, 15));

        // A label over a bar is drawn on top of it.
        const QObjectList& stack = panel.children();
        // Widgets that share a parent are painted in the order of its child list, later ones on
        // top. The bar's lower index therefore means that the label is drawn over it; creating or
        // raising them in another order would hide the figures behind long bars.
        QVERIFY(stack.indexOf(&Child(panel, "imgBullet1")) < stack.indexOf(&Child(panel, "lblBullets")));
        QVERIFY(stack.indexOf(&Child(panel, "imgRot1")) < stack.indexOf(&Child(panel, "lblAircraft2")));
    }

    // The radio row has no flag in the contents: one entry beyond kKillClassCount makes it appear,
    // and its absence hides it. Visibility is asked relative to the panel, because the panel
    // itself is never shown here and isVisible would be false for all its children.
    void scorePanelAddsTheRadioRowWhenTheCoreGivesItsFigures() {
        app::ScorePanel panel;
        QVERIFY(!Child(panel, "Image9").isVisibleTo(&panel));
        QVERIFY(!Child(panel, "lblRadio1").isVisibleTo(&panel));

        ScorePanelContents contents;
        contents.kills.resize(kKillClassCount);
        contents.kills[KillIndex(KillClass::AAA)].enemy = "3";
        contents.kills.push_back({.enemy = "2", .friendly = "1"});
        panel.showContents(contents);
        QCOMPARE(Child<QLabel>(panel, "lblRadio1").text(), QStringLiteral("2"));
        QVERIFY(!Child<QLabel>(panel, "Image9").pixmap().isNull());
        for (const char* name : {"Image9", "lblRadio1", "lblRadio2", "imgBlau9", "imgRot9"}) {
            QVERIFY2(Child(panel, name).isVisibleTo(&panel), name);
        }
        // The panel does not grow for the ninth row; the rows move closer together instead.
        // lblAircraft1 goes up to y 12, against 32 when the radio row is hidden, and the radio
        // figures start at y 420.
        QCOMPARE(panel.size(), QSize(552, 480));  // nine rows in the panel's size
        QCOMPARE(Child(panel, "lblAircraft1").pos(), QPoint(376, 12));
        QCOMPARE(Child(panel, "lblRadio1").pos(), QPoint(376, 420));
        QCOMPARE(Child(panel, "imgRot9").pos(), QPoint(437, 452));
        // QRect's bottom() is the last row inside the box, top + height - 1, so a value below 480
        // means the label lies wholly within the panel's height.
        QVERIFY(Child(panel, "lblRadio2").geometry().bottom() < 480);
        QVERIFY(Child(panel, "Image8").geometry().bottom() < Child(panel, "Image9").y());

        // Back to the plain number of rows on the same panel. The places must come out as in a new
        // one, so the layout has to be worked out from the original places and not from wherever
        // the last contents moved things.
        contents.kills.pop_back();  // a log of earlier game versions
        panel.showContents(contents);
        QVERIFY(!Child(panel, "Image9").isVisibleTo(&panel));
        QCOMPARE(Child(panel, "lblFlag1").pos(), QPoint(376, 312));
        QCOMPARE(Child(panel, "Image1").geometry(), QRect(333, 31, 12, 46));
    }

    // Takes the whole way from PlayerStats through ScorePanelFor to the labels, with figures up to
    // the limits of a 32-bit integer, and checks that texts are neither cut off nor run into their
    // neighbours. One panel serves all cases, so fonts made smaller for one must recover for the
    // next.
    void scorePanelShowsEveryFigureWholeUpToTheIntegerLimits() {
        app::ScorePanel panel;
        panel.setCaptions(QStringLiteral("Gesamtpunkte:"), QStringLiteral("Gewehrmunition:"),
                          QStringLiteral("Raketen:"), QStringLiteral("Bomben:"),
                          QStringLiteral("Durchschnittlich pro Abschuss"),
                          QString::fromUtf8("ben\xC3\xB6tigte Treffer"));
        // Puts the same counter into every figure, shows the result and returns the labels with
        // their texts. The loop below thus checks whatever labels the contents name, without a
        // list of components to keep up here.
        const auto show = [&](std::int32_t counter, double accuracy, RadioClass radio) {
            PlayerStats stats;
            stats.FPlayerName = "=SG2=Hauptmann_Dupont";
            stats.FScore = counter;
            stats.FEnemyKills.fill(counter);
            stats.FFriendKills.fill(counter);
            stats.FEnemyRadioKills = stats.FFriendRadioKills = counter;
            stats.hasRadioRows = radio == RadioClass::Shown;
            for (std::int32_t* ammunition :
                 {&stats.FFireBullets, &stats.FHitBullets, &stats.FHitAirBullets, &stats.FFireRoskets,
                  &stats.FHitRoskets, &stats.FFireBombs, &stats.FHitBombs}) {
                *ammunition = counter;
            }
            stats.FBulletAccuracy = stats.FAirBulletAccuracy = stats.FRosketAccuracy = stats.FBombAccuracy = accuracy;
            stats.FHitsPerKill = std::to_string(counter);
            const ScorePanelContents contents = ScorePanelFor(stats, Sprache(), ',', radio);
            panel.showContents(contents);
            return PanelLabelsByName(contents);
        };
        struct Case {
            std::int32_t counter;
            double accuracy;  // hits far above the shots give percentages beyond 100
        };
        // The smallest integer is tried as well as the largest because its sign makes it longer:
        // -2147483648 has eleven characters, 2147483647 has ten.
        for (const Case& extreme : {Case{1732, 100.0}, Case{std::numeric_limits<std::int32_t>::max(), 1e11},
                                    Case{std::numeric_limits<std::int32_t>::min(), -1e11}}) {
            for (const PanelLabel& shown : show(extreme.counter, extreme.accuracy, RadioClass::Shown)) {
                auto& label = Child<QLabel>(panel, shown.component.c_str());
                const QByteArray what = QByteArray::fromStdString(shown.component + " " + shown.text);
                // sizeHint is the room the text needs in the label's present font. A label
                // narrower than that would cut digits off, and a shortened number still looks like
                // a valid one.
                QVERIFY2(label.sizeHint().width() <= label.width(), what);
                QVERIFY2(label.geometry().right() < panel.width(), what);
                // Below the heading the left column stays clear of the kill pictures.
                if (label.x() < 300 && label.y() > 31) QVERIFY2(label.geometry().right() < 312, what);
            }
        }
        QVERIFY(Child<QLabel>(panel, "lblAircraft1").font().pixelSize() < 29);  // four digits: a smaller font

        // Figures the layout holds keep its fonts and places.
        show(120, 37.5, RadioClass::Hidden);
        // The panel has just shown the extreme figures in smaller fonts. Full sizes here prove
        // that fitting starts from each label's original font every time; starting from the
        // current one, the text could only shrink and would never grow back.
        QCOMPARE(Child<QLabel>(panel, "lblAircraft1").font().pixelSize(), 29);
        QCOMPARE(Child<QLabel>(panel, "lblAircraft2").font().pixelSize(), 12);
        QCOMPARE(Child<QLabel>(panel, "lblScore").font().pixelSize(), 32);
        QCOMPARE(Child<QLabel>(panel, "lblHitBullets").font().pixelSize(), 13);
        QCOMPARE(Child<QLabel>(panel, "lblAircraft1").geometry(), QRect(376, 32, 49, 33));
        QCOMPARE(Child<QLabel>(panel, "lblAircraft1").alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }

    // The fitted font is the one that trying every smaller size from the top finds:
    // the largest that fits, or the smallest readable one when none does.
    void fontFittingFindsTheLargestSizeThatFits() {
        // Tries one size after another downwards, by 1 pixel or by half a point, and stops at the
        // first that fits. The font is a copy, so the caller's stays as it was.
        const auto stepwise = [](QFont font, const QString& text, int width) {
            const auto fits = [&] { return QFontMetrics(font).size(Qt::TextSingleLine, text).width() <= width; };
            if (font.pixelSize() > 0) {
                // The floor is 6 pixels; a font that starts there, like tiny, never enters the
                // loop and comes back unchanged even when the text is too wide.
                for (int size = font.pixelSize(); size > 6 && !fits();) font.setPixelSize(--size);
            } else {
                // The limit is tested before the step, so a size off the half-point grid can end
                // just below 5: 8.25 goes down over 5.75 and 5.25 to 4.75. A size of 13 ends at
                // exactly 5. Halves and quarters are exact in a double, which allows the
                // comparison with == below.
                for (double size = font.pointSizeF(); size > 5 && !fits();) font.setPointSizeF(size -= 0.5);
            }
            return font;
        };
        QFont pixels(QStringLiteral("Arial"));
        pixels.setPixelSize(29);
        QFont bold = pixels;
        bold.setBold(true);
        const QFont points(QStringLiteral("Arial"), 13);
        QFont oddPoints(QStringLiteral("MS Sans Serif"));
        oddPoints.setPointSizeF(8.25);
        QFont tiny = pixels;
        tiny.setPixelSize(6);
        const QString texts[] = {QStringLiteral("7"),
                                 QStringLiteral("1732"),
                                 QStringLiteral("2147483647"),
                                 QStringLiteral("-2147483648"),
                                 QStringLiteral("99999999999.99 %"),
                                 QStringLiteral("Punktewertung J\u00e4ger :")};
        for (const QFont& font : {pixels, bold, points, oddPoints, tiny}) {
            for (const QString& text : texts) {
                // Width 0 is for the case that nothing fits, which must give the smallest size and
                // not an endless search; the widths from 20 to 232 fall among the sizes in
                // between.
                for (int width : {0, 1, 10, 20, 33, 49, 60, 100, 232, 1000}) {
                    const QFont fitted = app::FontFitting(font, text, width);
                    const QFont expected = stepwise(font, text, width);
                    const QByteArray what =
                        (font.toString() + QLatin1Char(' ') + text + QLatin1Char(' ') + QString::number(width))
                            .toUtf8();
                    // Both units are compared because Qt reports -1 for the one a font was not set
                    // in. A fitted font that changed from points to pixels would fail here even if
                    // it looked alike.
                    QVERIFY2(fitted.pixelSize() == expected.pixelSize(), what);
                    QVERIFY2(fitted.pointSizeF() == expected.pointSizeF(), what);
                }
            }
        }
    }

    // The chart's line drawn in strips has exactly the pixels of a plain drawPath.
    void stripedStrokeHasThePixelsOfAPlainStroke() {
        // The defaults let a case name only what sets it apart: an ordinary screen image without
        // alpha, one image pixel to each logical pixel.
        struct Case {
            const char* what;
            QPainterPath path;
            QImage::Format format = QImage::Format_RGB32;
            qreal ratio = 1;
        };
        // The cases aim at the places where strips could go wrong. The fourth runs from x -60 to
        // 640 over an image 552 wide and starts above its top; the last has a gap between x 232
        // and 330 that a third line crosses, so strips meet several subpaths at once.
        const Case cases[] = {
            {"dense", JaggedLine(4000, 52, 484, 30, 104)},
            {"dense, with alpha", JaggedLine(4000, 52, 484, 30, 104), QImage::Format_ARGB32_Premultiplied},
            {"dense, at twice the pixels", JaggedLine(4000, 52, 484, 30, 104), QImage::Format_RGB32, 2},
            {"past both sides and the top", JaggedLine(3000, -60, 700, -20, 150)},
            {"a few points", JaggedLine(12, 52, 484, 30, 104)},
            {"lines apart and across", Lines({JaggedLine(2000, 52, 180, 30, 104), JaggedLine(2000, 330, 180, 30, 104),
                                              JaggedLine(1500, 30, 500, 60, 40)})},
        };
        const QPen pen(QColor(31, 119, 180), 2.5);
        for (const Case& c : cases) {
            // A ratio of 2 doubles the image to 1104 by 320 pixels, while the path keeps its
            // logical coordinates, so the same line is drawn with twice the detail.
            QImage plain(QSize(552, 160) * c.ratio, c.format);
            plain.setDevicePixelRatio(c.ratio);
            plain.fill(QColor(179, 149, 115));
            // Copied after ratio and ground are set, so both images start out identical and a
            // difference at the end can only come from the stroke.
            QImage striped = plain.copy();
            {
                // Each painter lives in a block of its own, so that it has finished with its image
                // before the two are compared.
                QPainter painter(&plain);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(pen);
                painter.drawPath(c.path);
            }
            {
                QPainter painter(&striped);
                painter.setRenderHint(QPainter::Antialiasing);
                app::StrokeInStrips(painter, c.path, pen);
            }
            QVERIFY2(striped == plain, c.what);
        }
    }

    // A dense line keeps of each pixel column its first, lowest, highest and last
    // point, in their order; a line with a column to each point keeps them all.
    void thinnedLineKeepsEachColumnsEndsAndExtremes() {
        // At ratio 1 the first six points share pixel column 10. Its first is y 5, its extremes
        // are 1 and 9 and its last is 4, so the points with y 2 and 8 go; column 11 has only two
        // points and keeps both. At ratio 2 the columns are half as wide, none holds more than
        // three points, and all eight stay.
        const std::vector<QPointF> dense = {{10.0, 5}, {10.2, 2}, {10.4, 8}, {10.5, 1},
                                            {10.6, 9}, {10.8, 4}, {11.1, 3}, {11.5, 3}};
        struct Case {
            const char* what;
            std::vector<QPointF> points;
            qreal ratio;
            std::vector<QPointF> kept;
        };
        const Case cases[] = {
            {"dense", dense, 1, {{10.0, 5}, {10.5, 1}, {10.6, 9}, {10.8, 4}, {11.1, 3}, {11.5, 3}}},
            {"dense, at twice the pixels", dense, 2, dense},
            {"a point a column", {{0, 5}, {3, 1}, {3.5, 9}, {7, 2}}, 1, {{0, 5}, {3, 1}, {3.5, 9}, {7, 2}}},
            {"one point", {{4, 4}}, 1, {{4, 4}}},
            {"none", {}, 1, {}},
        };
        for (const Case& c : cases) {
            const QPainterPath path = app::ThinnedLinePath(c.points, c.ratio);
            std::vector<QPointF> kept;
            for (int i = 0; i < path.elementCount(); ++i) {
                // Exactly one move at the start, then only lines: the thinned points must still
                // form one connected line. No points give a path without elements, which skips the
                // loop and compares equal to the empty list.
                QVERIFY2(path.elementAt(i).type == (i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement),
                         c.what);
                kept.emplace_back(path.elementAt(i));
            }
            QVERIFY2(kept == c.kept, c.what);
        }
    }

    // Drawn thinned, a dense line of a player's points per session, mostly 0 to 10
    // with a rare spike, differs from the line drawn through all its points but in
    // a few shades along its edges, and reaches as far up and down in every spike,
    // give or take a row.
    void thinnedLineLooksLikeTheWholeLine() {
        constexpr QRgb kGround = qRgb(255, 255, 255);
        const QColor ink(31, 119, 180);
        std::vector<QPointF> points;
        std::uint32_t seed = 7;
        for (int i = 0; i < 3500; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Every 97th point from 50 on is a spike of 20 or -20, the others lie between 0 and
            // 10. At 2.5 pixels a unit the spikes reach y 30 or 130, while the rest stays between
            // 55 and 80, so a lost spike shows clearly.
            const int value = i % 97 == 50 ? ((seed >> 9) % 2 ? 20 : -20) : static_cast<int>((seed >> 8) % 11);
            // 3500 points over 484 pixels make about seven to a column, more than the four that
            // thinning keeps, so there is something to leave out.
            points.emplace_back(52 + 484.0 * i / 3499, 80 - 2.5 * value);
        }
        QPainterPath whole;
        whole.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        // Returns the first and last row of a column that differ from the ground, or -1 for both
        // if the column is empty. Columns and rows are image pixels, not logical ones.
        const auto inkedRows = [](const QImage& image, int x) {
            std::pair<int, int> rows{-1, -1};
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) == kGround) continue;
                if (rows.first < 0) rows.first = y;
                rows.second = y;
            }
            return rows;
        };
        for (const qreal ratio : {1.0, 2.0}) {
            QImage plain(QSize(552, 160) * ratio, QImage::Format_RGB32);
            plain.setDevicePixelRatio(ratio);
            plain.fill(kGround);
            QImage thinned = plain.copy();
            // The pairs hold pointers to the images, because the loop variables are copies and a
            // painter on a copied image would leave the originals blank.
            for (auto [image, path] :
                 {std::pair{&plain, whole}, std::pair{&thinned, app::ThinnedLinePath(points, ratio)}}) {
                QPainter painter(image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(QPen(ink, 2.5));
                painter.drawPath(path);
            }
            const QByteArray what = "at ratio " + QByteArray::number(ratio);
            int inked = 0;
            int shadedOtherwise = 0;  // by more than a quarter of the way from ground to ink
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    inked += plain.pixel(x, y) != kGround;
                    // Red is compared because it differs most between white and the ink: 255
                    // against 31, a span of 224. Multiplying by 4 avoids a division, so a pixel
                    // counts from a difference of 57 upwards.
                    shadedOtherwise +=
                        std::abs(qRed(plain.pixel(x, y)) - qRed(thinned.pixel(x, y))) * 4 > qRed(kGround) - ink.red();
                }
            }
            // Makes sure that thinning changed something at all. If it kept every point, the two
            // checks that follow would pass without testing anything.
            QVERIFY2(thinned != plain, what);
            QVERIFY2(shadedOtherwise * 100 < inked, what);
            // Start and step must match those that made the spikes above. The first spike, point
            // 50, lies at x 58.9, which is column 58 at ratio 1 and 117 at ratio 2. The tolerance
            // grows with the ratio too, as one logical row is then two image rows.
            for (std::size_t i = 50; i < points.size(); i += 97) {
                const int x = static_cast<int>(points[i].x() * ratio);
                const auto [top, bottom] = inkedRows(thinned, x);
                const auto [wholeTop, wholeBottom] = inkedRows(plain, x);
                QVERIFY2(std::abs(top - wholeTop) <= ratio && std::abs(bottom - wholeBottom) <= ratio,
                         what + " spike " + QByteArray::number(x));
            }
        }
    }

    // Dates under ticks at both ends of the file's sessions stay whole inside the chart.
    void scoreChartKeepsItsEndLabelsInside() {
        SeriesChart chart;
        chart.title = "Punkte";
        chart.xMin = 0;
        chart.xMax = 10;
        chart.xTicks = {{0, "04.05.2006"}, {10, "28.12.2006"}};
        chart.yTicks = {{0, "0"}, {1, "1"}};
        chart.lines = {{"Pilot", LineColor(0), {{0, 0}, {10, 1}}}};
        app::SeriesChartView view;
        view.resize(552, 160);
        view.showChart(chart);
        const QImage image = view.grab().toImage();
        constexpr int kEdge = 8;  // the brown margin around the chart's white ground
        int inked = 0;
        // Only the bottom 20 rows are searched, where the dates stand. A grey value below 100
        // counts as ink, and at a width of 552 it may lie only in columns 8 to 543.
        for (int y = image.height() - 20; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 100) continue;
                QVERIFY2(x >= kEdge && x < image.width() - kEdge,
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                ++inked;
            }
        }
        // Without this the test would also pass if no date were drawn at all.
        QVERIFY(inked > 0);
    }

    // A chart is drawn as it comes, on screen or hidden behind its tab, its line
    // meanwhile on a helper thread; one that replaces it before any paint leaves
    // the pixels of the last.
    void scoreChartDrawnAheadHasThePixelsOfOneDrawnWhenPainted() {
        // A seed stands for a chart: equal seeds give the same 3001 points between -20 and 20,
        // different seeds give visibly different lines. That makes it possible to tell which chart
        // ended up in the image.
        const auto dense = [](std::uint32_t seed) {
            SeriesChart chart;
            chart.title = "Punkte je Spiel";
            chart.xMax = 3000;
            chart.yMin = -20;
            chart.yMax = 20;
            chart.yTicks = {{-20, "-20"}, {0, "0"}, {20, "20"}};
            ChartLine line{"Pilot", LineColor(0), {}};
            for (std::int64_t x = 0; x <= chart.xMax; ++x) {
                seed = seed * 1103515245u + 12345u;
                line.points.push_back({x, static_cast<std::int64_t>((seed >> 8) % 41) - 20});
            }
            chart.lines = {line};
            return chart;
        };
        app::SeriesChartView shown;
        shown.resize(552, 160);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        shown.showChart(dense(1));
        // No events are handled between the two calls, so the first chart is replaced while its
        // line may still be in work. A late result for chart 1 must not end up in the image of
        // chart 2.
        shown.showChart(dense(2));
        const QImage ahead = shown.grab().toImage();
        app::SeriesChartView hidden;
        hidden.resize(552, 160);
        hidden.showChart(dense(2));
        QCOMPARE(ahead, hidden.grab().toImage());
        shown.showChart(dense(3));
    }  // destroyed while its line may still be drawn

    // Reads a prepared ini file into the window and checks captions, fields and places. LOGTIME
    // holds 7 to show that a number other than 1 leaves the box unticked.
    void settingsWindowShowsTheStoredSettings() {
        testing::TempDir dir;
        testing::WriteBytes(dir / "aerotally.ini", testing::JoinLines({"[USER]", "LOG=1", "LOGTIME=7",
                                                                       "LOGFILE=evening.log", "TIMEWIDTH=15"}));
        app::SettingsWindow window(nullptr, dir.path(), {});
        window.setCaptions(QStringLiteral("Einstellungen"), QStringLiteral("Log an/aus"),
                           QStringLiteral("Zeit mitlogen"), QStringLiteral("Statistiken alle (min.)"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(window.size(), QSize(265, 132));
        QVERIFY(Child<QCheckBox>(window, "cbLog").isChecked());
        QVERIFY(!Child<QCheckBox>(window, "cbLogtime").isChecked());  // only 1 counts as on
        QCOMPARE(Child<QLineEdit>(window, "txtFilename").text(), QStringLiteral("evening.log"));
        QCOMPARE(Child<QLineEdit>(window, "txtMinuten").text(), QStringLiteral("15"));
        QCOMPARE(Child<QLabel>(window, "Label2").text(), QStringLiteral("Statistiken alle (min.)"));
        for (const char* label : {"Label1", "Label2"}) {  // whole, and clear of the fields beside them
            QVERIFY2(Child<QLabel>(window, label).sizeHint().width() <= Child(window, label).width(), label);
        }
        QVERIFY(Child(window, "Label2").geometry().right() < Child(window, "txtMinuten").x());
        // The empty captions for the rest do not matter here; only the label beside the minutes
        // field is measured, and its text must still fit the room it has.
        window.setCaptions({}, {}, {}, QStringLiteral("Statistiques toutes les (min.) :"));  // longer than the room
        QVERIFY(Child<QLabel>(window, "Label2").sizeHint().width() <= Child(window, "Label2").width());
        QCOMPARE(Child(window, "cmdOk").geometry(), QRect(128, 92, 59, 25));
        // The ini file above has no event log keys, so this and the next line show the defaults:
        // off, with eventlog.lst as the name.
        QVERIFY(!Child<QCheckBox>(window, "cbEventlog").isChecked());  // off until the user turns it on
        QCOMPARE(Child<QLineEdit>(window, "txtEventlog").text(), QStringLiteral("eventlog.lst"));
        QCOMPARE(Child(window, "cbLog").toolTip(), QStringLiteral("Loging an/ausschalten"));
    }

    void settingsWindowMinutesTakeDigitsOnlyAndNeverZero() {
        testing::TempDir dir;
        app::SettingsWindow window(nullptr, dir.path(), {});
        window.show();
        auto& minutes = Child<QLineEdit>(window, "txtMinuten");
        minutes.setFocus();
        minutes.selectAll();
        // Typed key by key, as a user would, so that the field's input rules apply; setText could
        // bypass them. The digits are 1, 2, 3 and 4, and the 4 is refused because the field is
        // full.
        QTest::keyClicks(&minutes, QStringLiteral("1a-2x34"));
        QCOMPARE(minutes.text(), QStringLiteral("123"));  // letters dropped, three digits at most

        minutes.selectAll();
        testing::DialogAnswerer answers;
        // Queued before the key is sent, because the message comes up while that key is still
        // being handled. By the time keyClick returns, the zero has been replaced by 2.
        answers.ThenConfirmMessage();
        QTest::keyClick(&minutes, Qt::Key_0);
        QCOMPARE(minutes.text(), QStringLiteral("2"));
        QCOMPARE(int(answers.messages().size()), 1);
        QCOMPARE(answers.messages().front(), QString::fromLatin1(kZeroMessage));
        QCOMPARE(answers.unexpected(), 0);
    }

    void settingsWindowStoredZeroIsReplacedWhileTheWindowIsBuilt() {
        testing::TempDir dir;
        testing::WriteBytes(dir / "aerotally.ini", testing::JoinLines({"[USER]", "TIMEWIDTH=0"}));
        testing::DialogAnswerer answers;
        // The answer has to be ready before the window exists: the stored 0 is noticed during
        // construction, so the message appears inside the constructor.
        answers.ThenConfirmMessage();
        app::SettingsWindow window(nullptr, dir.path(), {});
        QCOMPARE(Child<QLineEdit>(window, "txtMinuten").text(), QStringLiteral("2"));
        QCOMPARE(int(answers.messages().size()), 1);
    }

    // The default button only fills the fields, and nothing reaches the file until OK. The
    // [DEFAULT] section has no LOG or LOGTIME, yet both boxes end up ticked, so they count as on
    // when missing there.
    void settingsWindowDefaultsThenCancelStoresNothing() {
        testing::TempDir dir;
        const std::string stored = testing::JoinLines({"[USER]", "LOG=0", "LOGTIME=0", "LOGFILE=a.log", "TIMEWIDTH=9",
                                                       "[DEFAULT]", "LOGFILE=b.log", "TIMEWIDTH=4"});
        testing::WriteBytes(dir / "aerotally.ini", stored);
        app::SettingsWindow window(nullptr, dir.path(), {});
        window.show();
        QTest::mouseClick(&Child(window, "cmdDefault"), Qt::LeftButton);
        QVERIFY(Child<QCheckBox>(window, "cbLog").isChecked());
        QVERIFY(Child<QCheckBox>(window, "cbLogtime").isChecked());
        QCOMPARE(Child<QLineEdit>(window, "txtFilename").text(), QStringLiteral("b.log"));
        QCOMPARE(Child<QLineEdit>(window, "txtMinuten").text(), QStringLiteral("4"));
        QTest::mouseClick(&Child(window, "cmdCancel"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // Compares bytes, not single keys, so that even a rewrite with the same values but another
        // order or spacing would be noticed.
        QVERIFY(testing::ReadBytes(dir / "aerotally.ini") == stored);
    }

    // One click on OK writes three files: the program's own ini, conf.ini in the game directory
    // and the command file doaerotally beside it. The game directory is found through IL2 in the
    // [PATH] section, here with a trailing slash, and conf.ini does not exist beforehand.
    void settingsWindowOkSavesAndWritesTheGamesFiles() {
        testing::TempDir dir;
        const auto game = dir / "game";
        std::filesystem::create_directories(game);
        testing::WriteBytes(dir / "aerotally.ini", testing::JoinLines({"[PATH]", "IL2=" + game.string() + "/"}));
        app::SettingsWindow window(nullptr, dir.path(), {});
        window.show();
        Child<QCheckBox>(window, "cbLog").click();
        auto& fileName = Child<QLineEdit>(window, "txtFilename");
        fileName.selectAll();
        QTest::keyClicks(&fileName, QStringLiteral("night.log"));
        auto& minutes = Child<QLineEdit>(window, "txtMinuten");
        minutes.selectAll();
        // Typing over the selection passes through "1" on its way to "15", so the field is never
        // zero and no message interrupts the test.
        QTest::keyClicks(&minutes, QStringLiteral("15"));
        Child<QCheckBox>(window, "cbEventlog").click();
        auto& eventLog = Child<QLineEdit>(window, "txtEventlog");
        eventLog.selectAll();
        QTest::keyClicks(&eventLog, QStringLiteral("events.lst"));
        QTest::mouseClick(&Child(window, "cmdOk"), Qt::LeftButton);

        QCOMPARE(window.result(), int(QDialog::Accepted));
        const auto ini = dir / "aerotally.ini";
        QCOMPARE(Read(ini, "USER", "LOG"), QStringLiteral("1"));
        QCOMPARE(Read(ini, "USER", "LOGTIME"), QStringLiteral("0"));
        QCOMPARE(Read(ini, "USER", "LOGFILE"), QStringLiteral("night.log"));
        QCOMPARE(Read(ini, "USER", "TIMEWIDTH"), QStringLiteral("15"));
        QCOMPARE(Read(game / "conf.ini", "CONSOLE", "LOGFILE"), QStringLiteral("night.log"));
        QCOMPARE(Read(ini, "USER", "EVENTLOG"), QStringLiteral("1"));
        QCOMPARE(Read(game / "conf.ini", "game", "eventlog"), QStringLiteral("events.lst"));
        QCOMPARE(Read(game / "conf.ini", "game", "eventlogkeep"), QStringLiteral("1"));
        // The timeout is the minutes in milliseconds: 15 * 60 * 1000 = 900000. The file names
        // itself in its last line, so that the game runs it again after each interval.
        QVERIFY(testing::ReadBytes(game / "doaerotally") ==
                testing::JoinLines({"user STAT", "timeout 900000 file doaerotally"}));
    }

    void settingsWindowEnterConfirmsAndEscapeCancels() {
        for (const auto& [key, result] :
             {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
            // A new directory and window for each key, since otherwise the 7 saved by Return would
            // still be in the file when Escape is checked.
            testing::TempDir dir;
            app::SettingsWindow window(nullptr, dir.path(), {});
            window.show();
            auto& minutes = Child<QLineEdit>(window, "txtMinuten");
            minutes.setFocus();
            minutes.selectAll();
            QTest::keyClicks(&minutes, QStringLiteral("7"));
            // Sent to the input field and not to the window, as the focus is there when a user
            // presses the key. The field must let both keys through to the dialog.
            QTest::keyClick(&minutes, key);
            QCOMPARE(window.result(), int(result));
            QCOMPARE(Read(dir / "aerotally.ini", "USER", "TIMEWIDTH"),
                     result == QDialog::Accepted ? QStringLiteral("7") : QStringLiteral("<missing>"));
        }
    }

    // An empty field is not treated as zero: no message replaces it while typing, and the failure
    // comes only when OK converts the text. The exception goes to the handler given to the
    // constructor, the window still closes as accepted, and the ini file is not even created, so
    // the conversion must come before the first write.
    void settingsWindowOkWithoutMinutesShowsTheErrorAndCloses() {
        testing::TempDir dir;
        std::vector<std::string> errors;
        app::SettingsWindow window(nullptr, dir.path(),
                                   [&](const std::exception& error) { errors.emplace_back(error.what()); });
        window.show();
        auto& minutes = Child<QLineEdit>(window, "txtMinuten");
        minutes.setFocus();
        minutes.selectAll();
        QTest::keyClick(&minutes, Qt::Key_Backspace);
        QTest::mouseClick(&Child(window, "cmdOk"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The text is in single-byte form, with FC for the u umlaut, as the core's messages are;
        // the quotes at its start enclose the empty input.
        QVERIFY(errors == std::vector<std::string>{"'' ist kein g\xFCltiger Integerwert"});
        QVERIFY(!std::filesystem::exists(dir / "aerotally.ini"));
    }

    // A language counts as present when a file of its name lies in the program directory. The list
    // offers all four regardless, and the check comes with the choice.
    void languageWindowKeepsOnlyLanguagesWithAFile() {
        testing::TempDir dir;
        testing::WriteBytes(dir / "English", "[LANGUAGE]\r\nLANGUAGE=English\r\n");
        app::LanguageWindow window(nullptr, dir.path(), {});
        QCOMPARE(window.pos(), QPoint(500, 249));
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Language"));
        QCOMPARE(window.size(), QSize(162, 62));
        auto& list = Child<QComboBox>(window, "ComboBox1");
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.itemText(3), QStringLiteral("Espan\u00f4l"));
        QCOMPARE(list.currentIndex(), 0);

        testing::DialogAnswerer answers;
        answers.ThenConfirmMessage();
        list.setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made by
        // the user, so the test sends it by hand. The index is set first so that list and signal
        // agree, as they would after a real click.
        emit list.activated(2);  // Francais: no file
        QCOMPARE(list.currentIndex(), 0);
        QCOMPARE(int(answers.messages().size()), 1);

        list.setCurrentIndex(1);
        emit list.activated(1);  // English: its file is there
        QCOMPARE(list.currentIndex(), 1);
        QTest::mouseClick(&Child(window, "Button1"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(window.selectedLanguage() == "English");
        QCOMPARE(Read(dir / "aerotally.ini", "SPRACHE", "SPRACHE"), QStringLiteral("English"));
    }

    // Uses a text from Qt's own dialogs to see which translation is in force. The translators
    // belong to the whole application, so the order of the steps matters and each check builds on
    // the last use call.
    void qtTranslationsFollowTheLanguage() {
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        app::QtTranslations translations;
        const std::pair<const char*, const char*> cases[] = {
            {"Deutsch", "de"}, {"English", "en"}, {"Francais", "fr"}, {"Espan\xF4l", "es"}, {"", "de"}};
        for (const auto& [name, code] : cases) {
            translations.use(name);
            QCOMPARE(translations.language(), QLatin1String(code));
        }
        // Relies on the last entry of the table ending in German; with another entry at the end,
        // this text would change.
        QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
        translations.use("Francais");
        QCOMPARE(cancel(), QStringLiteral("Annuler"));
        translations.use("English");
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        {
            // A second owner while the first is still set to English. Qt asks the translator
            // installed last first, so German wins inside this block, and its destructor must
            // remove it again for English to return.
            app::QtTranslations german;
            german.use("Deutsch");
            QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
        }
        QCOMPARE(cancel(), QStringLiteral("Cancel"));  // gone with its owner
    }

    // The window gets a function for opening addresses, so the test records them and no browser is
    // started. All three windows share the one list.
    void infoWindowOpensOnlyWebAddresses() {
        std::vector<QString> opened;
        const auto open = [&](const QString& address) { opened.push_back(address); };
        app::InfoWindow web(nullptr, QStringLiteral("Info..."), "https://example.org/aerotally", open);
        QCOMPARE(web.windowTitle(), QStringLiteral("Info..."));
        QCOMPARE(web.size(), QSize(210, 115));
        QCOMPARE(Child<QLabel>(web, "Label1").text(), QStringLiteral("aeroTALLY"));
        QCOMPARE(Child<QLabel>(web, "Label2").text(), QStringLiteral("Version 1.2"));
        auto& link = Child<QLabel>(web, "Label3");
        QVERIFY(link.font().underline());
        QCOMPARE(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(&link, Qt::LeftButton);
        QCOMPARE(QStringList(opened.begin(), opened.end()),
                 QStringList{QStringLiteral("https://example.org/aerotally")});

        // A long address keeps clear of the window's edges.
        app::InfoWindow wide(nullptr, QStringLiteral("Info..."), "https://github.com/aerotally/aerotally", open);
        // Leaves 8 pixels on either side, so at the width of 210 the address has 194 to fit into.
        QVERIFY(Child<QLabel>(wide, "Label3").sizeHint().width() <= wide.width() - 16);

        app::InfoWindow local(nullptr, QStringLiteral("Info..."), "file:///bin/sh", open);
        QVERIFY(!Child<QLabel>(local, "Label3").font().underline());  // no link
        QTest::mouseClick(&Child(local, "Label3"), Qt::LeftButton);
        // Still the one address from the first window: the click on the file address added
        // nothing.
        QCOMPARE(int(opened.size()), 1);
    }
};

}  // namespace aerotally

// Supplies main with the application object that widgets need. The moc include below has to follow
// the class, because a Q_OBJECT class defined in a source file gets its generated code compiled in
// there.
QTEST_MAIN(aerotally::WidgetsTest)
#include "widgets_test.moc"
