#include "SuiteComSimulador.h"

SefazSimulador *SuiteComSimulador::sim = nullptr;
TempCertificateStore *SuiteComSimulador::loja = nullptr;

void SuiteComSimulador::SetUpTestSuite() {
    loja = new TempCertificateStore;
    sim = new SefazSimulador;
}

void SuiteComSimulador::TearDownTestSuite() {
    delete sim;
    delete loja;
    sim = nullptr;
    loja = nullptr;
}
