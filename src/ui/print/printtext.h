#pragma once
// Fonts and text measuring of the printed pages. Every length is in twips
// (1/1440 inch). A font is sized in twips (points x 20) rather than in device
// points, so one font measures the same on every device: the line breaks and
// row heights worked out here are the ones the preview, the printer and the
// PDF file draw.
#include <QFont>
#include <QString>
#include <QStringList>

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;
// A4 portrait, in twips.
inline constexpr double kA4Width = 11906.0;
inline constexpr double kA4Height = 16838.0;

// "Arial" where it is installed, else the metric-compatible "Liberation Sans".
QString mstrPrintFontFamily();

// The printing font at a size in points, bold and underlined as asked.
QFont mfntPrint(double dblPoints, bool blnBold = false, bool blnUnderline = false);

// Height of one line of text (line spacing) and the ascent, in twips.
double mdblPrintLineHeight(double dblPoints, bool blnBold);
double mdblPrintAscent(double dblPoints, bool blnBold);
// Advance width of a text on one line, in twips.
double mdblPrintTextWidth(const QString &strText, double dblPoints, bool blnBold);

// Breaks a text into the lines it takes within dblWidth twips: every line
// break of the text ("\r\n", "\n" or "\r") starts a line, and with blnWrap a
// line longer than the width wraps at word boundaries (a word wider than the
// width is cut where it must). dblWidth <= 0 or blnWrap false: no wrapping.
// An empty text gives one empty line.
QStringList mlstPrintWrapText(const QString &strText, double dblPoints, bool blnBold, double dblWidth,
                              bool blnWrap = true);
