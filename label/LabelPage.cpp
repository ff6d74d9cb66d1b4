/*
 * Draws a label, a QR code beside or above three text lines, through one painting routine, and
 * wraps that routine for a PDF and for a preview image. PaintLabel encodes the text, splits the
 * page into a square and a text box, and hands these to PaintQr and PaintLines. All its lengths
 * come from millimetres times pxPerMm, so the two wrappers differ only in the paint device they
 * set up and the scale they pass.
 */
#include "LabelPage.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>

#include "QrCode.h"

namespace {

constexpr double MarginMm = 1.5;
constexpr double GapMm = 1.5;
constexpr int PdfDpi = 1200;

QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One path for all dark modules, filled at once: no seams between neighbours.
void PaintQr(QPainter& painter, const QrMatrix& qr, const QRectF& square)
{
    // The quiet zone counts on both sides: a code of 21 modules divides the square by 29, and its
    // first module starts four modules in from the edge.
    const double module = square.width() / (qr.Size + 2 * QrQuietZone);
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < qr.Size; ++y)
        for (int x = 0; x < qr.Size; ++x)
            if (qr.IsDark(x, y))
                dark.addRect(square.left() + (x + QrQuietZone) * module, square.top() + (y + QrQuietZone) * module,
                             module, module);
    painter.fillPath(dark, Qt::black);
}

// The lines in the box, each as large as fits its width and its share of the
// height; the first one bold.
void PaintLines(QPainter& painter, const QRectF& box, const QStringList& lines)
{
    // The lower bound of 1 keeps the division defined for an empty list, for which the loop then
    // draws nothing.
    const double lineHeight = box.height() / static_cast<double>(std::max<qsizetype>(lines.size(), 1));
    double y = box.top();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setBold(i == 0);
        // Half the line's share leaves room for ascenders and descenders; at least 1, as
        // setPixelSize takes no zero or negative size.
        int pixels = std::max(1, static_cast<int>(lineHeight * 0.5));
        font.setPixelSize(pixels);
        const double width = QFontMetricsF(font).horizontalAdvance(lines[i]);
        if (width > box.width()) {
            // Shrinks in proportion and rounds down: 40 pixels measuring 300 wide in a box of 200
            // become 26.
            pixels = std::max(1, static_cast<int>(pixels * box.width() / width));
            font.setPixelSize(pixels);
        }
        painter.setFont(font);
        // Text widths don't scale exactly with the font size, and the size stops at 1 pixel, so
        // what is still too wide ends in an ellipsis. The metrics are taken anew because the size
        // may have changed.
        const QString shown = QFontMetricsF(font).elidedText(lines[i], Qt::ElideRight, box.width());
        painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, shown);
        y += lineHeight;
    }
}

} // namespace

Result<> PaintLabel(QPainter& painter, double pxPerMm, const LabelSize& size, const LabelContent& content)
{
    // Encoded before the first stroke, so a refused text leaves the painter's page untouched.
    const Result<QrMatrix> qr = EncodeQr(content.QrText);
    if (!qr)
        return Fail(qr.Error());
    const QRectF page(0, 0, size.WidthMm * pxPerMm, size.HeightMm * pxPerMm);
    painter.fillRect(page, Qt::white);
    const double margin = MarginMm * pxPerMm;
    const QRectF inside = page.adjusted(margin, margin, -margin, -margin);
    // A square label counts as wide. For 50x30 the inside is 47 by 27 mm and the code's side is
    // the smaller of 27 and 21.15, so 21.15 mm.
    const bool wide = size.WidthMm >= size.HeightMm;
    // The text keeps at least 55 % of the label's long side: the IMEI line's 20
    // characters are what must be read there, and a QR code stays readable smaller.
    const double side = wide ? std::min(inside.height(), inside.width() * 0.45)
                             : std::min(inside.width(), inside.height() * 0.45);
    // Centred across the label's short side.
    const QPointF corner = wide ? QPointF(inside.left(), inside.top() + (inside.height() - side) / 2)
                                : QPointF(inside.left() + (inside.width() - side) / 2, inside.top());
    const QRectF square(corner, QSizeF(side, side));
    PaintQr(painter, *qr, square);
    const double gap = GapMm * pxPerMm;
    // The text box takes what the square and the gap leave: 47 - 21.15 - 1.5 = 24.35 mm of width
    // on a 50x30 label.
    const QRectF text = wide
        ? QRectF(square.right() + gap, inside.top(), inside.right() - square.right() - gap, inside.height())
        : QRectF(inside.left(), square.bottom() + gap, inside.width(), inside.bottom() - square.bottom() - gap);
    painter.setPen(Qt::black);
    PaintLines(painter, text, {Q(content.DeviceID), Q(content.ImeiLine), Q(content.Date)});
    return {};
}

Result<QByteArray> LabelPdf(const LabelSize& size, const LabelContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in this inner block so that the painter ends and the writer
        // finishes the document before bytes is returned; until then the PDF is incomplete.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("dtuconfig"));
        writer.setTitle(Q(content.DeviceID));
        writer.setResolution(PdfDpi);
        // Page size and margins must be set before the painter begins, or they would not apply to
        // the first page.
        writer.setPageSize(QPageSize(QSizeF(size.WidthMm, size.HeightMm), QPageSize::Millimeter, QString(),
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (const Result<> painted = PaintLabel(painter, PdfDpi / 25.4, size, content); !painted)
            return Fail(painted.Error());
    }
    return bytes;
}

QImage LabelImage(const LabelSize& size, const LabelContent& content, double pxPerMm)
{
    // Adding 0.5 rounds to the nearest pixel: 29 mm at 3.78 pixels each is 109.62 and gives 110.
    QImage image(static_cast<int>(size.WidthMm * pxPerMm + 0.5), static_cast<int>(size.HeightMm * pxPerMm + 0.5),
                 QImage::Format_RGB32);
    // A new QImage has undefined pixels, and rounding can make it a fraction larger than the page
    // that PaintLabel fills.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!PaintLabel(painter, pxPerMm, size, content))
        return {};
    return image;
}
