#pragma once
// The page control of the print previews (`vp` on every preview window): it
// shows the pages of a print kit's document at one of five zoom modes and
// holds the number of the page shown. It only shows; the window's buttons
// page and zoom through it.
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>

class PrintKit;

class PrintPreviewView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // The zoom modes, numbered as the previews name them.
    enum ZoomMode {
        ZoomPercent = 0,
        ZoomMultiplePages = 1,
        ZoomTwoPages = 2,
        ZoomWholePage = 3,
        ZoomPageWidth = 4,
    };

    explicit PrintPreviewView(const PrintKit *kit, QWidget *parent = nullptr);

    // The page shown (1 = first; 1 also when the document has no page).
    int previewPage() const { return m_page; }
    void setPreviewPage(int intPage);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode enmMode);
    int zoomPercent() const { return m_percent; }
    // Percentage mode at that zoom.
    void setZoomPercent(int intPercent);
    // The document was rebuilt: forget what was drawn and show page 1 from its top.
    void documentChanged();
    // Screen pixels per twip at the zoom in effect.
    double scale() const;
    // Pages on screen and where (viewport coordinates), for the zoom in effect.
    QList<QPair<int, QRectF>> visiblePages() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QList<QPair<int, QRectF>> layoutPages() const;
    QSizeF contentSize() const;
    void updateScrollBars();
    const QImage &pageImage(int intPage, double dblScale);

    const PrintKit *m_kit;
    int m_page = 1;
    ZoomMode m_mode = ZoomPercent;
    int m_percent = 90;
    QHash<qint64, QImage> m_cache;
    QList<qint64> m_cacheOrder;
};
