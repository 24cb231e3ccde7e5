/*
 * Measures and breaks text in twips for the printed pages. The measuring functions share one cache
 * of metrics per rounded size and weight, filled on first use and dropped with the application.
 * Wrapping first splits a text at its own line breaks, then lays out just the paragraphs wider
 * than the given width, with a font built the same way as the cached one, so that the width test
 * and the layout agree.
 */
#include "ui/print/printtext.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <unordered_map>

QString mstrPrintFontFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        if (families.contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
            return QStringLiteral("Arial");
        return QStringLiteral("Liberation Sans");
    }();
    return family;
}

QFont mfntPrint(double dblPoints, bool blnBold, bool blnUnderline)
{
    QFont f(mstrPrintFontFamily());
    // One pixel stands for one twip: 8.25 points give 165. A size that rounds below 1 becomes 1,
    // as Qt takes no pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(dblPoints * kTwipsPerPoint))));
    f.setBold(blnBold);
    f.setUnderline(blnUnderline);
    // Hinting could fit the glyph advances to a pixel grid, and widths would no longer scale
    // evenly between devices.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

namespace {

// Metrics of one size and weight, kept while the application lives: they
// hold the fonts, which must go before the application does (at the
// program's end a font outliving it is freed after the font database).
using MetricsCache = std::unordered_map<qint64, std::unique_ptr<QFontMetricsF>>;
MetricsCache *metricsCache = nullptr;

void dropMetrics()
{
    delete metricsCache;
    // Null again, so that a later call builds a new cache and registers this routine anew.
    metricsCache = nullptr;
}

const QFontMetricsF &metricsFor(double dblPoints, bool blnBold)
{
    if (!metricsCache) {
        metricsCache = new MetricsCache;
        qAddPostRoutine(dropMetrics);
    }
    // Rounded as the font size is, with the weight in the lowest bit: 8.25 points give 330, bold
    // 331.
    const qint64 key = qint64(std::lround(dblPoints * kTwipsPerPoint)) * 2 + (blnBold ? 1 : 0);
    // The map holds pointers, so a reference handed out earlier survives insertions; it ends with
    // dropMetrics.
    std::unique_ptr<QFontMetricsF> &fm = (*metricsCache)[key];
    if (!fm)
        fm = std::make_unique<QFontMetricsF>(mfntPrint(dblPoints, blnBold));
    return *fm;
}

void splitParagraphs(const QString &strText, QStringList &out)
{
    QString cur;
    for (int i = 0; i < strText.size(); ++i) {
        const QChar ch = strText.at(i);
        if (ch == QLatin1Char('\r')) {
            out << cur;
            cur.clear();
            if (i + 1 < strText.size() && strText.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (ch == QLatin1Char('\n')) {
            out << cur;
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // Added even when empty: an empty text gives one line, and a text ending in a line break gives
    // an empty last one.
    out << cur;
}

}  // namespace

double mdblPrintLineHeight(double dblPoints, bool blnBold)
{
    return metricsFor(dblPoints, blnBold).lineSpacing();
}

double mdblPrintAscent(double dblPoints, bool blnBold)
{
    return metricsFor(dblPoints, blnBold).ascent();
}

double mdblPrintTextWidth(const QString &strText, double dblPoints, bool blnBold)
{
    return metricsFor(dblPoints, blnBold).horizontalAdvance(strText);
}

QStringList mlstPrintWrapText(const QString &strText, double dblPoints, bool blnBold, double dblWidth,
                              bool blnWrap)
{
    QStringList paragraphs;
    splitParagraphs(strText, paragraphs);
    if (!blnWrap || dblWidth <= 0)
        return paragraphs;

    QStringList lines;
    const QFont font = mfntPrint(dblPoints, blnBold);
    const QFontMetricsF &fm = metricsFor(dblPoints, blnBold);
    for (const QString &para : std::as_const(paragraphs)) {
        if (para.isEmpty() || fm.horizontalAdvance(para) <= dblWidth) {
            lines << para;
            continue;
        }
        QTextLayout layout(para, font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(dblWidth);
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString s = para.mid(line.textStart(), line.textLength());
            // The space a line wraps at belongs to that line and would shift centred or
            // right-aligned text. A paragraph that fits keeps its trailing spaces.
            while (!s.isEmpty() && s.back().isSpace())
                s.chop(1);
            lines << s;
        }
    }
    return lines;
}
