#include "platform/widgets/WrappedButton.h"
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

namespace {

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Measured in device pixels, as the glyphs are drawn: logical metrics round differently at
// fractional and double scales, and one pixel decides whether an underscore shows.
bool fits(const QString &caption, const QFont &font, const QRect &room, qreal ratio, const QPaintDevice *device)
{
    QFont deviceFont(font);
    deviceFont.setPointSizeF(font.pointSizeF() * ratio);
    const QRectF needed = QFontMetricsF(deviceFont, device).boundingRect(
        QRectF(0, 0, room.width() * ratio, room.height() * ratio), kCaptionFlags, caption);
    return needed.width() <= room.width() * ratio && needed.height() <= room.height() * ratio;
}

} // namespace

QRect WrappedButton::captionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QFont WrappedButton::captionFont(qreal devicePixelRatio) const
{
    const QRect room = captionRoom();
    QFont font = this->font();
    // A font set in pixels is left alone; ours are set in points.
    while (font.pointSizeF() > 4 && !fits(text(), font, room, devicePixelRatio, this))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

void WrappedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setFont(captionFont(painter.device()->devicePixelRatioF()));
    painter.drawItemText(captionRoom(), kCaptionFlags, option.palette, isEnabled(), text(), QPalette::ButtonText);
}

} // namespace platform
