#pragma once
// Base of everything placed in a band: a rectangle in report units (1/96 inch) relative to the
// band's top-left corner, and how it follows the band when the band grows. A band owns its
// elements; the layout keeps its own copies (clone()) so that a laid-out report no longer depends
// on the report it came from. Throws nothing itself.
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class ReportTextBatch;

// What a device needs to know to draw an element at its design size.
struct ReportPaintContext {
    double deviceDpiY = 96; // logical resolution of the painter's device
};

class ReportElement {
public:
    // How the element follows a band that grew: it keeps its top, keeps its distance to the band's
    // bottom, or keeps both (and so grows with the band).
    enum class Anchor { Top, Bottom, Stretch };

    ReportElement(double left, double top, double width, double height);
    virtual ~ReportElement();
    ReportElement(const ReportElement &) = default;
    ReportElement &operator=(const ReportElement &) = delete;

    const QRectF &geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometry) { m_geometry = geometry; }
    void setGeometry(double left, double top, double width, double height);
    void setLeft(double left) { m_geometry.moveLeft(left); }
    void setTop(double top) { m_geometry.moveTop(top); }
    void setWidth(double width) { m_geometry.setWidth(width); }
    void setHeight(double height) { m_geometry.setHeight(height); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    Anchor anchor() const { return m_anchor; }
    void setAnchor(Anchor anchor) { m_anchor = anchor; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    virtual std::unique_ptr<ReportElement> clone() const = 0;

    // Layout time, on the layout's copy: settles what depends on content (fitted fonts, wrapped
    // lines) and may change the copy's own size (auto-size, auto-stretch). The default has nothing
    // to settle.
    virtual void arrange() {}
    // Whether the content depends on the page number or the page count, which are known only after
    // pagination.
    virtual bool dependsOnPage() const { return false; }
    // Called on the layout's copy once the page number and page count are known.
    virtual void resolvePage(int /*pageNumber*/, int /*pageCount*/) {}

    // The text the element shows, as a test or a search would see it; empty for graphics.
    virtual QString text() const { return {}; }
    // The point size a text is drawn with after fitting; 0 for graphics.
    virtual double drawnPointSize() const { return 0; }

    // Draws the element at geometry(), the painter's coordinates being report units.
    virtual void paint(QPainter &painter, const ReportPaintContext &context) const = 0;
    // Plain text (no clip, turn or background of its own) may go into `batch` instead of being
    // painted now; returns whether it did. The renderer draws the batch before anything it
    // overlaps and at the end of the band. The default is painted in its turn.
    virtual bool batchText(QPainter &painter, const ReportPaintContext &context,
                           ReportTextBatch &batch) const;
    // Where paint() may change pixels (report units, line widths included), so that texts waiting
    // in a batch may be drawn after it; null when unknown.
    virtual QRectF paintedRect() const { return {}; }

private:
    QRectF m_geometry;
    bool m_visible = true;
    Anchor m_anchor = Anchor::Top;
    QString m_name;
};
