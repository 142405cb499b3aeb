#pragma once
// The service-status query of the invoice list ("Status"): asks the authority whether its
// authorisation service is up and shows the answer's text. Nothing is logged or stored. Failures
// are shown, never raised.
class OperadorAcao;
class TFxNFe;

void ConsultarStatusServico(TFxNFe &engine, OperadorAcao &operador);
