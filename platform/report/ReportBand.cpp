/*
 * Decides page by page whether a band prints, reading the visibility flag only after the callback,
 * which may change it.
 */
#include "ReportBand.h"

ReportBand::ReportBand(BandKind kind, double height, const QString &name)
    : m_kind(kind), m_height(height), m_name(name) {}

ReportBand::~ReportBand() = default;

bool ReportBand::shouldPrint(int pageNumber) {
    if (m_beforePrint && !m_beforePrint(*this, pageNumber))
        return false;
    return m_visible;
}
