#pragma once
// The service status query (WebServices.StatusServico): consStatServ to the configured state (or
// the contingency authority); success when the authority answers 107. Msg = xMotivo + CRLF + xObs.
// Raises as TNFeWebService says.
#include "TNFeWebService.h"

class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TWebServices &owner);

    void Clear() override;

    // Average answer time in seconds.
    int TMed = 0;
    TDateTime dhRecbto = 0;
    TDateTime dhRetorno = 0;
    QString xObs;

protected:
    QByteArray GerarDadosMsg() override;
    bool TratarResposta() override;
    QString PrefixoArquivo(bool resposta) override;
    QString GerarMsgLog() const override;

private:
    QString m_prefixo;
};
