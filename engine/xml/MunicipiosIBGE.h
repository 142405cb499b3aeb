#pragma once
// The IBGE municipality list ("FxIBGE.txt") used to complete a missing municipality code or name.
// One municipality per line: the 7-digit code, the name and the state's two letters, separated by
// ';',
// '|' or a tab, in any order. A missing or unreadable file is an empty list. Never throws.
#include <QHash>
#include <QString>

class MunicipiosIBGE {
public:
    // Loads (once per folder) the file "FxIBGE.txt" from folder.
    static const MunicipiosIBGE &Carregar(const QString &folder);

    int Codigo(const QString &nome, const QString &uf) const;
    QString Nome(int codigo) const;

private:
    static QString chave(const QString &nome, const QString &uf);

    QHash<QString, int> m_codigos;
    QHash<int, QString> m_nomes;
};
