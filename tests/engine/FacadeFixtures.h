#pragma once
// What the facade tests share: an engine set up as the application sets it up (save folder and
// schema folder in a temporary place, the four folder levels), a complete NF-e of the demo company
// built in the model, the test certificate, and the independent oracles (xmlsec1, xmllint).
#include "NFeFixtures.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TEventoNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QString>
#include <QTemporaryDir>

namespace FacadeFixtures {
// The engine's fixed settings of the data module plus a save folder under pasta and the official
// schema folder of the build.
void configurarComoAplicacao(TFxNFe &engine, const QString &pasta);
// The demo company's certificate from the PFX file of the test PKI (cryOpenSSL).
void usarCertificadoPFX(TFxNFe &engine, const QString &nome = QStringLiteral("demo"));
// The writer tests' complete sale of one item from the demo company (CNPJ 11222333000181, SP),
// issued on 2025-03-10, numbered nNF and in homologation.
void documentoDemo(TNFe &nfe, int nNF = 1001);
using NFeFixtures::dataHora;

struct Resultado {
    int codigo = -1;
    QString saida;
};
// xmlsec1 --verify of a signed file against the test CA, Id attributes of infNFe registered.
Resultado xmlsecVerify(const QString &arquivo);
// xmllint --schema nfe_v4.00.xsd of the official set.
Resultado xmllintSchema(const QString &arquivo, const QString &schema);
QString pkiDir();
} // namespace FacadeFixtures
