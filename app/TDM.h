#pragma once
// The data module: the single database connection, the shared queries with their data sources,
// the folder picker, and the three components that do the NF-e work (engine, mail, DANFE) with the
// fixed settings they start with (the pieces without widgets come from ModuloNFe). One instance
// (DM) lives for the whole run and owns everything here; windows only borrow.
#include "ModuloNFe.h"
#include "TDataSource.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QObject;
class StartupValues;
class CertificateSelector;
class PinPrompt;

class TDM : public ModuloNFe {
public:
    TDM();
    ~TDM() override;
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    TFDQuery FDQueryCCe;
    TFDQuery FDQueryCont;
    TFDQuery FDQueryBusca;
    TDataSource DsNF;
    TDataSource DsConf;
    TDataSource DsCert;
    TDataSource DsCCe;
    TDataSource DsCont;
    TDataSource DsBusca;
    // Points the connection at the values' server and connects. Raises EDatabaseError when refused;
    // the message never carries the password.
    void Conectar(const StartupValues &valores);

    // After-post handlers of the settings queries: store the posted row at once, in a transaction
    // of its own. A failed store puts the row back as stored and is not reported.
    void FDQueryCertAfterPost(TDataSet &DataSet);
    void FDQueryConfAfterPost(TDataSet &DataSet);

    // Lets the operator pick a folder and writes it into the edit given as Sender (a data-aware
    // edit writes through its field). A cancelled dialog changes nothing.
    void RetornaDiretorio(QObject *Sender);

    // The engine's status changes: shows the step in the status popup (re-created if it was
    // destroyed) or hides it when the engine is idle, then lets the window repaint while the engine
    // blocks.
    void FxNFe1StatusChange(TFxNFe &Sender);
    // How the folder is asked for; tests replace it. Returns "" when the operator cancels.
    std::function<QString(QWidget *parent)> EscolherDiretorio;

    // Where printing, the certificate picker and the token's PIN show their windows; set by the
    // main window.
    void setJanela(QWidget *janela);

private:
    void SalvarAoPostar(TFDQuery &query);
    void GravarConf(TRecordChange &change);
    std::unique_ptr<CertificateSelector> m_seletor;
    std::unique_ptr<PinPrompt> m_pin;
};

// The process-wide data module; set by the main block for the whole run.
extern TDM *DM;
