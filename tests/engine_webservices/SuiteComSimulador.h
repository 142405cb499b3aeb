#pragma once
// A test suite whose tests share one SEFAZ stand-in and the test certificate store (with the demo
// certificate); both live from the suite's first test to its last.
#include "SecurityTestSupport.h"
#include "WebServicesTestSupport.h"

#include <gtest/gtest.h>

class SuiteComSimulador : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static SefazSimulador *sim;
    static TempCertificateStore *loja;
};
