/*
 * Prints, exports and e-mails the documents of the marked invoice rows. Each click method passes a
 * per-row callback to ParaCadaMarcada; the callback empties the shared engine, loads one invoice
 * as its first document and then acts on Items(0). MeuImprimir and EnviarEmail load nothing
 * themselves and depend on that earlier load, as well as on the current row for the fields they
 * read. Printing and e-mailing load through CarregarNFe, while the export reads the XML text
 * stored in the database. An error while printing or e-mailing is shown, the list is finished and
 * EAbort is raised.
 */
#include "SaidaNFe.h"

#include "Etapas.h"
#include "EventosBanco.h"
#include "EventosCampo.h"
#include "Exception.h"
#include "FxMail.h"
#include "MarcasNF.h"
#include "MensagemDeErro.h"
#include "NotaFiscal.h"
#include "OperadorAcao.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QDir>

// Blanks around the number are ignored: " 2 " gives 2, while an empty text, "abc" or "2.5" gives
// 0. A negative number is returned as it is, and the loop in MeuImprimir then runs no turn, just
// as for 0.
int SaidaNFe::NumCopias() const {
    bool ok = false;
    const int n = m_ctx.Opcoes().NumCopias.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void SaidaNFe::MeuImprimir(int numCopias, bool preview) {
    Etapas::Medida medida("danfe");
    TFxNFeDANFeRL &danfe = m_ctx.DANFE;
    // The DANFE object is shared by all the actions, so the preview flag is set on each call and
    // none is carried over from an earlier print.
    danfe.MostraPreview = preview;
    NotaFiscal &nota = m_ctx.Engine.NotasFiscais.Items(0);
    if (preview) {
        nota.Imprimir();
        nota.ImprimirPDF();
        return;
    }
    // The PDF is written inside the loop: 3 copies write it three times, and 0 copies leave no PDF
    // either.
    for (int i = 0; i < numCopias; ++i) {
        nota.Imprimir();
        nota.ImprimirPDF();
    }
}

void SaidaNFe::EnviarEmail(const QString &para) {
    Etapas::Medida medida("email");
    const OpcoesAcoes opcoes = m_ctx.Opcoes();
    const auto conf_ = [this](const char *nome) {
        return TextoDoCampo(m_ctx.Conf, QString::fromLatin1(nome));
    };
    QStringList cc;
    if (opcoes.EmailRCA)
        cc << EncontraValor(QStringLiteral("select paremail from par where parcod = :0"),
                            m_ctx.Campo("nfrcaparcod").toInt())
                  .toString()
                  .trimmed();
    // The company copy needs both the flag, exactly "S" once trimmed, and an address that is not
    // blank, so this branch adds no empty entry.
    if (conf_("conf_envia_email_copy_empresa").trimmed() == QLatin1String("S") &&
        !conf_("conf_email_usuario").trimmed().isEmpty())
        cc << conf_("conf_email_usuario").trimmed();
    // The sender name carries the number of the current row, so it is set again before each send:
    // the title "Loja" and invoice 123 give "Loja NFe 123".
    if (FxMail *mail = m_ctx.Engine.MAIL())
        mail->FromName =
            conf_("conf_email_titulo") + QStringLiteral(" NFe ") + m_ctx.Campo("nfnum");
    // An empty copy entry (an RCA without address) is dropped by the mail component.
    m_ctx.Engine.NotasFiscais.Items(0).EnviarEmail(para, conf_("conf_email_titulo"),
                                                   {conf_("conf_email_text")}, true, cc);
}

void SaidaNFe::bbImprimirClick() {
    const OpcoesAcoes opcoes = m_ctx.Opcoes();
    ParaCadaMarcada(m_ctx.Lista, [&] {
        m_ctx.Engine.NotasFiscais.Clear();
        m_ctx.Engine.WebServices->Enviar.Clear();
        const int nfcod = m_ctx.Campo("nfcod").toInt();
        // The reset comes before CarregarNFe, so that the document is loaded from the state the
        // reset leaves behind.
        if (opcoes.GerarXML)
            m_ctx.ResetarXML(nfcod);
        m_ctx.CarregarNFe(nfcod);
        const QString situacao = m_ctx.Campo("nfesituacao");
        try {
            // An authorised invoice is printed as loaded; one that is neither authorised nor
            // cancelled first has its signed XML produced.
            if (situacao != QLatin1String("CANCELADO")) {
                if (situacao != QLatin1String("AUTORIZADO"))
                    m_ctx.Engine.NotasFiscais.Items(0).GetXMLAssinado();
                MeuImprimir(NumCopias(), opcoes.Preview);
            } else {
                // A cancelled invoice ends with the cancelled DANFE, whatever the number of
                // copies. The ordinary one comes before it only when the preview is on.
                if (opcoes.Preview)
                    MeuImprimir(NumCopias(), true);
                m_ctx.DANFE.ImprimirDANFECancelado(&m_ctx.Engine.NotasFiscais.Items(0).NFe);
            }
        } catch (const EAbort &) {
            // EAbort is the silent stop, so it goes on without the dialog that the next handler
            // shows.
            throw;
        } catch (const Exception &e) {
            m_ctx.Operador.Mensagem(e.Message(), tmInformacao);
            // The throw below skips the TerminarLista after the loop, so the list has to be
            // finished here as well.
            m_ctx.TerminarLista();
            throw EAbort();
        }
    });
    m_ctx.TerminarLista();
}

void SaidaNFe::bbExportarClick() {
    const QString semNota = QStringLiteral("Selecione ao menos uma NFe!");
    if (!m_ctx.Lista.Active()) {
        m_ctx.Operador.Mensagem(semNota, tmInformacao);
        return;
    }
    // These variables are shared by the two callbacks below. The second one asks for the folder
    // and fills destino, xml and pdf; the per-row one reads them, so it depends on the second
    // having run first.
    QString pasta;
    bool xml = true, pdf = true;
    int selecionados = 0, exportados = 0;
    QString destino;
    const bool houve = ParaCadaMarcada(
        m_ctx.Lista,
        [&] {
            ++selecionados;
            m_ctx.Engine.NotasFiscais.Clear();
            m_ctx.Engine.WebServices->Enviar.Clear();
            // ImprimirPDF takes its folder from this shared setting, which is put back after the
            // loop.
            m_ctx.DANFE.PathPDF = destino;
            const QString situacao = m_ctx.Campo("nfesituacao");
            // The status picks the ending of the file name, which follows the access key. A row in
            // any other status leaves here, counted as selected but not as exported: 5 marked
            // rows, 2 of them in other statuses, are reported as 5 and 3.
            QString sufixo;
            if (situacao == QLatin1String("AUTORIZADO"))
                sufixo = QStringLiteral(".xml");
            else if (situacao == QLatin1String("CANCELADO"))
                sufixo = QStringLiteral("-canc.xml");
            else if (situacao == QLatin1String("DENEGADO"))
                sufixo = QStringLiteral("-den.xml");
            else
                return;
            ++exportados;
            const QString texto =
                EncontraValor(QStringLiteral("select nfe_texto_xml from nfe where "
                                             "nfenfcod = :0"),
                              m_ctx.Campo("nfcod").toInt())
                    .toString();
            m_ctx.Engine.NotasFiscais.LoadFromString(texto);
            NotaFiscal &nota = m_ctx.Engine.NotasFiscais.Items(0);
            if (xml)
                nota.GravarXML(m_ctx.Campo("nfechave") + sufixo, destino);
            if (pdf)
                nota.ImprimirPDF();
        },
        [&] {
            // Giving up raises EAbort before any folder is touched.
            if (!m_ctx.Operador.PedirExportacao(pasta, xml, pdf))
                throw EAbort();
            destino = QDir(pasta).filePath(QStringLiteral("Exportar"));
            QDir d(destino);
            // Only an empty "Exportar" folder is removed and made anew. One that holds files
            // stays, and mkpath accepts a folder that already exists.
            if (d.exists() && d.isEmpty())
                QDir().rmdir(destino);
            QDir().mkpath(destino);
        },
        semNota);
    // Back to the configured PDF folder; otherwise later prints would write into the export
    // folder.
    m_ctx.DANFE.PathPDF = m_ctx.Cert.FieldByName(QStringLiteral("certnfepastapdf"))->AsString();
    if (!houve)
        return;
    m_ctx.TerminarLista();
    m_ctx.Operador.Mensagem(QStringLiteral("- Arquivos exportados em: %1\r\n- Nº registros "
                                           "selecionados: %2\r\n- Nº de registros exportados: %3")
                                .arg(QDir::toNativeSeparators(destino))
                                .arg(selecionados)
                                .arg(exportados),
                            tmInformacao);
}

void SaidaNFe::bbEmailClick() {
    ParaCadaMarcada(m_ctx.Lista, [&] {
        // Read before the try block because the handler names the invoice in its message.
        const QString nfnum = m_ctx.Campo("nfnum");
        const QString para = m_ctx.Campo("email_cliente");
        try {
            // A row without an address is only logged, and the loop goes on to the next one.
            if (para.isEmpty()) {
                m_ctx.Operador.Log(QStringLiteral("--> ") + nfnum +
                                   QStringLiteral(", Cliente SEM e-mail cadastrado."));
            } else {
                m_ctx.Engine.NotasFiscais.Clear();
                m_ctx.CarregarNFe(m_ctx.Campo("nfcod").toInt());
                EnviarEmail(para);
                m_ctx.Operador.Log(QStringLiteral("--> ") + nfnum +
                                   QStringLiteral(" enviado para: ") + para);
            }
            m_ctx.Operador.AtivarAba(1);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            const QString motivo = MensagemDeErro(e);
            m_ctx.Operador.Mensagem(QStringLiteral("--> ") + nfnum + QStringLiteral(": ") + motivo,
                                    tmAdvertencia);
            // Finished here because the throw passes over the call after the loop. E-mails sent
            // for earlier rows stay sent.
            m_ctx.TerminarLista();
            throw EAbort();
        }
    });
    m_ctx.TerminarLista();
    m_ctx.Operador.AtivarAba(1);
}
