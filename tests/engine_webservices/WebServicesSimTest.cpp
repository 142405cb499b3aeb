// The web-service clients against the SEFAZ stand-in over mutual TLS: status, authorisation in both
// modes, receipt polling, protocol query, and the exchange faults.
#include "EFxDFeTimeOut.h"
#include "FxDFeException.h"
#include "NotaFiscal.h"
#include "SecurityTestSupport.h"
#include "SuiteComSimulador.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TServicosIni.h"
#include "TWebServices.h"
#include "TestPaths.h"
#include "TransporteSoap.h"
#include "WebServicesTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Expected messages are compared character by character, so their line ends must be exactly these
// two characters on any platform.
const QString CRLF = QStringLiteral("\r\n");

class WebServicesSimTest : public SuiteComMotor {
protected:
    // Registers a cancellation of the key at the stand-in, signed by the engine, as the events
    // client does; returns the event's protocol.
    QString cancelar(const QString &chave, const QString &nProt) {
        const QString dh =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
            QStringLiteral("-03:00");
        // The Id is "ID", the event type, the key and the two-digit sequence number, so key
        // 3525...6782 gives ID1101113525...678201. Key and "01" are joined into their own argument
        // because "%1" followed by "01" in the template would be read as marker %10. The five
        // values go in through a single arg call, so text already inserted is not scanned for
        // markers again.
        const QByteArray evento =
            QStringLiteral(
                "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento "
                "Id=\"ID110111%5\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>%2</CNPJ>"
                "<chNFe>%1</chNFe><dhEvento>%3</dhEvento><tpEvento>110111</tpEvento>"
                "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                "<descEvento>Cancelamento</descEvento><nProt>%4</nProt><xJust>Cancelamento de "
                "teste do cliente de servicos</xJust></detEvento></infEvento></evento>")
                .arg(chave, QString::fromLatin1(NFeTeste::CNPJEmitente), dh, nProt,
                     chave + QStringLiteral("01"))
                .toUtf8();
        QByteArray assinado =
            fxnfe().SSL.Assinar(evento, QStringLiteral("evento"), QStringLiteral("infEvento"));
        // Drops whatever precedes the root element, such as an XML declaration, which may not
        // appear in the middle of the envelope built below.
        assinado.remove(0, assinado.indexOf("<evento"));
        // Used twice: as the namespace of nfeDadosMsg and as the first part of the SOAP action.
        // Both must name the same service.
        const QString ns =
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4");
        const QByteArray envelope =
            "<soap12:Envelope "
            "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
            "<nfeDadosMsg xmlns=\"" +
            ns.toUtf8() +
            "\"><envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1"
            "</idLote>" +
            assinado + "</envEvento></nfeDadosMsg></soap12:Body></soap12:Envelope>";
        // The address comes from the simulator's own table, so this direct exchange reaches the
        // same server that the clients under test are talking to.
        const QString url =
            TServicosIni::Carregar(sim->ini(), QStringLiteral("FxNFeServicos"))
                .LerServico(QStringLiteral("NFe_SP_H"), QStringLiteral("RecepcaoEvento"), 4.00)
                .URL;
        // Goes through the transport alone, without the engine's event client, so the engine's
        // documents and status fields learn nothing of the cancellation until a query brings it
        // back. The engine's SSL object supplies the client certificate.
        const QByteArray resposta =
            TransporteSoap(fxnfe().SSL, fxnfe().Configuracoes.WebServices.CaBundle)
                .Enviar(envelope, url, ns + QStringLiteral("/nfeRecepcaoEvento"));
        // An EXPECT is needed here because the ASSERT macros return without a value and do not
        // compile in a method that returns a QString.
        EXPECT_TRUE(resposta.contains("<cStat>135</cStat>")) << resposta.toStdString();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<nProt>([0-9]+)</nProt>"))
                .match(QString::fromUtf8(resposta));
        // Without a match this is an empty string. The caller asserts that it is not empty, so a
        // refused event stops the test there.
        return m.captured(1);
    }
};

