/*
 * Prepares a PDF command in three independent steps: splitting the arguments, giving the component
 * its fixed settings and choosing the output file. Parsing touches only the caller's containers,
 * and the other two write only to the component, so nothing is kept here between calls.
 */
#include "CliDanfe.h"

#include "TFxNFeDANFeRL.h"

#include <QDir>
#include <QFileInfo>

namespace CliDanfe {
QStringList opcoes(const QStringList &args, const QStringList &comValor, const QStringList &flags,
                   QHash<QString, QString> &valores, QSet<QString> &marcadas) {
    QStringList resto;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            resto.append(a);
            continue;
        }
        const QString nome = a.mid(2);
        if (flags.contains(nome)) {
            marcadas.insert(nome);
        } else if (comValor.contains(nome)) {
            if (i + 1 >= args.size())
                throw CliFalha{QStringLiteral("Falta o valor da opção ") + a};
            // The next argument is taken as the value whatever it looks like, and ++i keeps it out
            // of the positional list. A repeated option keeps its last value.
            valores.insert(nome, args.at(++i));
        } else {
            throw CliFalha{QStringLiteral("Opção desconhecida: ") + a};
        }
    }
    return resto;
}

void configurarComoAplicacao(TFxNFeDANFeRL &danfe) {
    danfe.Sistema = QStringLiteral("Trevix 4.0");
    danfe.MargemSuperior = 0.7;
    danfe.MargemInferior = 0.7;
    danfe.MargemEsquerda = 0.5;
    danfe.MargemDireita = 0.5;
    danfe.AlterarEscalaPadrao = true;
    danfe.NovaEscala = 96;
    danfe.ImprimeTributos = trbSeparadamente;
    danfe.ExibeTotalTributosItem = true;
    danfe.ImprimeXPedNItemPed = true;
    danfe.ExibeCampoFatura = false;
    danfe.ExpandirDadosAdicionaisAuto = true;
    danfe.AlternaCoresProdutos = true;
    danfe.Fonte.TamanhoFonteInformacoesComplementares = 7;
    danfe.MostraPreview = false;
}

void destino(TFxNFeDANFeRL &danfe, const QString &saida, const QString &padrao) {
    // With saida "pdf/nota.pdf" the folder becomes the absolute path of pdf and the name nota.pdf.
    const QFileInfo info(saida.isEmpty() ? QDir::current().filePath(padrao) : saida);
    danfe.PathPDF = info.absolutePath();
    danfe.NomeDocumento = info.fileName();
}
} // namespace CliDanfe
