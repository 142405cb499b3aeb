#pragma once
// The DANFE's header band, on every page: the issuer box (logo, name, address), the DANFE box
// (title, entry/exit, number, series, page counter), the key box (barcode, status, access key,
// consult lines or contingency data) and the rows of nature of operation/protocol and
// registrations. Throws nothing.
class DANFeContexto;
class Report;
class ReportBand;

class DANFeBlocoCabecalho {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx);
    // Height of the issuer, DANFE and key boxes.
    static constexpr double kAlturaCaixas = 117;
};
