#pragma once
#include <QFont>
#include <QPushButton>
#include <QRect>

namespace platform {

// A push button whose caption wraps onto two lines when it is wider than the button. A caption
// too tall for the room inside the frame is drawn in a smaller font, so no line is cut off.
class WrappedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // Where the caption goes: inside the frame the style draws.
    QRect captionRoom() const;
    // The font the caption is painted in at this device pixel ratio: the button's own, or the
    // largest smaller one whose wrapped lines, descent included, fit captionRoom().
    QFont captionFont(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace platform
