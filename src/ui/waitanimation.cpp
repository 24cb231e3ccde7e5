/*
 * A timer advances a frame counter and asks for a repaint; paintEvent works out the whole picture
 * from that counter.
 */
#include "ui/waitanimation.h"

#include <QPainter>

#include <cmath>

WaitAnimation::WaitAnimation(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    m_timer.setInterval(1000 / kFramesPerSecond);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_intFrame = (m_intFrame + 1) % kFrames;
        update();
    });
}

void WaitAnimation::start()
{
    m_intFrame = 0;
    m_timer.start();
    update();
}

void WaitAnimation::stop()
{
    m_timer.stop();
    m_intFrame = 0;
    update();
}

void WaitAnimation::paintEvent(QPaintEvent *)
{
    // The repaint asked for by stop() ends here, which blanks the control.
    if (!isPlaying())
        return;
    // Twelve dots on a ring; the bright one goes round once every 30 frames
    // and the others fade behind it.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    constexpr int kDots = 12;
    // Kept fractional: the head moves 0.4 of a dot per frame.
    const double head = double(m_intFrame) * kDots / kFrames;
    for (int i = 0; i < kDots; ++i) {
        // The quarter turn puts dot 0 at the top; y grows downwards, so the dots run clockwise.
        const double angle = 2 * M_PI * i / kDots - M_PI / 2;
        double behind = head - i;
        while (behind < 0)
            behind += kDots;
        // At frame 15 head is 6: dot 6 gets 255, dot 5 gets 234, and dot 7, wrapped to 11 behind,
        // is raised from 22 to 40.
        const int alpha = std::max(40, 255 - int(behind * 255 / kDots));
        QColor c(0, 64, 160, alpha);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 11.0;
        p.drawEllipse(at, 2.6, 2.6);
    }
}
