#pragma once
#include <QByteArray>
#include <QImage>

#include "LabelText.h"
#include "Result.h"

class QPainter;

// Draws the label on a page of size at pxPerMm device pixels a millimetre, from
// the painter's origin: the QR code with its quiet zone at the left (at the top
// of a label taller than wide), the DeviceID, IMEI and date beside it. Refused
// when the QR code's text is too long for a QR code.
Result<> PaintLabel(QPainter& painter, double pxPerMm, const LabelSize& size, const LabelContent& content);

// The label as a one-page PDF; refused when the QR code's text is too long.
Result<QByteArray> LabelPdf(const LabelSize& size, const LabelContent& content);

// The label as a picture, for a preview; a null image when the text is too long.
QImage LabelImage(const LabelSize& size, const LabelContent& content, double pxPerMm);
