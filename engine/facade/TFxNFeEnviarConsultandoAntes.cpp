// TFxNFe::EnviarConsultandoAntes and ProximoLote: a send that never asks twice for an authorisation
// the authority may already have given, and the batch numbers that keep exchange files apart.
#include "NotaFiscal.h"
#include "NumeracaoLote.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QStringList>

namespace {
// The answers of a query that mean the authority processed the key (authorised, denied or
// cancelled).
bool processada(int cStat) {
    switch (cStat) {
    case 100:
    case 150:
    case 101:
    case 135:
    case 151:
    case 155:
    case 110:
    case 301:
    case 302:
        return true;
    default:
        return false;
    }
}
} // namespace

qint64 TFxNFe::ProximoLote() {
    return NumeracaoLote::Proximo(Configuracoes.Arquivos.PathSalvar() +
                                  QStringLiteral("/.lote-numeracao"));
}

bool TFxNFe::EnviarConsultandoAntes(qint64 lote, bool imprimir, bool sincrono, bool zipado) {
    const int quantidade = NotasFiscais.Count();
    if (quantidade <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    TNFeConsulta &consulta = WebServices->Consulta;
    QStringList processadas;
    for (int i = 0; i < quantidade; ++i) {
        NotaFiscal &nota = NotasFiscais.Items(i);
        if (nota.NumID().isEmpty())
            nota.GerarXML();
        consulta.setNFeChave(nota.NumID());
        consulta.ExtrairEventos = false;
        consulta.Executar();
        if (processada(consulta.cStat)) {
            processadas << nota.NumID();
        } else if (consulta.cStat != 217) {
            // Neither known nor unknown: sending now could ask twice.
            GerarException(consulta.Msg);
            return false;
        }
    }
    if (processadas.isEmpty())
        return Enviar(lote, imprimir, sincrono, zipado);
    if (processadas.size() < quantidade) {
        GerarException(QStringLiteral("ERRO: A SEFAZ já processou NF-e deste lote (") +
                       processadas.join(QStringLiteral(", ")) +
                       QStringLiteral("); envie as demais em outro lote"));
        return false;
    }

    bool todas = true;
    for (int i = 0; i < quantidade; ++i) {
        NotaFiscal &nota = NotasFiscais.Items(i);
        todas = todas && nota.Confirmada();
        if (imprimir && DANFE() && nota.Confirmada())
            nota.Imprimir();
    }
    return todas;
}
