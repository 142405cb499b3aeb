/*
 * Creates the certificate store before the simulator and deletes them in reverse order, then gives
 * each test reset knobs, a drained request log and an engine built on the simulator's address
 * table.
 */
#include "SuiteComSimulador.h"

#include "TFxNFe.h"
#include "TWebServices.h"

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

void SuiteComMotor::SetUp() {
    sim->admin(R"({"reset": true})");
    sim->requisicoes();
    motor = std::make_unique<MotorDeTeste>(sim->ini());
}

TWebServices &SuiteComMotor::ws() {
    return *fxnfe().WebServices;
}
