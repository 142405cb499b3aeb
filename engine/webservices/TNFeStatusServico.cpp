/*
 * Asks the authority whether its service is running and reads its answer into the fields. The
 * inherited cycle calls GerarDadosMsg before posting and TratarResposta once the answer element
 * has been extracted. TratarResposta fills the fields that GerarMsgLog then prints, and may also
 * change the shared configuration, where it sets the wait before a receipt query. The file prefix
 * made for the request is kept in m_prefixo so that the answer's file can carry it too.
 */
#include "TNFeStatusServico.h"

#include "LeituraResposta.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TFxXmlDocument.h"
#include "TWebServices.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString NamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

TDescricaoServico descricao() {
    TDescricaoServico d;
    d.NomeClasse = QStringLiteral("TNFeStatusServico");
    d.Status = stNFeStatusServico;
    d.ChaveServico = QStringLiteral("NfeStatusServico");
    d.ServicoPadrao = QStringLiteral("NFeStatusServico4");
    d.AcaoPadrao = QStringLiteral("nfeStatusServicoNF");
    d.ElementosResposta = {QStringLiteral("nfeStatusServicoNF2Result"),
                           QStringLiteral("NfeStatusServicoNFResult"),
                           QStringLiteral("nfeResultMsg")};
    d.ElementoRet = QStringLiteral("retConsStatServ");
    d.SufixoEnvio = QStringLiteral("ped-sta");
    d.SufixoResposta = QStringLiteral("sta");
    d.Schema = QStringLiteral("consStatServ");
    d.NomeServico = QStringLiteral("Consulta Status serviço");
    return d;
}
} // namespace

TNFeStatusServico::TNFeStatusServico(TWebServices &owner) : TNFeWebService(owner, descricao()) {}

void TNFeStatusServico::Clear() {
    TNFeWebService::Clear();
    TMed = 0;
    dhRecbto = 0;
    dhRetorno = 0;
    xObs.clear();
}

QByteArray TNFeStatusServico::GerarDadosMsg() {
    const TWebServicesConfNFe &ws = Dono().ConfiguracoesNFe().WebServices;
    TFxXmlDocument doc;
    TFxXmlNode raiz = doc.CreateRoot(QStringLiteral("consStatServ"), NamespaceNFe);
    raiz.SetAttribute(QStringLiteral("versao"), VersaoServicoTexto());
    raiz.AddChild(QStringLiteral("tpAmb"), ws.AmbienteCodigo());
    raiz.AddChild(QStringLiteral("cUF"), QString::number(ws.UFCodigo()));
    raiz.AddChild(QStringLiteral("xServ"), QStringLiteral("STATUS"));
    return doc.Xml();
}

bool TNFeStatusServico::TratarResposta() {
    using namespace LeituraResposta;
    TFxXmlDocument doc;
    // Raises when the answer is for another environment, so the fields below then keep their
    // cleared values.
    const TFxXmlNode ret = LerCabecalhoResposta(doc);
    cUF = Inteiro(ret, QStringLiteral("cUF"));
    dhRecbto = DataHora(ret, QStringLiteral("dhRecbto"));
    TMed = Inteiro(ret, QStringLiteral("tMed"));
    dhRetorno = DataHora(ret, QStringLiteral("dhRetorno"));
    xObs = Texto(ret, QStringLiteral("xObs"));
    // The line break is added even when xObs is empty, so Msg then ends in CRLF.
    Msg = xMotivo + CRLF + xObs;

    // The shared SVRS servers have been seen answering an hour ahead outside daylight saving.
    if (URL.contains(QStringLiteral("svrs.rs.gov.br"), Qt::CaseInsensitive) && dhRecbto > 0) {
        const QDateTime agora = QDateTime::currentDateTime();
        const QDateTime recebido = DateTimeUtil::toQDateTime(dhRecbto);
        // With the local clock at 10:00:00, an answer stamped 10:58:00 is 3480 s ahead, over the
        // 3000 s limit, and becomes 09:58:00; one stamped 10:45:00 is 2700 s ahead and stays.
        if (agora.secsTo(recebido) > 50 * 60 && !QTimeZone::systemTimeZone().isDaylightTime(agora))
            dhRecbto = DateTimeUtil::fromQDateTime(recebido.addSecs(-3600));
    }

    TWebServicesConfNFe &ws = Dono().ConfiguracoesNFe().WebServices;
    // Seconds become milliseconds: a TMed of 3 sets 3000. This comes before the success test, so
    // an answer other than 107 changes the setting as well.
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = TMed * 1000;
    return cStat == 107;
}

QString TNFeStatusServico::PrefixoArquivo(bool resposta) {
    // A request takes a fresh time stamp; the answer reuses it, even if the clock has moved on, so
    // both files pair up by name.
    if (!resposta || m_prefixo.isEmpty())
        m_prefixo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    return m_prefixo;
}

QString TNFeStatusServico::GerarMsgLog() const {
    return TNFeWebService::GerarMsgLog() + CRLF + QStringLiteral("UF: ") + QString::number(cUF) +
           CRLF + QStringLiteral("Recebimento: ") +
           DateTimeUtil::toQDateTime(dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
           CRLF + QStringLiteral("Tempo Médio: ") + QString::number(TMed) + CRLF +
           QStringLiteral("Observação: ") + xObs;
}
