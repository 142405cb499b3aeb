#include "TDadosCertificado.h"

#include "PkiFiles.h"
#include "X509Certificate.h"

#include <gtest/gtest.h>

// Name and CNPJ come from "CN=NAME:CNPJ", else from the ICP-Brasil alternative-name entries
// (company CNPJ, or the CPF inside an e-CPF's holder data).
TEST(TDadosCertificadoTest, RecordOfEachTestCertificate) {
    const struct {
        const char *nome;
        const char *razaoSocial;
        const char *cnpj;
    } casos[] = {
        {"demo", "EMPRESA DEMO LTDA", "11222333000181"},
        {"demo-nocolon", "EMPRESA DEMO LTDA", "11222333000181"},
        {"other", "OUTRA EMPRESA SA", "99888777000100"},
        {"cpf", "JOAO DA SILVA", "11144477735"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const X509Certificate certificado = X509Certificate::fromPem(
            PkiFiles::bytes(QLatin1String(c.nome) + QStringLiteral(".crt")));
        const TDadosCertificado d = TDadosCertificado::FromCertificate(certificado, tpcA1);
        EXPECT_EQ(d.RazaoSocial, QLatin1String(c.razaoSocial));
        EXPECT_EQ(d.CNPJ, QLatin1String(c.cnpj));
        EXPECT_EQ(d.NumeroSerie, PkiFiles::serial(QLatin1String(c.nome)));
        EXPECT_EQ(d.Certificadora, QStringLiteral("Trevix Test CA"));
        EXPECT_EQ(d.Tipo, tpcA1);
        EXPECT_EQ(QByteArray::fromBase64(d.DER64base.toLatin1()), certificado.der());
        EXPECT_LT(d.DataInicioValidade, d.DataVenc);
    }
}

// The subject rules on their own, including texts a real store holds (name with comma, no colon,
// CPF followed by more fields).
TEST(TDadosCertificadoTest, SubjectRules) {
    const struct {
        const char *subject;
        const char *razaoSocial;
        const char *cnpj;
    } casos[] = {
        {"C=BR, O=ICP-Brasil, CN=EMPRESA DEMO LTDA:11222333000181", "EMPRESA DEMO LTDA",
         "11222333000181"},
        {"CN=EMPRESA DEMO LTDA:11222333000181, OU=AC, C=BR", "EMPRESA DEMO LTDA", "11222333000181"},
        {"C=BR, CN=EMPRESA SEM CNPJ", "EMPRESA SEM CNPJ", ""},
        {"CN=EMPRESA SEM CNPJ, O=ICP-Brasil", "EMPRESA SEM CNPJ", ""},
        {"C=BR, CN=JOAO DA SILVA:11144477735", "JOAO DA SILVA", "11144477735"},
        {"C=BR, CN=EMPRESA:11222333000199", "EMPRESA", ""},
        {"C=BR, O=Sem nome comum", "", ""},
        // A name with a comma is quoted in the subject text: the quotes are not part of it.
        {"C=BR, CN=\"ACME, INDUSTRIA LTDA:11222333000181\", OU=AC", "ACME, INDUSTRIA LTDA",
         "11222333000181"},
        {"C=BR, CN=\"ACME \"\"NORTE\"\", LTDA\"", "ACME \"NORTE\", LTDA", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.subject);
        EXPECT_EQ(TDadosCertificado::RazaoSocialDoSubject(QLatin1String(c.subject)),
                  QLatin1String(c.razaoSocial));
        EXPECT_EQ(TDadosCertificado::CNPJDoSubject(QLatin1String(c.subject)),
                  QLatin1String(c.cnpj));
    }
}
