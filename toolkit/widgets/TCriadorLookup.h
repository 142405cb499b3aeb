#pragma once
// The lookup controller: ties a code edit, its description edits and a search button to the
// database. Leaving the field with a typed code describes it with the owner's single-code query
// (or opens the list when the code is unknown); the button, or the space key in the field, opens
// the owner's list. The SQL comes from the owner through a TELookUpSQL callback; a control the
// owner does not know gets no SQL and the controller does nothing. The controller is a child of
// the code edit and lives as long as it; it borrows the other controls. A failure while leaving
// the field empties the code and is shown in the message dialog.
#include "EventosLooKup.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>

class TCriadorLookup : public QObject {
    Q_OBJECT
public:
    TCriadorLookup(QLineEdit *p_EditCodigo, const QList<QLineEdit *> &p_EditDes,
                   QPushButton *p_botaoBusca, TDataSet *p_dataSet, TELookUpSQL p_SQL);
    TCriadorLookup(QLineEdit *p_EditCodigo, const QList<QLineEdit *> &p_EditDes,
                   QPushButton *p_botaoBusca, TELookUpSQL p_SQL);

    TCriadorLookup *criarLookUp() { return this; }
    TCriadorLookup *setEditDesAux(const QList<QLineEdit *> &p_editdesaux);
    TCriadorLookup *setDestaque(const QString &p_Campo, const QString &p_CondicaoCampo,
                                const QColor &p_corDeDestaque);

    // Runs a lookup: the list for the button, the code check for the code edit.
    bool selecionar(QObject *Sender);
    // The chosen codes as SQL text literals: 1,2,3 gives '1','2','3'.
    QString obtemValorVarios() const;
    bool houveAlteracao() const;

    QPushButton *BotaoBusca() const { return fbotaoBusca; }
    QLineEdit *EditCodigo() const { return fEditCodigo; }
    QString EditCodigoTexto() const;
    bool PermiteSomenteNumeros() const { return fSomenteNumeros; }
    void setPermiteSomenteNumeros(bool valor) { fSomenteNumeros = valor; }
    bool BuscaUnica() const { return fBuscaUnica; }
    void setBuscaUnica(bool valor) { fBuscaUnica = valor; }
    bool PermiteMultiSelecao() const { return fPermiteMultiSelecao; }
    void setPermiteMultiSelecao(bool valor) { fPermiteMultiSelecao = valor; }
    // Codes that are text (a state's abbreviation): the single-code query gets the typed code in
    // upper case as text instead of a number. Off by default.
    bool CodigoTexto() const { return fCodigoTexto; }
    void setCodigoTexto(bool valor) { fCodigoTexto = valor; }

    // Handlers the controls had before the controller; each of its hooks calls its own first (the
    // click one instead of the lookup).
    std::function<void(QObject *)> fOnEnterAtual, fOnChangeAtual, fOnClickAtual;
    std::function<void(QObject *, QChar &)> fOnKeyPressAtual;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void EditCodigoEnter();
    void EditCodigoChange();
    void EditCodigoExit();
    void BotaoBuscaClick();
    // Steps 1 and 2 of the exit checks: a list is open, or the code is empty (descriptions
    // emptied).
    bool nadaAVerificar();
    bool OnExitAntLook2(const QString &sqlUnico, const QString &sqlLista);
    bool OnExitAntLookAvancado(const QString &sqlUnico, const QString &sqlLista);
    bool OnClickDoBotaoLookFiltrado(const QString &sqlLista);
    bool descreverOuListar(const QVariant &valores, const QString &sqlLista, bool limitar,
                           bool avancado);
    QString sqlDe(quint8 evento) const;

    QPointer<QLineEdit> fEditCodigo;
    QList<QLineEdit *> EditDes;
    QList<QLineEdit *> EditDesAux;
    QPointer<QPushButton> fbotaoBusca;
    TDataSet *fDataSet = nullptr;
    TELookUpSQL fSQL;
    bool fSomenteNumeros = true;
    bool fPermiteMultiSelecao = false;
    bool fBuscaUnica = true;
    bool fCodigoTexto = false;
    std::optional<TLookupDestaque> fDestaque;
    QString ConteudoDBEditAntLook;
};
