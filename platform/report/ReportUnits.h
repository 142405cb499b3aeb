#pragma once
// Conversions between the report's unit (1/96 inch, the original designer's screen pixel) and paper
// measures. Every geometry of the engine is given in these units; fonts stay in points.

class ReportUnits {
public:
    static constexpr double kPerInch = 96.0;
    static constexpr double kMillimetresPerInch = 25.4;
    static constexpr double kPointsPerInch = 72.0;

    static constexpr double fromMillimetres(double mm) {
        return mm * kPerInch / kMillimetresPerInch;
    }
    static constexpr double toMillimetres(double units) {
        return units * kMillimetresPerInch / kPerInch;
    }
    static constexpr double fromPoints(double pt) { return pt * kPerInch / kPointsPerInch; }
    // Device pixels for one unit on a device of the given resolution.
    static constexpr double deviceScale(double dotsPerInch) { return dotsPerInch / kPerInch; }
};