// The status query is not understood, leaves the engine busy, or writes no exchange files.
TEST_F(WebServicesSimTest, StatusAnswers107) {
    fxnfe().Configuracoes.WebServices.Salvar = true;
    // Collects the statuses in the order they are reported. The exact comparison below therefore
    // also proves that idle comes last and that nothing is reported twice.
    QList<TStatusFxNFe> vistos;
    fxnfe().OnStatusChange = [&](TFxNFe &e) { vistos << e.Status(); };

    TNFeStatusServico &status = ws().StatusServico;
    ASSERT_TRUE(status.Executar()) << status.Msg.toStdString();
    EXPECT_EQ(status.cStat, 107);
    EXPECT_EQ(status.xMotivo, QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(status.Msg, status.xMotivo + CRLF);
    EXPECT_EQ(status.cUF, 35);
    EXPECT_EQ(status.TMed, 1);
    EXPECT_EQ(status.tpAmb, taHomologacao);
    EXPECT_EQ(status.versao, QStringLiteral("4.00"));
    EXPECT_GT(status.dhRecbto, 0);
    EXPECT_EQ(vistos, (QList<TStatusFxNFe>{stNFeStatusServico, stIdle}));
    // Reading the log also empties it, so a second call would return only later requests. An entry
    // joins the service name to the code the simulator answered with.
    EXPECT_EQ(sim->requisicoes(), QStringList{QStringLiteral("NfeStatusServico -> 107")});

    // Sorted by name, because the list is compared as a whole below: "-" sorts before ".", which
    // puts "-ped-sta-soap.xml" ahead of "-ped-sta.xml".
    const QStringList arquivos = QDir(motor->pastaSalvar()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(arquivos.size(), 4) << arquivos.join(QLatin1Char(' ')).toStdString();
    // The first 14 characters are the time stamp, for example 20250131101530. The four files must
    // share it, so request and answer of one exchange have to be named from a single reading of
    // the clock.
    const QString prefixo = arquivos.first().left(14);
    EXPECT_TRUE(QDateTime::fromString(prefixo, QStringLiteral("yyyyMMddHHmmss")).isValid());
    EXPECT_EQ(arquivos, (QStringList{prefixo + "-ped-sta-soap.xml", prefixo + "-ped-sta.xml",
                                     prefixo + "-sta-soap.xml", prefixo + "-sta.xml"}));
    EXPECT_TRUE(motor->arquivo(prefixo + "-ped-sta.xml")
                    .startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><consStatServ "));
    EXPECT_TRUE(motor->arquivo(prefixo + "-sta.xml").contains("<cStat>107</cStat>"));
}

// An asynchronous batch is not polled until processed, or its protocol does not reach the
// document and its file.
TEST_F(WebServicesSimTest, AsynchronousSendPollsUntilProcessedAndAttachesTheProtocol) {
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    // With one argument the batch goes out asynchronously and uncompressed. The second argument
    // asks for a synchronous answer, the third for compression.
    ASSERT_TRUE(ws().Envia(1));

    // 103 only says that the batch was received. The receipt number that comes with it is what the
    // polling then asks about.
    EXPECT_EQ(ws().Enviar.cStat, 103);
    EXPECT_EQ(ws().Enviar.Recibo.size(), 15);
    // Two answers of 105 (still processing) and a final 104 (processed) make three polls.
    EXPECT_EQ(ws().Retorno.Requisicoes, 3);
    EXPECT_EQ(sim->requisicoes(),
              (QStringList{"NFeAutorizacao -> 103", "NFeRetAutorizacao -> 105",
                           "NFeRetAutorizacao -> 105", "NFeRetAutorizacao -> 104"}));
    // This is the document's own result taken from its protocol, not the 104 that the simulator
    // gave for the batch as a whole.
    EXPECT_EQ(ws().Retorno.cStat, 100);
    EXPECT_EQ(ws().Retorno.Msg, QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(ws().Retorno.ChaveNFe, nota.NumID());
    ASSERT_EQ(ws().Retorno.ProtNFe.size(), 1);
    EXPECT_EQ(ws().Retorno.ProtNFe[0].Id, QStringLiteral("ID") + ws().Retorno.Protocolo);

    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(nota.NFe.procNFe.nProt, ws().Retorno.Protocolo);
    // The digest returned in the protocol must be the one in the document's signature. This
    // equality ties the protocol to exactly this content.
    EXPECT_EQ(nota.NFe.procNFe.digVal, nota.NFe.Signature.DigestValue);
    const QByteArray proc = nota.XMLOriginal();
    EXPECT_TRUE(
        proc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
                        "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe "));
    EXPECT_TRUE(proc.endsWith("</protNFe></nfeProc>"));
    // Once authorised, the document's stored text is the processed form: the signed NFe with its
    // protocol, inside nfeProc. Wrapping must leave the signed element untouched, which the
    // signature check on the next line proves.
    EXPECT_EQ(nota.XMLAssinado(), proc);
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao.toStdString();
    QString erro;
    EXPECT_TRUE(fxnfe().SSL.Validar(proc, TestPaths::schemaDir() + "/procNFe_v4.00.xsd", erro))
        << erro.toStdString();

    // The authorised document file holds the processed document, in the company's folder.
    const QString arquivo = nota.CalcularNomeArquivoCompleto();
    // The path holds the issuer's CNPJ, the document type, and today's year and month, as in
    // /11222333000181/NFe/2025/01/.
    EXPECT_TRUE(arquivo.contains(QStringLiteral("/11222333000181/NFe/") +
                                 QDate::currentDate().toString(QStringLiteral("yyyy/MM/"))));
    EXPECT_EQ(motor->arquivo(arquivo), proc);

    // The files of the sending are named by batch number and those of the polling by receipt
    // number. Within each pair the request comes first: env-lot then rec, ped-rec then pro-rec.
    const QString recibo = ws().Enviar.Recibo;
    EXPECT_TRUE(motor->arquivo("1-env-lot.xml").contains("<idLote>1</idLote><indSinc>0</indSinc>"));
    EXPECT_TRUE(motor->arquivo("1-rec.xml").contains("<nRec>" + recibo.toUtf8() + "</nRec>"));
    EXPECT_TRUE(motor->arquivo(recibo + "-ped-rec.xml").contains("<consReciNFe "));
    EXPECT_TRUE(motor->arquivo(recibo + "-pro-rec.xml").contains("<protNFe"));
}

// A synchronous answer is polled for, or its protocol is not attached at once; a compressed
// batch is refused.
TEST_F(WebServicesSimTest, SynchronousAndCompressedSends) {
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    ASSERT_TRUE(ws().Envia(1, true));
    // The batch answers 104, as the log below shows, but the client reports the document's 100
    // because a synchronous answer already carries the protocol.
    EXPECT_EQ(ws().Enviar.cStat, 100);
    EXPECT_FALSE(ws().Enviar.Protocolo.isEmpty());
    // Zero polls: with the protocol in hand there is no receipt to ask about.
    EXPECT_EQ(ws().Retorno.Requisicoes, 0);
    EXPECT_EQ(sim->requisicoes(), QStringList{"NFeAutorizacao -> 104"});
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(nota.NFe.procNFe.nProt, ws().Enviar.Protocolo);
    EXPECT_TRUE(nota.XMLOriginal().contains("</NFe><protNFe"));
    EXPECT_TRUE(motor->arquivo("1-pro-lot.xml").contains("<protNFe"));

    // Empties the collection so that the second batch carries just the new document. The reference
    // nota must not be used after this.
    fxnfe().NotasFiscais.Clear();
    NotaFiscal &zipada = NFeTeste::Adicionar(fxnfe());
    ASSERT_TRUE(ws().Envia(2, false, true));
    EXPECT_TRUE(zipada.Confirmada());
    // No "<" in the payload shows that the batch did not travel as plain XML text.
    EXPECT_FALSE(ws().Enviar.DadosMsg.contains('<'));
    // The request file keeps the readable batch.
    EXPECT_TRUE(motor->arquivo("2-env-lot.xml").contains("<idLote>2</idLote>"));
}

// One refused document makes the whole batch fail, or the refused one is not named.
TEST_F(WebServicesSimTest, BatchWithOneAuthorisedAndOneRejectedDocument) {
    // The same number under another key: the authority refuses it as a duplicate (539).
    const int repetido = NFeTeste::ProximoNumero();
    {
        // A separate engine authorises the number first and is gone before the real test starts.
        // The simulator remembers the number, so the duplicate is detected there and not in the
        // engine.
        MotorDeTeste antes(sim->ini());
        NFeTeste::Adicionar(antes.fxnfe(), repetido);
        ASSERT_TRUE(antes.fxnfe().WebServices->Envia(1, true));
    }
    // This reference is still used after the next document is added, so the collection must keep
    // its documents at fixed addresses while it grows.
    NotaFiscal &recusada = NFeTeste::Adicionar(fxnfe(), repetido);
    NotaFiscal &autorizada = NFeTeste::Adicionar(fxnfe());
    // Succeeds although one of the two documents is refused; the caller has to look at the
    // documents or at Retorno to learn which.
    ASSERT_TRUE(ws().Envia(1));

    EXPECT_TRUE(autorizada.Confirmada());
    EXPECT_FALSE(recusada.Confirmada());
    EXPECT_EQ(recusada.cStat(), 539);
    // The refused document is the first of the two, yet its 539 is what the client reports rather
    // than the 100 of the document after it.
    EXPECT_EQ(ws().Retorno.cStat, 539);
    // A heading line, then number, "->", code, "-" and reason for the refused document. Number 123
    // would give "123->539-" followed by its reason. The authorised one must not appear.
    EXPECT_EQ(ws().Retorno.Msg, QStringLiteral("Nota(s) não confirmadas:") + CRLF +
                                    QString::number(recusada.NFe.Ide.nNF) +
                                    QStringLiteral("->539-") + recusada.Msg() + CRLF);
    EXPECT_FALSE(motor->arquivo(recusada.CalcularNomeArquivoCompleto()).contains("nfeProc"));
    EXPECT_TRUE(motor->arquivo(autorizada.CalcularNomeArquivoCompleto()).contains("nfeProc"));
}

// A batch still in processing after every try is taken as sent.
TEST_F(WebServicesSimTest, SixAnswers105EndInFailure) {
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    // The simulator would answer 105 up to ten times, more than the client asks, so the failure
    // comes from the client's own limit of six polls.
    sim->admin(R"({"pending": 10})");
    try {
        ws().Envia(1);
        ADD_FAILURE() << "no exception";
    } catch (const EFxNFeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Lote em processamento"));
    }
    EXPECT_EQ(ws().Retorno.Requisicoes, 6);
    EXPECT_EQ(sim->requisicoes().count(QStringLiteral("NFeRetAutorizacao -> 105")), 6);
    EXPECT_FALSE(nota.Confirmada());
    // A code of zero means that no result was recorded, so the document can still be told apart
    // from a refused one.
    EXPECT_EQ(nota.cStat(), 0);
}

// A query attaches a protocol whose digest differs from the document's, or refuses a good one.
TEST_F(WebServicesSimTest, QueryOfAnAuthorisedKeyWithAndWithoutDigestCheck) {
    NotaFiscal &enviada = NFeTeste::Adicionar(fxnfe());
    // Copied before sending, because authorisation replaces this text with the nfeProc form. The
    // cases below need the document as it was without a protocol.
    const QByteArray assinado = enviada.XMLOriginal();
    ASSERT_TRUE(ws().Envia(1, true));
    const QString nProt = ws().Enviar.Protocolo;
    const QString chave = enviada.NumID();

    // The protocol is refused only when the check is on and the digest is wrong. The third case
    // has the same wrong digest with the check off, and the protocol is attached.
    const struct {
        bool validarDigest;
        bool digestErrado;
        bool anexa;
    } casos[] = {{true, false, true}, {true, true, false}, {false, true, true}};
    for (const auto &c : casos) {
        // Prints the two flags as digits, so the refused case shows up as "11" in a failure.
        SCOPED_TRACE(std::to_string(c.validarDigest) + std::to_string(c.digestErrado));
        // As the application does: the stored signed document loaded into the engine again.
        MotorDeTeste outro(sim->ini());
        TFxNFe &fx = outro.fxnfe();
        NotaFiscal &nota = NFeTeste::Carregar(fx, assinado);
        fx.Configuracoes.Geral.ValidarDigest = c.validarDigest;
        if (c.digestErrado)
            sim->admin(R"({"wrong_digest": 1})");
        TNFeConsulta &consulta = fx.WebServices->Consulta;
        // The key matches the document loaded just above, and that is how the answer finds the
        // document to update.
        consulta.setNFeChave(chave);
        if (c.anexa) {
            ASSERT_TRUE(consulta.Executar());
            EXPECT_EQ(consulta.cStat, 100);
            EXPECT_EQ(consulta.Protocolo, nProt);
            EXPECT_EQ(consulta.Msg, QStringLiteral("Autorizado o uso da NF-e"));
            EXPECT_FALSE(consulta.Cancelado);
            EXPECT_TRUE(nota.Confirmada());
            EXPECT_EQ(nota.NFe.procNFe.nProt, nProt);
            EXPECT_TRUE(nota.XMLOriginal().contains("<nfeProc "));
        } else {
            try {
                consulta.Executar();
                ADD_FAILURE() << "no exception";
            } catch (const EFxNFeException &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("DigestValue do documento ") + chave +
                                           QStringLiteral(" não confere."));
            }
            // Compared byte for byte: a refused protocol must not leave even a partial change in
            // the document, its code or its protocol number.
            EXPECT_EQ(nota.XMLOriginal(), assinado);
            EXPECT_EQ(nota.cStat(), 0);
            EXPECT_TRUE(nota.NFe.procNFe.nProt.isEmpty());
        }
        // The situation file is there whatever the outcome.
        const QByteArray situacao = outro.arquivo(chave + "-sit.xml");
        EXPECT_TRUE(situacao.contains("<retConsSitNFe ")) << situacao.toStdString();
        // In the refused case this number is still in the file, so the answer has to be written
        // before the digest check raises.
        EXPECT_TRUE(situacao.contains("<nProt>" + nProt.toUtf8() + "</nProt>"));
        EXPECT_TRUE(outro.arquivo(chave + "-ped-sit.xml").contains("<xServ>CONSULTAR</xServ>"));
    }
}

// A key the authority does not hold raises instead of answering 217.
TEST_F(WebServicesSimTest, QueryOfAnUnknownKeyAnswers217) {
    // Building the document yields a well-formed key that setNFeChave accepts. The document is
    // never sent, so the simulator cannot know the key.
    QString chave;
    NFeTeste::Xml(NFeTeste::ProximoNumero(), &chave);
    ws().Consulta.setNFeChave(chave);
    // The refusal is reported by the return value and the fields below. An exception here would
    // fail the test.
    EXPECT_FALSE(ws().Consulta.Executar());
    EXPECT_EQ(ws().Consulta.cStat, 217);
    EXPECT_EQ(ws().Consulta.Msg,
              QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"));
    EXPECT_TRUE(ws().Consulta.Protocolo.isEmpty());
    EXPECT_TRUE(motor->arquivo(chave + "-sit.xml").contains("<cStat>217</cStat>"));
}

// A cancellation event in the answer is not seen, or the situation file and the combined file do
// not hold it.
TEST_F(WebServicesSimTest, QueryOfACancelledKey) {
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    ASSERT_TRUE(ws().Envia(1, true));
    const QString chave = nota.NumID();
    // The cancellation has to name the authorisation's protocol, so it can be registered only
    // after the batch has been answered.
    const QString protocoloCancelamento = cancelar(chave, ws().Enviar.Protocolo);
    ASSERT_FALSE(protocoloCancelamento.isEmpty());

    TNFeConsulta &consulta = ws().Consulta;
    consulta.setNFeChave(chave);
    ASSERT_TRUE(consulta.Executar());
    // 101 marks a cancelled document. The call still returns true, since the query itself was
    // answered properly.
    EXPECT_EQ(consulta.cStat, 101);
    EXPECT_TRUE(consulta.Cancelado);
    ASSERT_EQ(consulta.procEventoNFe.size(), 1);
    EXPECT_EQ(consulta.procEventoNFe[0].tpEvento, QStringLiteral("110111"));
    EXPECT_EQ(consulta.procEventoNFe[0].cStat, 135);
    // After a cancellation the client gives the event's protocol in place of the authorisation's.
    EXPECT_EQ(consulta.Protocolo, protocoloCancelamento);
    EXPECT_TRUE(nota.Cancelada());

    const QByteArray situacao = motor->arquivo(chave + "-sit.xml");
    EXPECT_TRUE(situacao.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_TRUE(situacao.contains("<retEvento"));
    // The combined file lies in the document's own folder and not with the exchange files. It puts
    // the authorised document first and the event after it, under one NFeDFe root.
    const QByteArray combinado =
        motor->arquivo(nota.CalcularPathArquivo() + "/" + chave + "-NFeDFe.xml");
    EXPECT_TRUE(combinado.contains("<NFeDFe><procNFe><nfeProc "))
        << combinado.left(200).toStdString();
    EXPECT_TRUE(combinado.contains("<procEventoNFe"));
}

// A broken exchange is reported with the wrong text or leaves the document looking authorised.
TEST_F(WebServicesSimTest, ExchangeFaultsRaiseAndRecordNothing) {
    // Only scheme, host and port are given here; the service's path follows in the real message,
    // which is why the checks look for a beginning or a part.
    const QString url = QStringLiteral("URL: https://127.0.0.1:") + QString::number(sim->porta());
    // When inicio is true the message must begin with the expected text. It is false for dropped
    // connections: there the internal error number is not fixed by the test, so only "Erro
    // Interno: " and the part from the HTTP code onwards are compared. A count of 3 on polling
    // covers the first try and its two repeats; with fewer, a later poll could succeed.
    const struct {
        const char *knob;
        QString esperado;
        bool inicio;
    } casos[] = {
        // A lost poll is repeated twice before the polling gives up.
        {R"({"drop": {"count": 3, "service": "NFeRetAutorizacao"}})",
         QStringLiteral("\r\nErro HTTP: 0\r\n") + url, false},
        {R"({"drop": {"count": 1, "service": "NFeAutorizacao", "processed": true}})",
         QStringLiteral("\r\nErro HTTP: 0\r\n") + url, false},
        {R"({"http500": {"count": 1, "service": "NFeAutorizacao"}})",
         QStringLiteral("Erro Interno: 0\r\nErro HTTP: 500\r\n") + url, true},
        {R"({"empty": {"count": 3, "service": "NFeRetAutorizacao"}})",
         QStringLiteral("Erro ao obter resposta do webservice."), true},
        {R"({"malformed": {"count": 1, "service": "NFeAutorizacao"}})",
         QStringLiteral("Erro ao obter resposta do webservice.\r\nResposta do webservice "
                        "recusada: "),
         true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.knob);
        // A new engine for each case, so a document left over from the previous failure cannot
        // slip into the next batch.
        MotorDeTeste proprio(sim->ini());
        NotaFiscal &nota = NFeTeste::Adicionar(proprio.fxnfe());
        sim->admin(c.knob);
        QString mensagem;
        try {
            proprio.fxnfe().WebServices->Envia(1);
            ADD_FAILURE() << "no exception";
        } catch (const EFxDFeException &e) {
            mensagem = e.Message();
        }
        if (c.inicio)
            EXPECT_TRUE(mensagem.startsWith(c.esperado)) << mensagem.toStdString();
        else
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro Interno: ")) &&
                        mensagem.contains(c.esperado))
                << mensagem.toStdString();
        EXPECT_FALSE(nota.Confirmada());
        // Looks at the document in memory, while the next check looks at its file. A failed
        // exchange must leave neither in the processed form.
        EXPECT_FALSE(nota.XMLOriginal().contains("nfeProc"));
        EXPECT_FALSE(proprio.arquivo(nota.CalcularNomeArquivoCompleto()).contains("nfeProc"));
        EXPECT_EQ(proprio.fxnfe().Status(), stIdle);
        // Clears any count that the case did not use up; otherwise the next case would meet two
        // faults at once.
        sim->admin(R"({"reset": true})");
    }
    // This is the fixture's own engine, which took no part in the loop. Faults met by the other
    // engines must not show in its status.
    EXPECT_EQ(motor->fxnfe().Status(), stIdle);
}

// A silent server blocks the engine or is reported as another failure.
TEST_F(WebServicesSimTest, TimeOutRaisesConnectionTimeOut) {
    // The client waits 1000 ms and the simulator answers after 2500 ms, so the time-out has passed
    // well before any answer.
    fxnfe().Configuracoes.WebServices.setTimeOut(1000);
    sim->admin(R"({"delay_ms": 2500})");
    // A transfer that outlives its time-out (a worker thread left running) could still send.
    const auto threads = [] { return QDir(QStringLiteral("/proc/self/task")).count(); };
    // Runs both ways of enforcing the limit, first in the transfer itself and then by a watched
    // thread. They raise the same exception type with different texts.
    for (const bool porThread : {false, true}) {
        SCOPED_TRACE(porThread);
        fxnfe().Configuracoes.WebServices.setTimeOutPorThread(porThread);
        // On Linux this directory has one entry per thread of the process. Only the difference
        // matters, so the fixed "." and ".." entries do no harm.
        const uint antes = threads();
        try {
            ws().StatusServico.Executar();
            ADD_FAILURE() << "no exception";
        } catch (const EFxDFeTimeOut &e) {
            EXPECT_EQ(e.Message(), porThread ? QStringLiteral("Timeout - Não foi possível obter a "
                                                              "resposta do servidor")
                                             : QStringLiteral("Connection Time Out"));
        }
        // Checked as soon as the exception is caught, without waiting: the worker must already
        // have ended when the caller sees the failure.
        EXPECT_EQ(threads(), antes);
        EXPECT_EQ(fxnfe().Status(), stIdle);
    }
}

// An expired certificate reaches the authority.
TEST_F(WebServicesSimTest, ExpiredCertificateIsRefusedBeforeSending) {
    MotorDeTeste vencido(sim->ini(), QStringLiteral("expired"));
    // Read from the certificate itself, so the expected text stays right when the test certificate
    // is generated anew.
    const QString data = DateTimeUtil::toQDate(vencido.fxnfe().SSL.CertDataVenc())
                             .toString(QStringLiteral("dd/MM/yyyy"));
    try {
        vencido.fxnfe().WebServices->StatusServico.Executar();
        ADD_FAILURE() << "no exception";
    } catch (const EFxDFeException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Data de Validade do Certificado já expirou: ") + data);
    }
    // An empty log proves that the refusal came from the engine before any request was made.
    EXPECT_TRUE(sim->requisicoes().isEmpty());

    // With the check switched off the exchange is attempted (and the authority refuses the
    // certificate in the handshake).
    vencido.fxnfe().Configuracoes.Certificados.VerificarValidade = false;
    // Only the type is checked, because the text of a failed handshake depends on the TLS library
    // and on when the server closes the connection.
    EXPECT_THROW(vencido.fxnfe().WebServices->StatusServico.Executar(), EFxDFeException);
}

// The facade's send does not sign, validate and send a document read from XML end to end.
TEST_F(WebServicesSimTest, FacadeSendsALoadedDocument) {
    QString chave;
    const QByteArray xml = NFeTeste::Xml(NFeTeste::ProximoNumero(), &chave);
    ASSERT_TRUE(fxnfe().NotasFiscais.LoadFromString(QString::fromUtf8(xml)));
    // Nothing is signed or validated between loading and this call, so the facade has to do both
    // before the batch leaves.
    ASSERT_TRUE(fxnfe().Enviar(1, false, false));
    NotaFiscal &nota = fxnfe().NotasFiscais.Items(0);
    // The key is compared first, to make sure that the confirmed document is the one that was
    // loaded.
    EXPECT_EQ(nota.NumID(), chave);
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_TRUE(motor->arquivo(nota.CalcularNomeArquivoCompleto()).contains("<nfeProc "));
}
} // namespace
