#include "app/application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace aerotally::app {
namespace {

// Qt's raster engine splits a fill of many spans, such as the progress bar's stripes,
// over its global thread pool: one thread a CPU, each then idle for half a minute
// with its stack and malloc arena resident. Two fill the window's shapes as fast
// (the score chart's line has workers of its own).
constexpr int kQtPaintThreads = 2;

}  // namespace

void SetUpApplication() {
    // The name also titles the message boxes. No display name is set: the platform
    // would append it to every window's caption, and the captions stand as given.
    QApplication::setApplicationName(QStringLiteral("aeroTALLY"));
    QApplication::setApplicationVersion(QStringLiteral(AEROTALLY_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icon.png")));
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThread::idealThreadCount(), kQtPaintThreads));
}

}  // namespace aerotally::app
