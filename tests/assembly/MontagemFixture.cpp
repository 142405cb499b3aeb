/*
 * Sets up a database connection, an engine and a TMontagemNFe for each test, and offers the steps
 * tests repeat: copying an invoice, building it and reading its stored XML. SetUp configures the
 * engine before handing it to the context. Messages from the build collect in mensagens.
 */
#include "MontagemFixture.h"

#include "DbConnect.h"
#include "FacadeFixtures.h"
#include "TConfiguracoesNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

MontagemFixture::MontagemFixture() = default;

void MontagemFixture::SetUp() {
    connectTo(conn, db);
    FacadeFixtures::configurarComoAplicacao(engine, pasta.path());
    FacadeFixtures::usarCertificadoPFX(engine);
    engine.Configuracoes.Arquivos.Salvar = false;
    TContextoMontagem ctx{conn, 1, engine};
    ctx.Mensagem = [this](const QString &linha) { mensagens << linha; };
    montagem = std::make_unique<TMontagemNFe>(ctx);
}

void MontagemFixture::copiarNota(int nfcod, int modelo) {
    // The jsonb merge overrides only the named columns and keeps the rest, so no column list is
    // needed. The nfe row is new rather than copied, so no stored XML comes along.
    const QString patch = QStringLiteral("'{\"nfcod\": %1, \"nfnum\": %1}'::jsonb").arg(nfcod);
    db.exec(
        QStringLiteral("insert into nf select (jsonb_populate_record(null::nf, to_jsonb(t) || "
                       "%1)).* from nf t where nfcod = %2;")
            .arg(patch)
            .arg(modelo) +
        QStringLiteral("insert into nfi select (jsonb_populate_record(null::nfi, to_jsonb(t) || "
                       "'{\"nfinfcod\": %1}'::jsonb)).* from nfi t where nfinfcod = %2;")
            .arg(nfcod)
            .arg(modelo) +
        QStringLiteral("insert into nfe (nfenfcod, nfesituacao) values (%1, 'NAO_ENVIADO');")
            .arg(nfcod));
}

TNFe &MontagemFixture::montar(int nfcod) {
    montagem->CarregarNFe(nfcod);
    EXPECT_EQ(engine.NotasFiscais.Count(), 1);
    return engine.NotasFiscais.Items(0).NFe;
}

QString MontagemFixture::xmlGuardado(int nfcod) const {
    return db.scalar(
        QStringLiteral("select nfe_texto_xml from nfe where nfenfcod = %1").arg(nfcod));
}
