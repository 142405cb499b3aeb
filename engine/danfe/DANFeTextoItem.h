#pragma once
// The texts of one item row of the DANFE: code, description with its appended details, the
// CST/CSOSN, and unit, quantity and unit value by ImprimeValor and CasasDecimais. Reads the
// component's settings; lives for one print. Throws nothing.
#include <QString>

class TDetCollectionItem;
class TFxNFeDANFeRL;
class TNFe;
class TProd;

class DANFeTextoItem {
public:
    DANFeTextoItem(const TFxNFeDANFeRL &config, const QString &quebraLinha);

    // The separator of the appended details: a line break, or " - ".
    QString Separador() const;

    QString Codigo(const TProd &prod) const;
    QString Descricao(const TDetCollectionItem &det) const;
    // The item's own additional text for the row under it (breaks as line breaks).
    QString InfAdicional(const TDetCollectionItem &det) const;
    QString CST(const TNFe &nfe, const TDetCollectionItem &det) const;

    struct UnidadeQuantidadeValor {
        QString unidade;
        QString quantidade;
        QString valorUnitario;
    };
    UnidadeQuantidadeValor Valores(const TProd &prod) const;

    QString Quantidade(double quantidade) const;
    QString ValorUnitario(double valor) const;
    QString Aliquota(double aliquota) const;

private:
    QString detalhamentoEspecifico(const TProd &prod) const;
    QString tributos(const TDetCollectionItem &det) const;

    const TFxNFeDANFeRL &m_config;
    QString m_quebraLinha;
};
