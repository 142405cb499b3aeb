#pragma once
// The carrier block ("TRANSPORTADOR / VOLUMES TRANSPORTADOS"): a title band of page 1 with the
// carrier, its vehicle and one line per volume; every volume after the first makes the volumes
// row, and the frame, one value line taller. Throws nothing.
class DANFeContexto;
class Report;
class ReportBand;

class DANFeBlocoTransportador {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx);
};
