// The send, protocol, print and e-mail actions driven through the main window against the demo
// database, the SEFAZ stand-in and an SMTP sink.
#include "AcharWidget.h"
#include "JanelaDeTeste.h"
#include "MarcasNF.h"
#include "MensagemSeam.h"
#include "PkiFiles.h"
#include "TDM.h"
#include "TFDConnection.h"
#include "TFDQuery.h"
#include "TFormPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {
QStringList textos() {
    return JanelaDeTeste::mensagens();
}

// A header text with its RFC 2047 encoded words decoded.
QString decodificar(const QString &texto) {
    // Group 1 is the encoding letter, B or Q, and group 2 the encoded text. Words in a charset
    // other than UTF-8 do not match and stay in the result as they were written.
    static const QRegularExpression palavra(QStringLiteral(R"(=\?UTF-8\?([BQ])\?([^?]*)\?=)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString r;
    // End of the last encoded word handled. The text from here to the next word, or to the end of
    // the header, is still to be copied.
    qsizetype de = 0;
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString entre = texto.mid(de, m.capturedStart() - de);
        // Blank text between two encoded words is dropped, as RFC 2047 asks: a long name split
        // into two words must come back in one piece. Text that is not blank is kept with its
        // spaces.
        if (!entre.trimmed().isEmpty())
            r += entre;
        const QByteArray dados = m.captured(2).toLatin1();
        // B is Base64. Q writes a space as an underscore and a byte as = with two hex digits, so
        // turning = into % lets the percent decoder do the work: S=C3=A3o_Paulo becomes S%C3%A3o
        // Paulo and then São Paulo.
        r += m.captured(1).toUpper() == QLatin1String("B")
                 ? QString::fromUtf8(QByteArray::fromBase64(dados))
                 : QString::fromUtf8(QByteArray::fromPercentEncoding(
                       QByteArray(dados).replace('_', ' ').replace('=', '%')));
        de = m.capturedEnd();
    }
    return r + texto.mid(de);
}

// The display name of the From header.
QString remetente(const QString &email) {
    QString from;
    // There is no early exit, so the last line starting with From: is the one that counts.
    for (const QString &linha : email.split(QStringLiteral("\r\n")))
        if (linha.startsWith(QStringLiteral("From:")))
            from = linha.mid(5).trimmed();
    // The address starts at the last angle bracket and the name is what stands before it. Without
    // a bracket the whole value is taken as the name.
    const qsizetype menor = from.lastIndexOf(QLatin1Char('<'));
    QString r = decodificar((menor >= 0 ? from.left(menor) : from).trimmed());
    // The quotes are taken off after decoding, so they go whether they were written plainly or
    // inside an encoded word.
    if (r.startsWith(QLatin1Char('"')) && r.endsWith(QLatin1Char('"')))
        r = r.mid(1, r.size() - 2);
    return r;
}

// The file names of the attachments.
QStringList anexos(const QString &email) {
    // Names come in the order of the message and only from quoted filename parameters. Each one is
    // decoded, since a name may arrive as encoded words.
    QStringList r;
    static const QRegularExpression nome(QStringLiteral("filename=\"([^\"]*)\""));
    for (auto it = nome.globalMatch(email); it.hasNext();)
        r << decodificar(it.next().captured(1));
    return r;
}

// Runs a command-line tool and gives its exit code, or -1 if it crashed, which cannot be mistaken
// for the 0 the callers expect. Error output is merged into `saida`, so a failed check can show
// what the tool complained about.
int rodar(const QString &programa, const QStringList &args, QString *saida = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(120000);
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
} // namespace

class EnvioJanelaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(amb->janela(), nome); }
    QString sql(const QString &texto) { return amb->db().scalar(texto); }
    QString nfe(const char *coluna, const QString &nfcod) { return amb->nfe(coluna, nfcod); }
    // The buttons act on what is listed, so this comes before the click. An empty number lists
    // every invoice, and a number no invoice has leaves nothing to act on, which exportacao uses.
    void listarSo(const QString &nfnum) { amb->listarSo(nfnum); }
    // Lists every invoice and marks only those of the given codes.
    void marcarSo(const QStringList &nfcods) {
        listarSo(QString());
        TDataSet &lista = amb->dm().FDQueryNF;
        // The marks are cleared first because InverterMarca toggles: a row already marked would
        // lose its mark instead of getting it.
        MarcarTodos(lista, false);
        for (lista.First(); !lista.Eof(); lista.Next())
            if (nfcods.contains(lista.FieldByName(QStringLiteral("nfcod"))->AsString()))
                InverterMarca(lista);
    }
    // Sends the given invoices in one action and checks they came back authorised.
    void autorizar(const QStringList &nfcods) {
        marcarSo(nfcods);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        for (const QString &nfcod : nfcods)
            QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("AUTORIZADO"), qPrintable(log()));
    }
    QString log() { return w<QTextEdit>("RichEditMens")->toPlainText(); }
    // The text of an exchange file the engine saved in the company's XML folder.
    QString salvo(const QString &nome) {
        // Searches the subfolders too, so the caller needs the file's name but not where the
        // engine filed it. With no such file the result is empty, and `entre` then gives an empty
        // text as well.
        for (QDirIterator it(amb->pasta() + QStringLiteral("/xml"), {nome}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
        }
        return QString();
    }
    // The text of the first element `tag` in `xml`.
    static QString entre(const QString &xml, const char *tag) {
        // A plain text search, so the opening tag has to be written without attributes. If the tag
        // nRec opens at position 10 and closes at 31, `abre` is 6 long and the result is the 31 -
        // 10 - 6 = 15 characters from position 16. A missing tag gives an empty string.
        const QString abre = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const qsizetype de = xml.indexOf(abre);
        const qsizetype ate = xml.indexOf(QStringLiteral("</%1>").arg(QLatin1String(tag)), de);
        return de < 0 || ate < 0 ? QString() : xml.mid(de + abre.size(), ate - de - abre.size());
    }
    int consultas() {
        // Reading the requests also empties them, so this counts the consultations since the last
        // read. A test that needs two kinds of count from the same action must keep the list and
        // filter it twice.
        return amb->sim().requisicoes().filter(QStringLiteral("NfeConsultaProtocolo ->")).size();
    }
    // An unsent invoice of the demo company: its nfcod and nfnum.
    QPair<QString, QString> naoEnviada(int n = 0) {
        // A null, an empty and a NAO_ENVIADO situation all count as unsent. `n` skips that many
        // rows in the order of nfnum, so collect all the invoices needed before sending one: an
        // authorised invoice leaves this result and shifts the ones behind it.
        const QString nfcod = sql(
            QStringLiteral("select nfcod from nf join nfe on nfenfcod = nfcod join opnf on "
                           "nfopnfcod = opnfcod where nfempparcod = 1 and nftipoemissao = 'P' and "
                           "nfmodelo = '55' and opnfsta in ('C', 'GC') and coalesce(nfesituacao, "
                           "'NAO_ENVIADO') in ('NAO_ENVIADO', '') order by nfnum offset %1 limit 1")
                .arg(n));
        return {nfcod, sql(QStringLiteral("select nfnum from nf where nfcod = ") + nfcod)};
    }
    // Authorisation requests the stand-in processed (a dropped answer logs a second line).
    int autorizacoes() {
        // Empties the request list like `consultas`, so a second call counts only what arrived
        // after the first.
        return amb->sim().requisicoes().filter(QStringLiteral("NFeAutorizacao ->")).size();
    }

private slots:
    // Opening the window comes before the two clean-ups, so that requests and messages from the
    // start-up are not counted as the test's own.
    void init() {
        amb = std::make_unique<JanelaDeTeste>();
        amb->abrir();
        amb->sim().admin(R"({"pending": 0})");
        amb->sim().requisicoes();
        MensagemSeam::limparMensagens();
    }
    // Qt Test calls this after a failed test as well, so the window and its environment do not
    // reach the next one.
    void cleanup() { amb.reset(); }

    // Catches an authorisation not recorded as SEFAZ gave it, a stored document that is not the
    // signed one, and the print, e-mail or RCA message left out.
    void envioAssincronoAutoriza() {
        // One click has to carry the invoice through sending, consultation, printing and mailing.
        // The checks go from the stored row to the signature and schema of the stored document,
        // then to the exchange files the engine saved, and last to the print, the mail and the
        // messages.
        const auto [nfcod, nfnum] = naoEnviada();
        w<QCheckBox>("cbEnviarEmail")->setChecked(true);
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);

        QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("AUTORIZADO"), qPrintable(log()));
        // 100 is SEFAZ's code for an authorised invoice, and environment 2, checked below, is
        // homologation.
        QCOMPARE(nfe("nfe_infprot_cstat", nfcod), QStringLiteral("100"));
        QVERIFY(!nfe("nfe_infprot_nprot", nfcod).isEmpty());
        QVERIFY(!nfe("nfe_infprot_recibo", nfcod).isEmpty());
        QCOMPARE(nfe("nfe_infprot_tpamb", nfcod), QStringLiteral("2"));
        QCOMPARE(nfe("nfe_danfe", nfcod), QStringLiteral("S"));
        const QString xml = nfe("nfe_texto_xml", nfcod);
        // The digest in the protocol is that of the document SEFAZ received. Finding it in the
        // stored XML ties the two together; a document generated or signed again after the sending
        // would carry another digest.
        QVERIFY(xml.contains(QStringLiteral("<DigestValue>") + nfe("nfe_infprot_digval", nfcod) +
                             QStringLiteral("</DigestValue>")));
        QTemporaryFile arquivo;
        QVERIFY(arquivo.open());
        arquivo.write(xml.toUtf8());
        // The tools below are separate processes that open the file by its name, so the buffered
        // text has to be on disk before they start.
        arquivo.flush();
        QString saida;
        // Checks the signature against the test CA. Without a DTD, xmlsec1 does not know that the
        // Id attribute of infNFe is an identifier, and it could not resolve the signature's
        // reference unless told so here.
        QCOMPARE(rodar(QStringLiteral("xmlsec1"),
                       {"--verify", "--trusted-pem", PkiFiles::path("ca.crt"), "--id-attr:Id",
                        "infNFe", arquivo.fileName()},
                       &saida),
                 0);
        // Validates against the schema for an invoice together with its protocol, so storing the
        // signed invoice alone would fail. The network is barred, so the schemas have to come from
        // the local folder.
        QVERIFY2(rodar(QStringLiteral("xmllint"),
                       {"--noout", "--nonet", "--schema",
                        qEnvironmentVariable("TREVIX_BIN_DIR") + "/Schemas/NFe/procNFe_v4.00.xsd",
                        arquivo.fileName()},
                       &saida) == 0,
                 qPrintable(saida));

        QVERIFY2(log().contains(QStringLiteral("--> %1 (AUTORIZADO)").arg(nfnum)),
                 qPrintable(log()));
        // The columns against the stand-in's answers as the engine saved them: the batch result
        // gives the protocol's Id and the receipt; the consultation after it (statement 3) the
        // rest.
        const QString recibo = nfe("nfe_infprot_recibo", nfcod);
        // The file is looked up by the stored receipt. A wrong receipt would find no file, and the
        // comparison below would fail because the receipt was already seen not to be empty.
        const QString lote = salvo(recibo + QStringLiteral("-pro-rec.xml"));
        QCOMPARE(entre(lote, "nRec"), recibo);
        QVERIFY(lote.contains(QStringLiteral("Id=\"%1\"").arg(nfe("nfe_infprot_id", nfcod))));
        // The engine names this file by the bare digits of the access key, so whatever else the
        // column holds is removed first.
        const QString situacao =
            salvo(nfe("nfechave", nfcod).remove(QRegularExpression(QStringLiteral("\\D"))) +
                  QStringLiteral("-sit.xml"));
        QCOMPARE(nfe("nfe_infprot_nprot", nfcod), entre(situacao, "nProt"));
        QCOMPARE(nfe("nfe_infprot_digval", nfcod), entre(situacao, "digVal"));
        QCOMPARE(nfe("nfe_infprot_msg", nfcod), entre(situacao, "xMotivo"));
        QCOMPARE(nfe("nfe_infprot_veraplic", nfcod), entre(situacao, "verAplic"));
        // Both times are cut to 19 characters, the length of a date, a separator and a time down
        // to the second, which drops fractions and the time zone. The database puts a space where
        // the XML has a T, hence the two formats. The search starts at protNFe because `entre`
        // takes the first match and the answer can carry another dhRecbto ahead of the protocol.
        QCOMPARE(QDateTime::fromString(nfe("nfe_infprot_dhrecbto", nfcod).left(19),
                                       QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                 QDateTime::fromString(
                     entre(situacao.mid(situacao.indexOf(QStringLiteral("<protNFe"))), "dhRecbto")
                         .left(19),
                     Qt::ISODate));
        QCOMPARE(amb->impressos().size(), 1);
        QVERIFY(!QDir(amb->pasta() + "/pdf").entryList({"*.pdf"}, QDir::Files).isEmpty());
        const QStringList emails = amb->emails();
        QCOMPARE(emails.size(), 1);
        const QString email = emails.first();
        const QString para = sql(QStringLiteral("select paremail from par join nf on nfparcod = "
                                                "parcod where nfcod = ") +
                                 nfcod);
        QVERIFY2(email.contains(QStringLiteral("X-Envelope-To: ") + para), qPrintable(email));
        const QStringList arquivos = anexos(email);
        QCOMPARE(arquivos.size(), 2);
        const QString chave =
            nfe("nfechave", nfcod).remove(QRegularExpression(QStringLiteral("\\D")));
        QCOMPARE(chave.size(), 44);
        // The XML goes out under its 44-digit key. The PDF is accepted in either position, so the
        // order of the attachments is left open.
        QVERIFY2(arquivos.contains(chave + QStringLiteral("-nfe.xml")),
                 qPrintable(arquivos.join(',')));
        QVERIFY(arquivos.at(0).endsWith(QStringLiteral(".pdf")) ||
                arquivos.at(1).endsWith(QStringLiteral(".pdf")));
        QVERIFY(textos().contains(QStringLiteral("Nota(s) enviada(s) com sucesso.")));
        // The consultation followed the authorisation and recorded its own reason.
        QVERIFY(
            log().contains(QStringLiteral("--> %1: %2").arg(nfnum, nfe("nfe_infprot_msg", nfcod))));
    }

    // Catches an authorised row sent again and "Gerar novo XML" going on after a No.
    void recusasAntesDeEnviar() {
        // Two refusals that must end before a request leaves: the first comes from the situation
        // already stored, the second from the operator's answer.
        const QString autorizada = sql(
            "select nfnum from nf join nfe on nfenfcod = nfcod where nfesituacao = 'AUTORIZADO' "
            "and nfempparcod = 1 order by nfnum limit 1");
        listarSo(autorizada);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QVERIFY2(log().contains(QStringLiteral("--> %1 não pode ser enviado. Situação: AUTORIZADO")
                                    .arg(autorizada)),
                 qPrintable(log()));
        QCOMPARE(autorizacoes(), 0);
        // The summary follows the listed situation of the last row, not the outcome.
        QVERIFY(!textos().contains(QStringLiteral("Nota(s) enviada(s) com sucesso.")));

        const auto [nfcod, nfnum] = naoEnviada();
        listarSo(nfnum);
        w<QCheckBox>("cbGerarXML")->setChecked(true);
        // Answers 7, the No, to the question about overwriting the XML and 1 to everything else.
        // The answers hold until the end of the test.
        MensagemSeam::ScopedResponder naoConfirma([](const QString &texto, TTipoMensagens) {
            return texto.startsWith(QStringLiteral("A opção de sobrescrever")) ? 7 : 1;
        });
        // The log still holds the line of the first refusal, so the proof that the second click
        // did nothing is that the text has not changed.
        const QString antes = log();
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QCOMPARE(log(), antes);
        QCOMPARE(autorizacoes(), 0);
        QVERIFY(nfe("nfesituacao", nfcod) != QStringLiteral("AUTORIZADO"));
    }

    // Catches a resend after a lost answer asking SEFAZ to authorise the same document again.
    void reenvioAposRespostaPerdida() {
        const auto [nfcod, nfnum] = naoEnviada();
        listarSo(nfnum);
        amb->sim().admin(
            R"({"drop": {"count": 1, "service": "NFeAutorizacao", "processed": true}})");
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QVERIFY(nfe("nfesituacao", nfcod) != QStringLiteral("AUTORIZADO"));
        // Kept in a list so the failure text can show it, and because this read empties the
        // requests: the later `autorizacoes()` then sees the second click alone.
        const QStringList pedidos = amb->sim().requisicoes();
        QVERIFY2(pedidos.filter(QStringLiteral("NFeAutorizacao ->")).size() == 1,
                 qPrintable(pedidos.join('\n')));

        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("AUTORIZADO"));
        // The invoice became authorised without a new authorisation request, so the result can
        // only have come from the consultation.
        QCOMPARE(autorizacoes(), 0);
        QVERIFY2(log().contains(QStringLiteral("situação recuperada por consulta")),
                 qPrintable(log()));
    }

    // Catches two workstations treating one invoice at the same time.
    void outraEstacaoComANota() {
        const auto [nfcod, nfnum] = naoEnviada();
        // Stands for a second workstation and has to live as long as the lock is needed. Taking
        // the lock is verified, as without it the sending below would simply succeed.
        const auto outra = amb->outraEstacao();
        QVERIFY(JanelaDeTeste::travarNota(*outra, nfcod));
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QVERIFY2(
            log().contains(QStringLiteral("--> %1 em processamento em outra estação.").arg(nfnum)),
            qPrintable(log()));
        QCOMPARE(autorizacoes(), 0);

        // With the lock released the same invoice goes through, which shows that the lock, and not
        // the invoice, caused the refusal.
        JanelaDeTeste::travarNota(*outra, nfcod, false);
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("AUTORIZADO"));
        QCOMPARE(autorizacoes(), 1);
    }

    // Catches a denial not recorded or the ERP follow-up not run.
    void denegacao() {
        const auto [nfcod, nfnum] = naoEnviada();
        const QString cnpj = sql(QStringLiteral("select parcnpjcpf from par join nf on nfparcod = "
                                                "parcod where nfcod = ") +
                                 nfcod);
        amb->sim().admin(QStringLiteral(R"({"deny": {"%1": 302}})").arg(cnpj).toUtf8());
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        // The send reports the refused batch; the consultation records what SEFAZ holds.
        QVERIFY(log().contains(QStringLiteral("302")));
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbProtocolar"), Qt::LeftButton);
        QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("DENEGADO"), qPrintable(log()));
        QCOMPARE(nfe("nfe_infprot_cstat", nfcod), QStringLiteral("302"));
        // The denial's protocol has a column of its own, apart from nfe_infprot_nprot.
        QVERIFY(!nfe("nfe_infdeneg_nprot", nfcod).isEmpty());
        // EX in nfsta is the trace of the ERP follow-up; envioRecusado checks that an ordinary
        // refusal does not leave it.
        QCOMPARE(sql(QStringLiteral("select nfsta from nf where nfcod = ") + nfcod),
                 QStringLiteral("EX"));
    }

    // Catches copies printed for 0 or text and a preview that is not a single print.
    void impressaoCopias_data() {
        // Without preview the number of copies decides, and 0 or a text prints nothing. With
        // preview the field is not consulted: x still gives one output.
        QTest::addColumn<QString>("copias");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("impressos");
        QTest::addRow("0 sem preview") << "0" << false << 0;
        QTest::addRow("x sem preview") << "x" << false << 0;
        QTest::addRow("2 sem preview") << "2" << false << 2;
        QTest::addRow("x com preview") << "x" << true << 1;
    }
    void impressaoCopias() {
        QFETCH(QString, copias);
        QFETCH(bool, preview);
        QFETCH(int, impressos);
        const QString autorizada = sql(
            "select nfnum from nf join nfe on nfenfcod = nfcod where nfesituacao = 'AUTORIZADO' "
            "and nfempparcod = 1 order by nfnum limit 1");
        listarSo(autorizada);
        w<QLineEdit>("EditNumCopias")->setText(copias);
        w<QCheckBox>("CBPreview")->setChecked(preview);
        QTest::mouseClick(w<QPushButton>("bbImprimir"), Qt::LeftButton);
        // The environment is new for each row, so the total needs no earlier count taken off.
        QCOMPARE(amb->impressos().size(), impressos);
    }

    // Catches the e-mail action's copies and sender name, and an SMTP failure reported as success.
    void emailAcao() {
        // The invoice must have an nfrcaparcod, because the copy to the RCA is switched on below.
        const QString autorizada = sql(
            "select nfnum from nf join nfe on nfenfcod = nfcod where nfesituacao = 'AUTORIZADO' "
            "and nfempparcod = 1 and nfrcaparcod is not null order by nfnum limit 1");
        amb->db().exec("update conf set conf_envia_email_copy_empresa = 'S'");
        // The row was changed behind the data module's back. The query is opened again to read it,
        // or it would go on with the values it had loaded.
        amb->dm().FDQueryConf.Close();
        amb->dm().FDQueryConf.Open();
        w<QCheckBox>("cbEnviarEmailRCA")->setChecked(true);
        listarSo(autorizada);
        QTest::mouseClick(w<QPushButton>("bbEmail"), Qt::LeftButton);
        const QStringList emails = amb->emails();
        // The copies for the company and the RCA travel in the same message, so one mail is
        // expected and not three.
        QCOMPARE(emails.size(), 1);
        const QString usuario = sql("select conf_email_usuario from conf where confempparcod = 1");
        QVERIFY2(emails.first().contains(usuario), qPrintable(emails.first()));
        const QString titulo = sql("select conf_email_titulo from conf where confempparcod = 1");
        QCOMPARE(remetente(emails.first()), titulo + QStringLiteral(" NFe ") + autorizada);
        QVERIFY(log().contains(QStringLiteral("--> %1 enviado para: ").arg(autorizada)));

        // Port 1 makes the SMTP connection fail. Reloading the row is not enough here: the save
        // button is what passes the settings on to the mail component, and the messages are
        // cleared after it because saving shows one of its own.
        amb->db().exec("update conf set conf_email_porta_smtp = 1");
        amb->dm().FDQueryConf.Close();
        amb->dm().FDQueryConf.Open();
        QTest::mouseClick(w<QPushButton>("bbSalvarSSL"), Qt::LeftButton);
        MensagemSeam::limparMensagens();
        listarSo(autorizada);
        QTest::mouseClick(w<QPushButton>("bbEmail"), Qt::LeftButton);
        QCOMPARE(MensagemSeam::mensagens().size(), 1);
        QCOMPARE(MensagemSeam::mensagens().first().Tipo, TTipoMensagens(tmAdvertencia));
        QVERIFY(textos().first().startsWith(QStringLiteral("--> %1: ").arg(autorizada)));
        // Mails add up over the test, so this one is still the mail of the first click and the
        // failed attempt added none.
        QCOMPARE(amb->emails().size(), 1);
    }
    // Catches a synchronous send recorded from the send's own answer, or e-mailed, instead of
    // being recorded by the consultation (which prints the DANFE).
    void envioSincrono() {
        // Both boxes are checked on purpose: the mail is asked for, and a synchronous send must
        // still leave it out. That and the columns left empty tell this path from
        // envioAssincronoAutoriza.
        const auto [nfcod, nfnum] = naoEnviada();
        w<QCheckBox>("cbSincrono")->setChecked(true);
        w<QCheckBox>("cbEnviarEmail")->setChecked(true);
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("AUTORIZADO"), qPrintable(log()));
        QCOMPARE(nfe("nfe_infprot_cstat", nfcod), QStringLiteral("100"));
        QVERIFY(!nfe("nfe_infprot_nprot", nfcod).isEmpty());
        // Only the send's own record (asynchronous) writes the receipt and the protocol's Id.
        QCOMPARE(nfe("nfe_infprot_recibo", nfcod), QString());
        QCOMPARE(nfe("nfe_infprot_id", nfcod), QString());
        // This line belongs to the record the asynchronous send makes. Here the log has only the
        // consultation's reason.
        QVERIFY(!log().contains(QStringLiteral("(AUTORIZADO)")));
        QVERIFY(
            log().contains(QStringLiteral("--> %1: ").arg(nfnum) + nfe("nfe_infprot_msg", nfcod)));
        QCOMPARE(amb->emails().size(), 0);
        QCOMPARE(amb->impressos().size(), 1);
        QCOMPARE(autorizacoes(), 1);
    }

    // Catches a document SEFAZ did not authorise being recorded, consulted or summed up as sent:
    // the engine refuses a batch in which no document was authorised, so the answer ends the
    // action with its error line.
    void envioRecusado_data() {
        // Each code is given to the document and not to the batch. 104 usually says that a batch
        // was processed, so on a document it must not pass for an authorisation.
        QTest::addColumn<int>("cStat");
        QTest::addRow("218 já cancelada") << 218;
        QTest::addRow("104 no protocolo") << 104;
        QTest::addRow("256 inutilizada") << 256;
    }
    void envioRecusado() {
        QFETCH(int, cStat);
        const auto [nfcod, nfnum] = naoEnviada();
        amb->sim().admin(
            QStringLiteral(
                R"({"force": {"code": %1, "service": "NFeAutorizacao", "level": "item"}})")
                .arg(cStat)
                .toUtf8());
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QVERIFY2(log().contains(QStringLiteral("--> %1: Nota(s) não confirmadas:").arg(nfnum)),
                 qPrintable(log()));
        QVERIFY2(log().contains(QStringLiteral("->%1-").arg(cStat)), qPrintable(log()));
        // Both values are accepted because `naoEnviada` picks rows with either; the point is that
        // the refusal did not change the situation.
        QVERIFY(nfe("nfesituacao", nfcod).isEmpty() ||
                nfe("nfesituacao", nfcod) == QStringLiteral("NAO_ENVIADO"));
        QCOMPARE(nfe("nfe_infprot_nprot", nfcod), QString());
        QCOMPARE(consultas(), 0);
        QVERIFY(!textos().contains(QStringLiteral("Nota(s) enviada(s) com sucesso.")));
        // The follow-up that denegacao expects, nfsta set to EX, must not run for a mere refusal.
        QCOMPARE(sql(QStringLiteral("select nfsta from nf where nfcod = ") + nfcod) ==
                     QStringLiteral("EX"),
                 false);
    }

    // Catches the 537 answer not asked again, or asked more than once more.
    void consulta537_data() {
        // `vezes` is how many consultations get the 537. With 1, the repeat receives the real
        // answer and the protocol is recorded; with 2, the repeat gets 537 as well and the row
        // stays without it. Both cases make two requests.
        QTest::addColumn<int>("vezes");
        QTest::addColumn<bool>("registrada");
        QTest::addRow("uma vez") << 1 << true;
        QTest::addRow("duas vezes") << 2 << false;
    }
    void consulta537() {
        QFETCH(int, vezes);
        QFETCH(bool, registrada);
        const auto [nfcod, nfnum] = naoEnviada();
        autorizar({nfcod});
        amb->db().exec(QStringLiteral("update nfe set nfe_infprot_nprot = null, "
                                      "nfe_infprot_msg = null where nfenfcod = ") +
                       nfcod);
        amb->sim().requisicoes();
        // Set after `autorizar`, whose own consultation would otherwise use up the forced answers.
        // The read above likewise discards the requests of that sending.
        amb->sim().admin(QStringLiteral(R"({"force": {"code": 537, "service": )"
                                        R"("NfeConsultaProtocolo", "count": %1}})")
                             .arg(vezes)
                             .toUtf8());
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbProtocolar"), Qt::LeftButton);
        QCOMPARE(consultas(), 2);
        QCOMPARE(nfe("nfe_infprot_nprot", nfcod).isEmpty(), !registrada);
        QCOMPARE(log().contains(QStringLiteral("--> %1: Autorizado o uso").arg(nfnum)), registrada);
        // The summary appears in both cases, even when the repeat brought no protocol, so it does
        // not tell whether the row was recorded.
        QVERIFY(textos().contains(QStringLiteral("Nota(s) protocolada(s) com sucesso.")));
    }

    // Catches an authorisation lost when the consultation after it fails, and the failure not
    // reported by both the treatment and the send.
    void falhaNaConsultaDepoisDoEnvio() {
        const auto [nfcod, nfnum] = naoEnviada();
        // Only the consultation service fails, so the authorisation before it goes through. The
        // failure lasts until the reset below, which also sends again the pending value that
        // `init` had set.
        amb->sim().admin(R"({"http500": {"count": -1, "service": "NfeConsultaProtocolo"}})");
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        amb->sim().admin(R"({"reset": true, "pending": 0})");
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("AUTORIZADO"));
        QVERIFY(!nfe("nfe_infprot_recibo", nfcod).isEmpty());
        const QStringList linhas = log().split(QLatin1Char('\n'));
        const QString prefixo = QStringLiteral("--> %1: ").arg(nfnum);
        // Looks for a whole line equal to this text, not for a line containing it.
        const qsizetype abortada = linhas.indexOf(prefixo + QStringLiteral("Operation aborted"));
        // The treatment's own lines come first: the error (the transport's text, over several
        // lines), then the consultation's reason, empty as no consultation answered.
        const qsizetype erro = linhas.indexOf(prefixo + QStringLiteral("Erro Interno: 0"));
        QVERIFY2(erro >= 0 && erro < abortada - 1, qPrintable(log()));
        QVERIFY(log().contains(QStringLiteral("Erro HTTP: 500")));
        QCOMPARE(linhas.at(abortada - 1), prefixo);
        QVERIFY(!textos().contains(QStringLiteral("Nota(s) enviada(s) com sucesso.")));
    }

    // Catches an export that counts or names files wrongly by situation, or writes files that
    // were not asked for.
    void exportacao() {
        listarSo(QStringLiteral("999999999"));
        QTest::mouseClick(w<QPushButton>("bbExportar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Selecione ao menos uma NFe!")});

        // Four invoices are picked before the first is sent, because `naoEnviada` counts its
        // offset among those still unsent. Three are authorised and the fourth stays unsent, which
        // gives the 4 selected and 3 exported of the summary.
        QStringList nfcods;
        for (int i = 0; i < 4; ++i)
            nfcods << naoEnviada(i).first;
        autorizar(nfcods.mid(0, 3));
        // The situations are written straight into the rows: it is the stored situation that
        // decides the ending of the file's name.
        amb->db().exec(QStringLiteral("update nfe set nfesituacao = 'CANCELADO' where "
                                      "nfenfcod = %1; update nfe set nfesituacao = 'DENEGADO' "
                                      "where nfenfcod = %2")
                           .arg(nfcods.at(1), nfcods.at(2)));
        QTemporaryDir destino;
        const auto exportar = [&](bool xml, bool pdf) {
            // The export dialog is modal, so the click below does not return while it is open. The
            // call is queued beforehand and runs in the dialog's own event loop, with `exportar`
            // still waiting in the click and its parameters therefore alive.
            QTimer::singleShot(0, [&] {
                QWidget *dialogo = QApplication::activeModalWidget();
                QVERIFY(dialogo && dialogo->objectName() == QStringLiteral("FormExportar"));
                acharWidget<QLineEdit>(*dialogo, "EditPath")->setText(destino.path());
                acharWidget<QCheckBox>(*dialogo, "cbXML")->setChecked(xml);
                acharWidget<QCheckBox>(*dialogo, "cbPDF")->setChecked(pdf);
                QTest::mouseClick(acharWidget<QPushButton>(*dialogo, "bbExportar"), Qt::LeftButton);
            });
            marcarSo(nfcods);
            MensagemSeam::limparMensagens();
            QTest::mouseClick(w<QPushButton>("bbExportar"), Qt::LeftButton);
        };
        // The files go into a folder Exportar inside the one typed in the dialog, not into that
        // one directly.
        const QString pasta = QDir(destino.path()).filePath(QStringLiteral("Exportar"));
        const QString resumo = QStringLiteral("- Arquivos exportados em: %1\r\n- Nº registros "
                                              "selecionados: 4\r\n- Nº de registros exportados: 3")
                                   .arg(QDir::toNativeSeparators(pasta));
        exportar(true, true);
        QCOMPARE(textos(), QStringList{resumo});
        // Exported files take the key as the column holds it, without the reduction to digits that
        // the engine's saved files need.
        const auto chave = [&](int i) { return nfe("nfechave", nfcods.at(i)); };
        QStringList esperados{chave(0) + QStringLiteral(".xml"),
                              chave(1) + QStringLiteral("-canc.xml"),
                              chave(2) + QStringLiteral("-den.xml")};
        // Both lists are sorted, so the comparison covers the names and their number but not the
        // order.
        QStringList xmls = QDir(pasta).entryList({"*.xml"}, QDir::Files);
        xmls.sort();
        esperados.sort();
        QCOMPARE(xmls, esperados);
        QCOMPARE(QDir(pasta).entryList({"*.pdf"}, QDir::Files).size(), 3);
        // The exported file must be the authorised document itself, recognised by the digest of
        // its protocol.
        QFile exportado(QDir(pasta).filePath(chave(0) + QStringLiteral(".xml")));
        QVERIFY(exportado.open(QIODevice::ReadOnly));
        QVERIFY(exportado.readAll().contains(
            ("<DigestValue>" + nfe("nfe_infprot_digval", nfcods.at(0)) + "</DigestValue>")
                .toUtf8()));

        // Neither file type chosen: still counted, and the folder made anew holds nothing.
        QDir(pasta).removeRecursively();
        exportar(false, false);
        QCOMPARE(textos(), QStringList{resumo});
        QVERIFY(QDir(pasta).exists());
        QVERIFY(QDir(pasta).isEmpty());
        // The company's PDF folder is back in the DANFE component.
        QCOMPARE(amb->dm().FxNFeDANFeRL1.PathPDF, amb->pasta() + QStringLiteral("/pdf"));
    }

    // Catches a cancelled invoice printed without the mark, or the preview option ignored for it.
    void impressaoCancelada() {
        // Authorising prints a DANFE too, so the files already there are noted before the click
        // and the test looks at what is added.
        const auto [nfcod, nfnum] = naoEnviada();
        autorizar({nfcod});
        amb->db().exec(
            QStringLiteral("update nfe set nfesituacao = 'CANCELADO' where nfenfcod = ") + nfcod);
        const QStringList anteriores = amb->impressos();
        const int antes = anteriores.size();
        listarSo(nfnum);
        w<QCheckBox>("CBPreview")->setChecked(false);
        QTest::mouseClick(w<QPushButton>("bbImprimir"), Qt::LeftButton);
        const QStringList impressos = amb->impressos();
        QCOMPARE(impressos.size(), antes + 1);
        QString ultimo;
        // The new file is found by comparing with the earlier list, as the order of the list is
        // not relied on.
        for (const QString &nome : impressos)
            if (!anteriores.contains(nome))
                ultimo = nome;
        QString texto;
        // The dash makes pdftotext write to standard output, where `rodar` picks the text up.
        QCOMPARE(rodar(QStringLiteral("pdftotext"),
                       {amb->pasta() + QStringLiteral("/impressos/") + ultimo, QStringLiteral("-")},
                       &texto),
                 0);
        QVERIFY2(texto.contains(QStringLiteral("NF-e CANCELADA")), qPrintable(texto));

        listarSo(nfnum);
        w<QCheckBox>("CBPreview")->setChecked(true);
        QTest::mouseClick(w<QPushButton>("bbImprimir"), Qt::LeftButton);
        // The preview click adds two outputs to the one before it: with `antes` at 1, the totals
        // are 2 and then 4. An ignored preview option would show up in this count.
        QCOMPARE(amb->impressos().size(), antes + 3);
    }
};

// Makes the main function, with a QApplication since the tests use widgets. The moc output is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(EnvioJanelaTest)
#include "EnvioJanelaTest.moc"
