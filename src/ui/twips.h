#pragma once
// Sizes and positions of the windows are given in twips (1,440 to the inch).
// This is the one place where they become pixels: at the reference
// resolution of 96 dots to the inch a pixel is 15 twips; the toolkit scales
// the pixels itself on screens of higher density.
#include <QRect>
#include <QSize>
#include <QWidget>

inline constexpr int kTwipsPerPixel = 15;

inline constexpr int mintTwipsToPixels(int intTwips)
{
    // Rounded to the nearest pixel, halves away from zero.
    return intTwips >= 0 ? (intTwips + kTwipsPerPixel / 2) / kTwipsPerPixel
                         : -((-intTwips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline constexpr int mintPixelsToTwips(int intPixels) { return intPixels * kTwipsPerPixel; }

inline QRect mrectTwips(int intLeft, int intTop, int intWidth, int intHeight)
{
    return QRect(mintTwipsToPixels(intLeft), mintTwipsToPixels(intTop),
                 mintTwipsToPixels(intWidth), mintTwipsToPixels(intHeight));
}

inline QSize msizeTwips(int intWidth, int intHeight)
{
    return QSize(mintTwipsToPixels(intWidth), mintTwipsToPixels(intHeight));
}

// Places a control inside its parent at a position and size in twips.
inline void mPlaceTwips(QWidget *w, int intLeft, int intTop, int intWidth, int intHeight)
{
    w->setGeometry(mrectTwips(intLeft, intTop, intWidth, intHeight));
}
