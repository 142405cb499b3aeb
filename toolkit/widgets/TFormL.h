#pragma once
// The single-choice list (unit UnL): the caller builds its columns and opens QueryLoc with "%" as
// parameter 0, then shows it modally. A choice leaves QueryLoc open on the chosen row with Escolheu
// set; leaving without one closes it. Ownership and failures as TFormListaBusca.
#include "TFormListaBusca.h"

class TFormL : public TFormListaBusca {
    Q_OBJECT
public:
    explicit TFormL(QWidget *parent = nullptr);

    // Row highlighting: rows whose field campo reads condicaoCampo are drawn in corDeDestaque.
    QString campo;
    QString condicaoCampo;
    QColor corDeDestaque;
    bool usaDestaque = false;
    // Re-target the search on the process-wide last search column when shown.
    bool buscaNovamenteOnShow = true;
    bool Escolheu = false;

    // Makes p_campo the searched and ordering column (the filter rewrite); the caller binds
    // parameter 0 and opens.
    void TrocaTextoDaSQL(const QString &p_campo);
    void DBGridBDblClick() override;
    int ColunaDeBusca() const { return ColAntDBGridBL; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    int colunaBuscaAtual() const override { return ColAntDBGridBL; }
    void setColunaBuscaAtual(int coluna) override { ColAntDBGridBL = coluna; }
    int &tipoCampo() override;
    bool numeroAceitaLetras() const override { return true; }
    QString direcaoTitulo(const QString &sql, int coluna) const override;
    QColor corDaLinha(int linha) const override;

private:
    int ColAntDBGridBL = 0;
};

namespace UnL {
// The current list, while one is open.
extern TFormL *FormL;
// The input class of the current search column: 1 text, 0 number.
extern int TipoCampo;
} // namespace UnL
