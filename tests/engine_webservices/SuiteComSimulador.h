#pragma once
// A test suite whose tests share one SEFAZ stand-in and the test certificate store (with the demo
// certificate); both live from the suite's first test to its last.
#include "SecurityTestSupport.h"
#include "WebServicesTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

class TFxNFe;
class TWebServices;

class SuiteComSimulador : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static SefazSimulador *sim;
    static TempCertificateStore *loja;
};

// A suite with the shared stand-in whose every test starts with the knobs reset, the request log
// read, and an engine of its own (MotorDeTeste) pointed at the stand-in.
class SuiteComMotor : public SuiteComSimulador {
protected:
    void SetUp() override;
    TFxNFe &fxnfe() { return motor->fxnfe(); }
    TWebServices &ws();

    std::unique_ptr<MotorDeTeste> motor;
};
