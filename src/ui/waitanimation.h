#pragma once
// WaitAnimation: the small looping wait clip (32 x 32 pixels, 30 frames at
// 15 frames a second) played in an animation control while a long operation
// runs. The frames are drawn by the program itself: nothing is read from or
// written to any folder. start() plays the clip over and over, stop() stops
// it and blanks the control; neither ever fails.
#include <QTimer>
#include <QWidget>

class WaitAnimation : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFrames = 30;
    static constexpr int kFramesPerSecond = 15;
    static constexpr int kSize = 32;

    explicit WaitAnimation(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isPlaying() const { return m_timer.isActive(); }
    int frame() const { return m_intFrame; }

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QTimer m_timer;
    int m_intFrame = 0;
};
