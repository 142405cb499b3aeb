/*
 * Builds the envEvento tree in m_document, one evento for each item, and serialises it without
 * line breaks. Gerar adds the batch fields, gerarEvento the fields common to all types, and
 * gerarDetalhe the part that depends on the type. Values that fail a check here are still written
 * and leave an alert, so a batch with errors also produces text and the caller has to look at the
 * alerts.
 */
#include "TEventoNFeWriter.h"

#include "ChaveNFe.h"
#include "DataHoraFuso.h"
#include "FxValidador.h"
#include "TEventoNFe.h"

namespace {
const QString NAMESPACE_NFE = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The base class takes over its options through a unique_ptr, so it gets a copy and the caller
// keeps its own object. The copy has the base type and holds nothing that a derived options class
// adds.
std::unique_ptr<TFxXmlWriterOptions> copiar(const TFxXmlWriterOptions &opcoes) {
    return std::make_unique<TFxXmlWriterOptions>(opcoes);
}
} // namespace

// m_fuso is a reference, so the TTimeZoneConf must outlive the writer. TEventoNFe::GerarXML meets
// this by passing its own member to a local writer.
TEventoNFeWriter::TEventoNFeWriter(const TFxXmlWriterOptions &opcoes, const TTimeZoneConf &fuso)
    : TFxXmlWriter(copiar(opcoes)), m_fuso(fuso) {}

QString TEventoNFeWriter::GerarId(const QString &tpEvento, const QString &chave, int nSeqEvento) {
    // A six-digit type, a 44-digit key and sequence 1 give 2 + 6 + 44 + 2 = 54 characters, ending
    // in 01.
    return QStringLiteral("ID") + tpEvento + FxValidador::ApenasNumeros(chave) +
           QStringLiteral("%1").arg(nSeqEvento, 2, 10, QLatin1Char('0'));
}

QByteArray TEventoNFeWriter::Gerar(TEventoNFe &lote) {
    // Alerts and tree are emptied first, so one writer can serve several batches in turn.
    LimparAlertas();
    m_document.Clear();
    TFxXmlNode raiz = m_document.CreateRoot(QStringLiteral("envEvento"), NAMESPACE_NFE);
    raiz.SetAttribute(QStringLiteral("versao"), lote.Versao);
    raiz.AppendChild(AddNode(tcInt64, QStringLiteral("HP03"), QStringLiteral("idLote"), 1, 15, 1,
                             lote.idLote, QStringLiteral("Identificação do lote")));
    for (TInfEventoCollectionItem &item : lote.Evento)
        raiz.AppendChild(gerarEvento(item, lote.Versao));
    // Going over the limit only adds an alert: with 21 items, all 21 events are in the text.
    if (lote.Evento.size() > TEventoNFe::MaximoEventos)
        wAlerta(QStringLiteral("P04"), QStringLiteral("evento"), QStringLiteral("Evento"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(TEventoNFe::MaximoEventos));
    QByteArray texto = m_document.Xml();
    // Line breaks go before signing, because MontarMensagem signs this text as it stands and a
    // later change inside a signed element would break its digest.
    texto.replace("\r", "").replace("\n", "");
    return texto;
}

TFxXmlNode TEventoNFeWriter::gerarEvento(TInfEventoCollectionItem &item, const QString &versao) {
    TInfEvento &inf = item.InfEvento;
    // Punctuation in the key is dropped once here, so the id, the issuer's document, the series
    // and chNFe come from the same digits.
    const QString chave = FxValidador::ApenasNumeros(inf.chNFe);
    inf.id = GerarId(inf.TipoEvento(), chave, inf.nSeqEvento);

    TFxXmlNode evento = m_document.CreateElement(QStringLiteral("evento"));
    // Each evento declares the namespace itself because MontarMensagem cuts it out of the batch
    // and signs it alone.
    evento.SetDefaultNamespace(NAMESPACE_NFE);
    evento.SetAttribute(QStringLiteral("versao"), versao);
    TFxXmlNode no = evento.AppendChild(m_document.CreateElement(QStringLiteral("infEvento")));
    no.SetAttribute(QStringLiteral("Id"), inf.id);
    // A shorter id means that the type code or the key lacks digits: a 43-digit key gives 53.
    if (inf.id.size() < 54)
        wAlerta(QStringLiteral("HP07"), QStringLiteral("Id"), QStringLiteral("Identificador"),
                QStringLiteral("ID de Evento inválido"));

    no.AppendChild(AddNode(tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1,
                           inf.cOrgao, QStringLiteral("Código do órgão")));
    no.AppendChild(AddNode(tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1,
                           inf.tpAmb == taProducao ? QStringLiteral("1") : QStringLiteral("2"),
                           QStringLiteral("Identificação do Ambiente")));

    QString documento = FxValidador::ApenasNumeros(inf.CNPJ);
    if (documento.isEmpty())
        documento = ChaveNFe::DocumentoEmitente(chave);
    // The series sits in digits 23 to 25 of the key. With series 920, the document 00011122233344
    // loses its first three characters and becomes the CPF 11122233344. A manifestation keeps the
    // 14 digits, since its author is the recipient and the series belongs to the issuer.
    const int serie = chave.mid(22, 3).toInt();
    // A person issuing under the series 910-969 is known by the CPF inside the 14-digit field.
    if (documento.size() == 14 && serie >= 910 && serie <= 969 &&
        !TabelaEventos::Manifestacao(inf.tpEvento))
        documento = documento.mid(3, 11);
    // Every length other than 14 takes the CPF branch, so an incomplete CNPJ is also written and
    // checked as a CPF. Both validators return an error text, and an empty one means valid.
    if (documento.size() == 14) {
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1,
                               documento, QStringLiteral("CNPJ")));
        if (!FxValidador::ValidarCNPJ(documento).isEmpty())
            wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                    QStringLiteral("Conteúdo inválido"));
    } else {
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1,
                               documento, QStringLiteral("CPF")));
        if (!FxValidador::ValidarCPF(documento).isEmpty())
            wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                    QStringLiteral("Conteúdo inválido"));
    }

    no.AppendChild(AddNode(tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, chave,
                           QStringLiteral("Chave de Acesso")));
    if (!ChaveNFe::Valida(chave))
        wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), QStringLiteral("Chave de Acesso"),
                QStringLiteral("Chave de NF-e inválida"));

    // The state comes from cOrgao and not from the key, so cOrgao also takes part in how dhEvento
    // is formatted.
    const QString uf = FxValidador::CodigoParaUF(inf.cOrgao);
    no.AppendChild(AddNode(tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                           DataHoraFuso::Formatar(inf.dhEvento, uf, m_fuso),
                           QStringLiteral("Data e Hora do Evento")));
    no.AppendChild(AddNode(tcInt, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1,
                           inf.TipoEvento().toInt(), QStringLiteral("Tipo do Evento")));
    no.AppendChild(AddNode(tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1,
                           inf.nSeqEvento, QStringLiteral("Sequencial do evento")));
    // verEvento repeats the batch version; the item's versaoEvento is not used here.
    no.AppendChild(AddNode(tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1,
                           versao, QStringLiteral("Versão do Evento")));
    no.AppendChild(gerarDetalhe(item, versao));

    // Both values are needed, so a half-filled record writes no Signature. A new item has neither
    // and gets its signature in MontarMensagem.
    if (!item.signature.DigestValue.isEmpty() && !item.signature.SignatureValue.isEmpty())
        evento.AppendChild(GerarSignature(item.signature));
    return evento;
}

