#pragma once
// The multi-select list (unit UnLAvanc): its list query starts with the one-character mark column
// check, which space (on that column) and the double click toggle and the mark column's title sets
// for every row. Marks stay in the form's cached rows and never reach the database. Enter chooses
// the marked rows, or the current one when none is marked: QueryLoc stays open and
// UnLAvanc::Escolheu is set; leaving without a choice closes it. Ownership and failures as
// TFormListaBusca.
#include "TFormListaBusca.h"

class TFormLAvanc : public TFormListaBusca {
    Q_OBJECT
public:
    explicit TFormLAvanc(QWidget *parent = nullptr);

    QString campo;
    QString condicaoCampo;
    QColor corDeDestaque;
    bool usaDestaque = false;

    // The double click marks or unmarks the current row.
    void DBGridBDblClick() override;
    // Enter: choose the marked rows.
    void Escolher();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    int &tipoCampo() override;
    QString direcaoTitulo(const QString &sql, int coluna) const override;
    bool tituloTratado(int coluna) override;
    bool teclaTratada(QChar tecla) override;
    QColor corDaLinha(int linha) const override;

private:
    void marcar(const QString &valor);
};

namespace UnLAvanc {
extern TFormLAvanc *FormLAvanc;
extern int TipoCampo;
// Rows were chosen in the last TFormLAvanc; cleared when one is created.
extern bool Escolheu;
} // namespace UnLAvanc
