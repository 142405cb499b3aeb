/*
 * One table ties each event type to its six-digit code and description, and every code or
 * description lookup scans it, from type to text or from code to type. A type without a row gives
 * empty texts and an unknown code gives teNaoMapeado, so the lookups do not raise. A new event
 * type needs a row here and, if it is a manifestation, a term in Manifestacao too.
 */
#include "TpcnTpEvento.h"

namespace {
struct Linha {
    TpcnTpEvento tipo;
    const char *codigo;
    const char *descricao;
};
const Linha TIPOS[] = {
    {teCCe, "110110", "Carta de Correcao"},
    {teCancelamento, "110111", "Cancelamento"},
    {teCancSubst, "110112", "Cancelamento por substituicao"},
    {teManifDestConfirmacao, "210200", "Confirmacao da Operacao"},
    {teManifDestCiencia, "210210", "Ciencia da Operacao"},
    {teManifDestDesconhecimento, "210220", "Desconhecimento da Operacao"},
    {teManifDestOperNaoRealizada, "210240", "Operacao nao Realizada"},
};

const Linha *linha(TpcnTpEvento tipo) {
    for (const Linha &l : TIPOS)
        if (l.tipo == tipo)
            return &l;
    // Reached for teNaoMapeado, which has no row, so callers must test the pointer before using
    // it.
    return nullptr;
}
} // namespace

namespace TabelaEventos {
QString Codigo(TpcnTpEvento tipo) {
    const Linha *l = linha(tipo);
    return l ? QString::fromLatin1(l->codigo) : QString();
}

QString Descricao(TpcnTpEvento tipo) {
    const Linha *l = linha(tipo);
    return l ? QString::fromLatin1(l->descricao) : QString();
}

QString SchemaDetalhe(TpcnTpEvento tipo) {
    // The schema name follows from the code: teCancelamento gives "e110111". Without the empty
    // check, teNaoMapeado would give a bare "e".
    const QString codigo = Codigo(tipo);
    return codigo.isEmpty() ? QString() : QStringLiteral("e") + codigo;
}

TpcnTpEvento DoCodigo(const QString &codigo) {
    for (const Linha &l : TIPOS)
        if (codigo == QLatin1String(l.codigo))
            return l.tipo;
    return teNaoMapeado;
}

bool Manifestacao(TpcnTpEvento tipo) {
    return tipo == teManifDestConfirmacao || tipo == teManifDestCiencia ||
           tipo == teManifDestDesconhecimento || tipo == teManifDestOperNaoRealizada;
}
} // namespace TabelaEventos
