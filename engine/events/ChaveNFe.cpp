/*
 * Checks an access key and picks out its issuer by fixed positions counted after the prefix is
 * dropped. Valida tests length and digits first, because the later steps index into the key.
 */
#include "ChaveNFe.h"

#include "ChaveAcesso.h"
#include "FxValidador.h"

namespace {
bool serieDePessoaFisica(const QString &chave) {
    const int serie = chave.mid(22, 3).toInt();
    return serie >= 910 && serie <= 969;
}
} // namespace

namespace ChaveNFe {
QString SemPrefixo(const QString &chave) {
    qsizetype i = 0;
    while (i < chave.size() && !chave.at(i).isDigit())
        ++i;
    return chave.mid(i).trimmed();
}

QString DocumentoEmitente(const QString &chaveInformada) {
    const QString chave = SemPrefixo(chaveInformada);
    // A longer key is accepted here and read by the same positions; Valida is what insists on 44.
    if (chave.size() < 44)
        return {};
    const QString modelo = chave.mid(20, 2);
    const bool pessoaFisica =
        (modelo == QLatin1String("55") || modelo == QLatin1String("65")) &&
        (serieDePessoaFisica(chave) || (chave.at(34) == u'3' && chave.at(29) == u'2'));
    // Both forms end at position 20: a CPF fills the last 11 of the 14 places, so it starts at 9
    // instead of 6.
    return pessoaFisica ? chave.mid(9, 11) : chave.mid(6, 14);
}

bool Valida(const QString &chaveInformada) {
    const QString chave = SemPrefixo(chaveInformada);
    if (chave.size() != 44)
        return false;
    for (const QChar c : chave)
        if (!c.isDigit())
            return false;
    if (ChaveAcesso::DigitoModulo11(chave.left(43)) != chave.at(43).digitValue())
        return false;
    if (!FxValidador::ValidarCodigoUF(chave.left(2).toInt()))
        return false;
    const int mes = chave.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return false;
    const QString doc = DocumentoEmitente(chave);
    return doc.size() == 11 ? FxValidador::ValidarCPF(doc).isEmpty()
                            : FxValidador::ValidarCNPJ(doc).isEmpty();
}
} // namespace ChaveNFe
