#pragma once
// Turns a company's settings rows into the settings of the NF-e engine, the DANFE component and
// the mail component, in the one order the window, the command line and the automatic sending
// all follow: first the fixed settings the data module gives the components, then the company's
// `cert` row, then its `conf` row. Holds no state; raises what the engine raises.
#include <QString>
#include <QVariant>
#include <functional>

class FxMail;
class TDataSet;
class TFDQuery;
class TFxNFe;
class TFxNFeDANFeRL;
struct ConfiguracaoInstalacao;

// The company's `cert` row as the settings read it.
struct CertEmpresa {
    QString NumSerie, PastaXML, PastaPDF, Logo;
    QString SSLType, SSLCryptLib, SSLHttpLib, SSLLib, SSLXmlSignLib;
    QString TipoDanfe, PosicaoLogo, Fonte, TipoEmissao, CodRef, OrdItem;
    QVariant Ambiente;
    double MargemDireita = 0, MargemEsquerda = 0, MargemSuperior = 0, MargemInferior = 0;
    double FonteTamanho = 0;
    int NovaEscala = 0;

    // The current row of a dataset that selects the `cert` columns (names ignore case).
    static CertEmpresa DaLinha(const TDataSet &cert);
};

// The company's `conf` row as the mail component reads it.
struct ConfEmail {
    QString Smtp, Porta, Usuario, Senha, Titulo, UsaSSL, UsaAut;

    static ConfEmail DaLinha(const TDataSet &conf);
};

namespace ConfiguracaoEmpresa {
// The components as the data module creates them, with what the installation settings decide
// (service table, CA bundle, proxy, time-out, the DANFE's footer texts). danfe and mail may be
// null (the command line has neither).
void AplicarFixos(TFxNFe &engine, TFxNFeDANFeRL *danfe, FxMail *mail,
                  const ConfiguracaoInstalacao &instalacao);

// The company's `cert` row: folders, back ends, certificate, state, environment, DANFE layout and
// emission form. A missing XML or PDF folder is reported through aviso and still set. impressora
// is the DANFE's printer name. danfe may be null.
void AplicarCert(TFxNFe &engine, TFxNFeDANFeRL *danfe, const CertEmpresa &cert, const QString &uf,
                 const QString &pastaSchemas, const QString &impressora,
                 const std::function<void(const QString &)> &aviso);

// The company's `conf` row into the mail component.
void AplicarEmail(FxMail &mail, const ConfEmail &conf);

// The issuing company's state, read with sql (the scratch query), which is left closed.
QString UFEmpresa(TFDQuery &sql, int empresa);

// Whole number nearest to valor, halves to the even neighbour (0.5 -> 0, 1.5 -> 2).
int ArredondarPar(double valor);
} // namespace ConfiguracaoEmpresa
