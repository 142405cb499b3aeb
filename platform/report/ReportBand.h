#pragma once
// A horizontal strip of a report page holding elements, with a kind that says where and how often
// it prints: page header and page footer on every page, title once at the start, column header at
// the top of every page's body, detail once per data row, summary once at the end. The band owns
// its elements. Its height can grow with its stretching labels (auto-stretch); a band that does not
// fit the rest of the page moves to the next page, or is left out when it prints only where it
// fits. A band may force a new page before itself. Callbacks may throw; their exceptions leave the
// layout unfinished and reach the caller of Report::layout().
#include "ReportElement.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

class ReportBand {
public:
    // Decides, as the band is about to be placed on page `pageNumber`, whether it prints there; it
    // may also change the band's elements (texts, visibility) for that print. Called again when the
    // band moves to a new page. Page footers are decided as their page starts, since the body must
    // know where they begin.
    using BeforePrint = std::function<bool(ReportBand &band, int pageNumber)>;

    ReportBand(BandKind kind, double height, const QString &name = {});
    ~ReportBand();
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The band grows by the largest growth of its auto-stretching labels; elements anchored to its
    // bottom follow.
    bool autoStretch() const { return m_autoStretch; }
    void setAutoStretch(bool stretch) { m_autoStretch = stretch; }
    // When on, a band that does not fit what is left of the page is left out instead of moving to
    // the next page.
    bool printsOnlyWhenFits() const { return m_printsOnlyWhenFits; }
    void setPrintsOnlyWhenFits(bool onlyWhenFits) { m_printsOnlyWhenFits = onlyWhenFits; }
    // When on, the band starts a new page unless it would already be the first band of the page's
    // body.
    bool startsNewPage() const { return m_startsNewPage; }
    void setStartsNewPage(bool newPage) { m_startsNewPage = newPage; }

    void setBeforePrint(BeforePrint beforePrint) { m_beforePrint = std::move(beforePrint); }
    // Runs the callback (if any) and the visibility flag: whether the band prints on that page.
    bool shouldPrint(int pageNumber);

    // Takes ownership and returns the element for further settings.
    template <class T> T &add(std::unique_ptr<T> element) {
        T &ref = *element;
        m_elements.push_back(std::move(element));
        return ref;
    }
    template <class T, class... Args> T &add(Args &&...args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }

private:
    BandKind m_kind;
    double m_height;
    QString m_name;
    bool m_visible = true;
    bool m_autoStretch = false;
    bool m_printsOnlyWhenFits = false;
    bool m_startsNewPage = false;
    BeforePrint m_beforePrint;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};
