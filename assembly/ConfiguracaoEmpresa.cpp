/*
 * Reads a company's settings rows into plain structs and writes those into the engine, the DANFE
 * and the mail component. DaLinha copies the current row, so the dataset is not needed afterwards.
 * AplicarFixos lays down the base values, and AplicarCert and AplicarEmail then overwrite part of
 * them, which is why they must run after it. Setting names stored as text are matched against
 * lists, and an unlisted name leaves the target value alone.
 */
#include "ConfiguracaoEmpresa.h"

#include "ConfiguracaoInstalacao.h"
#include "EventosCampo.h"
#include "FxMail.h"
#include "TConfiguracoesNFe.h"
#include "TDataSet.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cmath>

namespace {
QString texto(const TDataSet &d, const char *campo) {
    return TextoDoCampo(d, QString::fromLatin1(campo));
}

// A missing column reads 0 just as a null does, so a dataset that selects fewer columns still
// loads.
double numero(const TDataSet &d, const char *campo) {
    const TField *f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The stored names of a setting: only a listed name changes it; anything else keeps what is set.
template <typename E> bool nomeListado(const QString &nome, E &valor) {
    // The match is exact and case-sensitive. On false, valor is untouched, so a caller must not
    // read it unless it was set beforehand.
    if (nome.isEmpty())
        return false;
    for (const auto &[membro, codigo] : TEnumCodes<E>::items)
        if (nome == QLatin1String(codigo)) {
            valor = membro;
            return true;
        }
    return false;
}

// Works like nomeListado but with a table of its own. An unlisted name returns false and leaves
// valor alone, so the caller sets the fallback first.
bool tipoEmissao(const QString &nome, TFxTipoEmissao &valor) {
    static const std::array<std::pair<const char *, TFxTipoEmissao>, 9> nomes{{
        {"teNormal", teNormal},
        {"teContingencia", teContingencia},
        {"teSCAN", teSCAN},
        {"teDPEC", teDPEC},
        {"teFSDA", teFSDA},
        {"teSVCAN", teSVCAN},
        {"teSVCRS", teSVCRS},
        {"teSVCSP", teSVCSP},
        {"teOffLine", teOffLine},
    }};
    for (const auto &[n, v] : nomes)
        if (nome == QLatin1String(n)) {
            valor = v;
            return true;
        }
    return false;
}

// The three names are matched exactly; with any other, valor keeps the font it had.
bool fonte(const QString &nome, TNomeFonte &valor) {
    if (nome == QLatin1String("nfTimesNewRoman"))
        valor = nfTimesNewRoman;
    else if (nome == QLatin1String("nfCourierNew"))
        valor = nfCourierNew;
    else if (nome == QLatin1String("nfArial"))
        valor = nfArial;
    else
        return false;
    return true;
}
} // namespace

// Copies the row as stored, without judging it: names, flags and margins are interpreted later, in
// AplicarCert. The dataset must already stand on the wanted row.
CertEmpresa CertEmpresa::DaLinha(const TDataSet &d) {
    CertEmpresa c;
    c.NumSerie = texto(d, "certnumserie");
    c.PastaXML = texto(d, "certnfepastaxml");
    c.PastaPDF = texto(d, "certnfepastapdf");
    c.Logo = texto(d, "certlogo");
    c.SSLType = texto(d, "certnfessltype");
    c.SSLCryptLib = texto(d, "certnfesslcryptlib");
    c.SSLHttpLib = texto(d, "certnfesslhttplib");
    c.SSLLib = texto(d, "certnfessllib");
    c.SSLXmlSignLib = texto(d, "certnfesslxmlsignlib");
    c.TipoDanfe = texto(d, "certnfetipodanfe");
    c.PosicaoLogo = texto(d, "certposicaologo");
    c.Fonte = texto(d, "certnfefonte");
    c.TipoEmissao = texto(d, "certnfetipoemissao");
    c.CodRef = texto(d, "certnfecodref");
    c.OrdItem = texto(d, "certnfeorditem");
    // Kept as a variant, so that the conversion and its fallback are decided in one place,
    // AplicarCert. A missing column leaves it invalid.
    if (const TField *f = d.FindField(QStringLiteral("certnfeambiente")))
        c.Ambiente = f->Value();
    c.MargemDireita = numero(d, "certnfemargemdireita");
    c.MargemEsquerda = numero(d, "certnfemargemesquerda");
    c.MargemSuperior = numero(d, "certnfemargemsuperior");
    c.MargemInferior = numero(d, "certnfemargeminferior");
    c.FonteTamanho = numero(d, "certnfefontetamanho");
    // The cast drops the fraction, unlike the margins, which are rounded later: 95.7 becomes 95.
    c.NovaEscala = int(numero(d, "certnfenovaescala"));
    return c;
}

ConfEmail ConfEmail::DaLinha(const TDataSet &d) {
    ConfEmail c;
    c.Smtp = texto(d, "conf_email_smtp");
    c.Porta = texto(d, "conf_email_porta_smtp");
    c.Usuario = texto(d, "conf_email_usuario");
    // A password is taken as typed: blanks may be part of it.
    if (const TField *f = d.FindField(QStringLiteral("conf_email_senha")); f && !f->IsNull())
        c.Senha = f->AsString();
    c.Titulo = texto(d, "conf_email_titulo");
    c.UsaSSL = texto(d, "conf_email_usa_ssl");
    c.UsaAut = texto(d, "conf_email_usa_aut");
    return c;
}

namespace ConfiguracaoEmpresa {

int ArredondarPar(double valor) {
    // nearbyint follows the default rounding mode, round-half-to-even.
    return int(std::nearbyint(valor));
}

// Gives the values that hold until a company is applied. Some are only starting points: the state
// "SP", the margins and the mail host are replaced by AplicarCert and AplicarEmail, while the
// time-out, the proxy and the service table are not touched there.
void AplicarFixos(TFxNFe &engine, TFxNFeDANFeRL *danfe, FxMail *mail,
                  const ConfiguracaoInstalacao &instalacao) {
    TConfiguracoesNFe &c = engine.Configuracoes;
    // The family goes first because choosing it may reset the other three libraries, which the
    // next lines then set.
    c.Geral.setSSLLib(libCustom);
    c.Geral.setSSLCryptLib(cryWinCrypt);
    c.Geral.setSSLHttpLib(httpNone);
    c.Geral.setSSLXmlSignLib(xsLibXml2);
    c.Geral.FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    c.Geral.AtualizarXMLCancelado = true;
    c.Geral.VersaoQRCode = veqr000;
    c.Arquivos.SepararPorCNPJ = true;
    c.Arquivos.SepararPorModelo = true;
    c.Arquivos.SepararPorAno = true;
    c.Arquivos.setSepararPorMes(true);
    c.Arquivos.OrdenacaoPath.clear();
    c.WebServices.setUF(QStringLiteral("SP"));
    c.WebServices.AguardarConsultaRet = 0;
    c.WebServices.setTimeOut(instalacao.TimeOutMs);
    c.WebServices.QuebradeLinha = QStringLiteral("|");
    c.RespTec.IdCSRT = 0;
    c.Arquivos.setIniServicos(instalacao.IniServicos);
    c.WebServices.CaBundle = instalacao.CABundle;
    c.WebServices.setProxyHost(instalacao.ProxyHost);
    c.WebServices.setProxyPort(instalacao.ProxyPort);
    c.WebServices.setProxyUser(instalacao.ProxyUser);
    c.WebServices.setProxyPass(instalacao.SenhaProxy());
    c.Certificados.setModuloPKCS11(instalacao.ModuloPKCS11);

    // Host, port and the two security flags are placeholders until AplicarEmail fills them from
    // the company's row. Attempts and CaBundle are set only here, so they must survive that call.
    if (mail) {
        mail->Host = QStringLiteral("127.0.0.1");
        mail->Port = QStringLiteral("25");
        mail->SetSSL = false;
        mail->SetTLS = false;
        mail->Attempts = 3;
        mail->CaBundle = instalacao.EmailCABundle;
        engine.setMAIL(mail);
    }
    // Without a DANFE component the work ends here and the engine gets no link to one; engine
    // settings must therefore stay above this line.
    if (!danfe)
        return;
    TFxNFeDANFeRL &d = *danfe;
    d.Sistema = instalacao.Sistema;
    d.Site = instalacao.Site;
    // These fractions last only until AplicarCert, which writes whole numbers over all four
    // margins.
    d.MargemInferior = 0.7;
    d.MargemSuperior = 0.7;
    d.MargemEsquerda = 0.5;
    d.MargemDireita = 0.5;
    d.ExpandeLogoMarcaConfig = TExpandeLogoMarcaConfig{};
    d.ExpandeLogoMarcaConfig.Esticar = true;
    d.CasasDecimais.Formato = tdetInteger;
    d.CasasDecimais.qCom = 2;
    d.CasasDecimais.vUnCom = 2;
    d.CasasDecimais.MaskqCom = QStringLiteral(",0.00");
    d.CasasDecimais.MaskvUnCom = QStringLiteral(",0.00");
    d.CasasDecimais.Aliquota = 2;
    d.CasasDecimais.MaskAliquota = QStringLiteral(",0.00");
    d.AlterarEscalaPadrao = true;
    d.ImprimeTributos = trbSeparadamente;
    d.ExibeTotalTributosItem = true;
    d.ImprimeXPedNItemPed = true;
    d.ExibeCampoFatura = false;
    d.ExpandirDadosAdicionaisAuto = true;
    d.AlternaCoresProdutos = true;
    engine.setDANFE(danfe);
}

// Applies one company's row over whatever was set before, so it may be called again when the
// company changes. Values that could otherwise linger from the former company are either
// overwritten or, like the emission form, reset first.
void AplicarCert(TFxNFe &engine, TFxNFeDANFeRL *danfe, const CertEmpresa &cert, const QString &uf,
                 const QString &pastaSchemas, const QString &impressora,
                 const std::function<void(const QString &)> &aviso) {
    TConfiguracoesNFe &c = engine.Configuracoes;
    // The loaded documents and the last sending result are dropped first, since they were made
    // under the settings about to be replaced.
    engine.NotasFiscais.Clear();
    if (engine.WebServices)
        engine.WebServices->Enviar.Clear();

    // An empty path is no folder either, so it is reported too, with empty quotes. aviso itself
    // may be unset, hence the second test.
    if (!QFileInfo(cert.PastaXML).isDir() && aviso)
        aviso(QStringLiteral("Não encontrado o diretorio de XML: \"%1\"").arg(cert.PastaXML));
    c.Arquivos.setPathSalvar(cert.PastaXML);
    if (!QFileInfo(cert.PastaPDF).isDir() && aviso)
        aviso(QStringLiteral("Não encontrado o diretorio de PDF: \"%1\"").arg(cert.PastaPDF));
    if (danfe)
        danfe->PathPDF = cert.PastaPDF;
    c.Arquivos.setPathSchemas(pastaSchemas);

    // Choosing a library family may reset the other three, so the order is fixed.
    if (TSSLCryptLib v; nomeListado(cert.SSLCryptLib, v) && v != cryCNGCrypt)
        c.Geral.setSSLCryptLib(v);
    if (TSSLHttpLib v; nomeListado(cert.SSLHttpLib, v))
        c.Geral.setSSLHttpLib(v);
    // Because a family may reset its companions, the signing library is applied after this call,
    // not before.
    if (TSSLLib v; nomeListado(cert.SSLLib, v))
        c.Geral.setSSLLib(v);
    if (TSSLXmlSignLib v; nomeListado(cert.SSLXmlSignLib, v))
        c.Geral.setSSLXmlSignLib(v);
    if (TSSLType v; nomeListado(cert.SSLType, v))
        c.WebServices.setSSLType(v);

    c.Geral.VersaoDF = ve400;
    c.Certificados.setNumeroSerie(cert.NumSerie);
    c.WebServices.setUF(uf);
    // Production needs a value that converts to exactly 1. A 2, a null or a text that is no number
    // all give homologation, so an unreadable setting cannot select production.
    bool ok = false;
    const int ambiente = cert.Ambiente.toInt(&ok);
    c.WebServices.Ambiente = ok && ambiente == 1 ? taProducao : taHomologacao;

    if (danfe) {
        TFxNFeDANFeRL &d = *danfe;
        d.Logo = cert.Logo;
        fonte(cert.Fonte, d.Fonte.Nome);
        d.Fonte.TamanhoFonteDemaisCampos = ArredondarPar(cert.FonteTamanho);
        // Halves go to the even neighbour: a stored 0.7 becomes 1, 1.5 becomes 2 and 0.5 becomes
        // 0.
        d.MargemDireita = ArredondarPar(cert.MargemDireita);
        d.MargemEsquerda = ArredondarPar(cert.MargemEsquerda);
        d.MargemSuperior = ArredondarPar(cert.MargemSuperior);
        d.MargemInferior = ArredondarPar(cert.MargemInferior);
        d.AlterarEscalaPadrao = true;
        d.NovaEscala = cert.NovaEscala;
        d.Fonte.TamanhoFonteInformacoesComplementares = 7;
        d.Impressora = impressora;
        d.MostraPreview = false;
        d.ExibeCampoFatura = false;
        d.ExibeResumoCanhoto = true;
        // Only an exact "P" gives landscape; an empty or unknown value prints portrait. The logo
        // position below follows the same pattern with "S".
        d.TipoDANFE = cert.TipoDanfe == QLatin1String("P") ? tiPaisagem : tiRetrato;
        d.LogoEmCima = cert.PosicaoLogo == QLatin1String("S");
    }
    // The reset must come before the lookup: tipoEmissao leaves the value alone for an unlisted
    // name, and the former company's contingency form would then stay in force.
    c.Geral.FormaEmissao = teNormal;
    tipoEmissao(cert.TipoEmissao, c.Geral.FormaEmissao);
}

// The user name serves as both login and sender address. A flag is on only for a capital "S";
// blank, "N" or "s" turn it off.
void AplicarEmail(FxMail &mail, const ConfEmail &conf) {
    mail.Host = conf.Smtp;
    mail.Port = conf.Porta;
    mail.Username = conf.Usuario;
    mail.Password = conf.Senha;
    mail.From = conf.Usuario;
    mail.SetSSL = conf.UsaSSL == QLatin1String("S");
    mail.SetTLS = conf.UsaAut == QLatin1String("S");
    mail.FromName = conf.Titulo;
}

QString UFEmpresa(TFDQuery &sql, int empresa) {
    sql.Close();
    sql.SQL.Clear();
    for (const char *linha : {"select", "munufsigla as ufemp", "from par",
                              "join mun on parmuncod=muncod", "where parcod=:0"})
        sql.SQL.Add(QString::fromLatin1(linha));
    // The parameter can be set only after the SQL text is complete, since the query takes its
    // parameters from that text.
    sql.Params(0).setValue(empresa);
    sql.Open();
    // The text is copied before the query closes. No row, whether the company is unknown or its
    // municipality finds no match in the join, gives an empty state.
    const QString uf = sql.IsEmpty() ? QString() : sql.Fields(0)->AsString().trimmed();
    sql.Close();
    return uf;
}
} // namespace ConfiguracaoEmpresa