TFxXmlNode TEventoNFeWriter::gerarDetalhe(const TInfEventoCollectionItem &item,
                                          const QString &versao) {
    const TInfEvento &inf = item.InfEvento;
    const TDetEvento &det = inf.detEvento;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("detEvento"));
    no.SetAttribute(QStringLiteral("versao"), versao);
    no.AppendChild(AddNode(tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), 4, 60, 1,
                           inf.DescEvento(), QStringLiteral("Descrição do Evento")));
    // The schema fixes the order of the elements, so the order of these calls matters. A type
    // without a case of its own gets only descEvento.
    switch (inf.tpEvento) {
    case teCCe:
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP20"), QStringLiteral("xCorrecao"), 15, 1000,
                               1, det.xCorrecao, QStringLiteral("Correção")));
        // xCondUso is not empty even if the caller never set it, because its initial value and its
        // setter both supply the standard text.
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP20a"), QStringLiteral("xCondUso"), 1, 5000,
                               1, det.xCondUso(), QStringLiteral("Condição de Uso")));
        break;
    case teCancelamento:
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP20"), QStringLiteral("nProt"), 15, 17, 1,
                               det.nProt, QStringLiteral("Protocolo")));
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1,
                               det.xJust, QStringLiteral("Justificativa")));
        break;
    case teCancSubst:
        no.AppendChild(AddNode(tcInt, QStringLiteral("HP20"), QStringLiteral("cOrgaoAutor"), 1, 2,
                               1, det.cOrgaoAutor, QStringLiteral("Código do Órgão Autor")));
        // tpAutor is fixed at 1 and cannot be set through the item.
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP21"), QStringLiteral("tpAutor"), 1, 1, 1,
                               QStringLiteral("1"), QStringLiteral("Tipo do Autor")));
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP22"), QStringLiteral("verAplic"), 1, 20, 1,
                               det.verAplic, QStringLiteral("Versão do Aplicativo")));
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP23"), QStringLiteral("nProt"), 15, 17, 1,
                               det.nProt, QStringLiteral("Protocolo")));
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP24"), QStringLiteral("xJust"), 15, 255, 1,
                               det.xJust, QStringLiteral("Justificativa")));
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP25"), QStringLiteral("chNFeRef"), 44, 44, 1,
                               FxValidador::ApenasNumeros(det.chNFeRef),
                               QStringLiteral("Chave de Acesso Referenciada")));
        if (!ChaveNFe::Valida(det.chNFeRef))
            wAlerta(QStringLiteral("HP25"), QStringLiteral("chNFeRef"),
                    QStringLiteral("Chave de Acesso Referenciada"),
                    QStringLiteral("Chave de NF-e Refenciada inválida"));
        break;
    case teManifDestOperNaoRealizada:
        no.AppendChild(AddNode(tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1,
                               det.xJust, QStringLiteral("Justificativa")));
        break;
    default:
        // The other manifestations carry nothing beyond the description.
        break;
    }
    return no;
}
