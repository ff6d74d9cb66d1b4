// The window on the screen it has: small screens, 150 % and 200 % scaling.
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QCheckBox>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

#include "ScreenFit.h"
#include "WidgetWatch.h"
#include "TFormMain.h"

namespace {

// Where the reply area and what stands under it are at the default size.
constexpr QRect ReplyArea(384, 424, 233, 57);
constexpr int ProgressTop = 496;
constexpr int FastDownloadTop = 518;
// Right of and below the page's controls (at the default size 快速下载 ends 8
// pixels above the page's bottom edge; with a taller font, less).
constexpr int PageMargin = 8;
constexpr int PageBottomMargin = 4;

} // namespace

void TFormMain::FitToScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is known once the window system has framed the window.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    // Polished first: the style and font a shown menu bar has set its height.
    menuBar()->ensurePolished();
    const int menu = menuBar()->sizeHint().height();
    const QSize client = FitSize(QSize(ClientWidth, ClientHeight), available.size() - frame - QSize(0, menu));
    centralWidget()->setMinimumSize(client);
    layout()->activate();  // the window's own minimum follows now, not at the next layout pass
    const QSize size = client + QSize(0, menu);
    resize(size);
    const QSize framed = size + frame;
    move(PlaceInside(available.center() - QPoint(framed.width() / 2, framed.height() / 2), framed, available));
}

void TFormMain::FitWindowToScreen(QWidget* window) const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The other windows' frames are taken to be as large as this one's.
    const QSize frame = frameGeometry().size() - geometry().size();
    window->resize(FitSize(window->size(), screen->availableGeometry().size() - frame));
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (fitted_ || event->spontaneous())
        return;
    fitted_ = true;
    // Again with the frame the window system added: known now on some systems,
    // a moment after the window is mapped on others.
    const auto refit = [this] {
        const QScreen* screen = this->screen();
        if (screen && !screen->availableGeometry().contains(frameGeometry()))
            FitToScreen();
    };
    refit();
    QTimer::singleShot(250, this, refit);
}

void TFormMain::FitCommunicationPage()
{
    const QRect controls = TabSheet3->childrenRect();
    TabSheet3->setMinimumSize(controls.right() + 1 + PageMargin, controls.bottom() + 1 + PageBottomMargin);
    OnResize(TabSheet3, [this] { LayoutCommunicationPage(); });
    LayoutCommunicationPage();
}

void TFormMain::LayoutCommunicationPage()
{
    // Beyond the default size the reply area takes the room; the progress bar
    // and 快速下载 keep their distance from the bottom.
    const int wider = std::max(0, TabSheet3->width() - PageWidth);
    const int taller = std::max(0, TabSheet3->height() - PageHeight);
    // The frame's right and bottom lines start on whole device pixels of the
    // window, where they are drawn whole.
    const qreal ratio = TabSheet3->devicePixelRatioF();
    const QPoint at = TabSheet3->mapTo(window(), ReplyArea.topLeft());
    const auto length = [ratio](int start, int wanted) { return WholePixels(start + wanted - 1, ratio) + 1 - start; };
    RichEdit1->setGeometry(ReplyArea.x(), ReplyArea.y(), length(at.x(), ReplyArea.width() + wider),
                           length(at.y(), ReplyArea.height() + taller));
    ProgressBar1->move(ProgressBar1->x(), ProgressTop + taller);
    CheckFastDownload->move(CheckFastDownload->x(), FastDownloadTop + taller);
}
