#pragma once
// The additional data of the DANFE: a page-1 footer ("DADOS ADICIONAIS") with the complementary
// information and the tax office's reserved part, the environment line and the footer line
// (print date-time and user, Sistema); and, for text the box cannot hold, the
// "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES" bands after the last item. With
// ExpandirDadosAdicionaisAuto the box grows with its text instead, up to `alturaMaxima`.
// Throws nothing.
#include <QFont>
#include <QString>

class DANFeContexto;
class Report;
class ReportBand;

class DANFeBlocoDadosAdicionais {
public:
    // `alturaProjeto`: the band's design height; `alturaMaxima`: the most the band may take on
    // page 1; `alturaContinuacao`: the most one continuation band may take on a page.
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx, double alturaProjeto,
                              double alturaMaxima, double alturaContinuacao);

    // The part of `texto` that fits `altura` when wrapped to `largura`, cut at a blank or line
    // break; the rest (without the break it was cut at) goes to `resto`.
    static QString Cortar(const QString &texto, const QFont &fonte, double largura, double altura,
                          QString &resto);
    static double AlturaTexto(const QString &texto, const QFont &fonte, double largura);
    // "DATA / HORA DA IMPRESSÃO: ..." with Usuario, or empty without one.
    static QString LinhaImpressao(const QString &usuario);
};
