#pragma once
// The list that hands its chosen row to another dataset (unit UnL2): choosing closes the dataset
// of UnL2::DsL, sets its parameters from the row's fields by position, re-opens it and ends the
// form with OK. Rows may be coloured by a table of up to seven (value of field campo, font colour)
// pairs; ConfigPV gives the first ten columns a fixed layout. Ownership and failures as
// TFormListaBusca.
#include "TFormListaBusca.h"

#include <array>

class TFormL2 : public TFormListaBusca {
    Q_OBJECT
public:
    explicit TFormL2(QWidget *parent = nullptr);

    QString campo;
    bool usaDestaque = false;
    bool ConfigPV = false;
    // The colour table: an empty condition ends it.
    std::array<QString, 7> arrayCondicoes;
    std::array<QColor, 7> arrayCores;

    void DBGridBDblClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    int &tipoCampo() override;
    QString direcaoTitulo(const QString &sql, int coluna) const override;
    VarianteReescrita varianteTitulo() const override { return VarianteReescrita::TituloL2; }
    QColor corDaLinha(int linha) const override;
};

namespace UnL2 {
extern TFormL2 *FormL2;
extern int TipoCampo;
// The data source whose dataset receives the chosen row; set by the caller.
extern TDataSource *DsL;
} // namespace UnL2
