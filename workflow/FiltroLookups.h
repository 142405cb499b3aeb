#pragma once
// The lookups beside the invoice list's filter edits: five "..." buttons pick a code from the
// search dialog over the data module's FDQueryBusca, and the state edit has a lookup controller
// that also shows the state's name. The window hands its controls over once; the object is their
// window's child. Database failures are shown in the message dialog and change no edit.
#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QWidget;
class TCriadorLookup;
class TDataSource;
class TFDQuery;
class TFormBusca;

struct ControlesFiltroLookups {
    QPushButton *bbCar = nullptr;
    QPushButton *bbNFe = nullptr;
    QPushButton *bbPar = nullptr;
    QPushButton *bbRCA = nullptr;
    QPushButton *bbTC = nullptr;
    QPushButton *bbUF = nullptr;
    QLineEdit *EditCarCod = nullptr;
    QLineEdit *EditNFiscal = nullptr;
    QLineEdit *EditParCod = nullptr;
    QLineEdit *EditRcaCod = nullptr;
    QLineEdit *EditTcCod = nullptr;
    QLineEdit *EditUF = nullptr;
    QLineEdit *EditUFDes = nullptr;
};

class FiltroLookups : public QObject {
    Q_OBJECT
public:
    enum class Busca { Car, NFe, Par, RCA, TC };

    // Connects the five buttons and creates the state's controller on EditUF, EditUFDes and bbUF.
    // Reuses the run's search dialog, or creates one owned by janela.
    FiltroLookups(TFDQuery &FDQueryBusca, TDataSource &DsBusca, const ControlesFiltroLookups &c,
                  QWidget *janela);

    // The SQL lines of a search list (columns cod and des).
    static QStringList SqlDaBusca(Busca busca);
    // Loads the list, shows the search dialog and writes a picked code into alvo.
    void Buscar(Busca busca, QLineEdit *alvo);

    // The state controller's SQL: 1 describes a typed state, 2 lists them; nothing for any other
    // control or event.
    QString ELookUP(QObject *Objeto, quint8 Evento) const;
    TCriadorLookup *LookupUF() const { return m_lookupUF; }

private:
    TFDQuery &m_query;
    ControlesFiltroLookups m_c;
    TCriadorLookup *m_lookupUF = nullptr;
};
