/*
 * Sets up the connection, the queries and the NF-e components, and later loads one company's
 * settings into them. The constructor links the queries and writes the settings statements without
 * needing a server. After that the order matters: Conectar opens the connection,
 * AbrirConfiguracoes reads the company's rows through it, and AplicarEmpresa copies those open
 * rows into the engine, the DANFE and the mail component.
 */
#include "ModuloNFe.h"

#include "ConfiguracaoEmpresa.h"
#include "EDatabaseError.h"
#include "ReportPrintHandler.h"

namespace {
// Each fragment becomes a line of its own, so the line break separates the words and no trailing
// spaces are needed.
void linhas(TFDQuery &query, std::initializer_list<const char *> sql) {
    query.SQL.Clear();
    for (const char *linha : sql)
        query.SQL.Add(QString::fromLatin1(linha));
}
} // namespace

ModuloNFe::ModuloNFe() : Instalacao(ConfiguracaoInstalacao::Ler()) {
    for (TFDQuery *query : {&ExecutarSQL, &FDQueryNF, &FDQueryConf, &FDQueryCert})
        query->setConnection(&FDConnection1);
    ExecutarSQL.setCachedUpdates(true);
    // The list's marks live only in memory: cached updates keep them from ever reaching the server.
    FDQueryNF.setCachedUpdates(true);
    // Tens of thousands of invoices may be listed: the grid shows the first ones at once and the
    // rest come as it scrolls or an action walks them.
    FDQueryNF.FetchOptions.Mode = fmOnDemand;

    // The single parameter :0 is the company code, which AbrirConfiguracoes fills in before
    // opening; the same holds for FDQueryCert.
    linhas(FDQueryConf,
           {"select", "conf_email_text,", "conf_email_smtp,", "conf_email_porta_smtp,",
            "conf_email_usuario,", "conf_email_nome,", "conf_email_email,", "conf_email_senha,",
            "conf_email_usa_aut,", "conf_email_usa_ssl,", "conf_email_titulo,",
            "conf_envia_email_copy_empresa", "from conf", "where confempparcod=:0"});
    FDQueryConf.setCachedUpdates(true);

    linhas(FDQueryCert, {"select",
                         "certempparcod,",
                         "certnumserie,",
                         "certnfepastaxml,",
                         "certnfepastapdf,",
                         "certnfeambiente,",
                         "certlogo,",
                         "certnfeSSLType,",
                         "certnfeSSLCryptLib,",
                         "certnfeSSLHttpLib,",
                         "certnfeSSLLib,",
                         "certnfeSSLXmlSignLib,",
                         "certnfecodref,",
                         "certnfetipodanfe,",
                         "certnfeorditem,",
                         "certnfemargemdireita,",
                         "certnfemargemesquerda,",
                         "certnfemargeminferior,",
                         "certnfemargemsuperior,",
                         "certnfefonte,",
                         "certnfefontetamanho,",
                         "certposicaologo,",
                         "certnfetipoemissao,",
                         "certnfenovaescala",
                         "from cert",
                         "where certempparcod=:0"});
    FDQueryCert.setCachedUpdates(true);
    ConfiguracaoEmpresa::AplicarFixos(FxNFe1, &FxNFeDANFeRL1, &FxMail1, Instalacao);
}

ModuloNFe::~ModuloNFe() {
    // m_impressao is declared last and so destroyed first; unlinking it here keeps the DANFE
    // component from holding a pointer to a deleted handler.
    FxNFeDANFeRL1.setPrintHandler(nullptr);
}

void ModuloNFe::setImpressao(std::unique_ptr<ReportPrintHandler> impressao) {
    // The component gets the new handler before the move below deletes the old one, so it never
    // points at a deleted object.
    FxNFeDANFeRL1.setPrintHandler(impressao.get());
    m_impressao = std::move(impressao);
}

void ModuloNFe::Conectar(const QString &servidor, const QString &porta, const QString &usuario,
                         const QString &senha, const QString &banco) {
    // The original loads its client library from its own folder; here the system libpq is the
    // client library, so there is no vendor-library path to set.
    FDConnection1.Close();
    TFDConnectionDefParams &params = FDConnection1.Params();
    params.setValue(QStringLiteral("server"), servidor);
    params.setValue(QStringLiteral("port"), porta);
    params.setValue(QStringLiteral("user_name"), usuario);
    params.setValue(QStringLiteral("password"), senha);
    params.setValue(QStringLiteral("database"), banco);
    params.setValue(QStringLiteral("application_name"), QStringLiteral("Trevix 4.0"));
    // A server that never answers must not freeze the start-up for ever.
    params.setValue(QStringLiteral("connect_timeout"), QStringLiteral("30"));
    try {
        FDConnection1.Open();
    } catch (const EDatabaseError &e) {
        // The same exception type is thrown again, so callers catch one kind, now with the target
        // in the text, such as "erp" em srv:5432. The four values go into a single arg call, which
        // fills all the places in one pass: a %1 inside a name is not replaced again.
        throw EDatabaseError(
            QStringLiteral("Não foi possível conectar ao banco de dados \"%1\" em %2:%3.\n%4")
                .arg(banco, servidor, porta, e.Message()));
    }
}

void ModuloNFe::AbrirConfiguracoes(int empresa) {
    for (TFDQuery *query : {&FDQueryConf, &FDQueryCert}) {
        // Closing first lets the same query be run again for another company, with fresh rows.
        query->Close();
        query->Params(0).setValue(empresa);
        query->Open();
    }
}

void ModuloNFe::AplicarEmpresa(int empresa, const QString &impressora,
                               const std::function<void(const QString &)> &aviso) {
    // The state is not read from the cert row; it is looked up with the scratch query, which is
    // closed again at the end.
    const QString uf = ConfiguracaoEmpresa::UFEmpresa(ExecutarSQL, empresa);
    ConfiguracaoEmpresa::AplicarCert(FxNFe1, &FxNFeDANFeRL1, CertEmpresa::DaLinha(FDQueryCert), uf,
                                     Instalacao.Schemas(), impressora, aviso);
    // The conf row is optional: without one, the mail component keeps the settings it already has.
    if (!FDQueryConf.IsEmpty())
        ConfiguracaoEmpresa::AplicarEmail(FxMail1, ConfEmail::DaLinha(FDQueryConf));
    ExecutarSQL.Close();
}
