#pragma once
// The command line of trevix-autosend: the database as libpq "key=value" pairs (host, port, user,
// dbname), the company and the employee, the period, one cycle or many, today's
// invoices or every date's. The database password never comes on the command line: libpq's
// password file (PGPASSFILE) or --password-file (a file only its owner may read). Ler throws
// EUsoAutosend with a Portuguese message for anything it cannot use.
#include "Exception.h"

#include <QString>
#include <QStringList>

class EUsoAutosend : public Exception {
public:
    using Exception::Exception;
};

struct ArgumentosAutosend {
    QString Servidor, Porta, Usuario, Banco, Senha;
    // The file holding an A3 token's PIN (read when the token asks, never kept).
    QString ArquivoPIN;
    int Empresa = 0;
    int Funcionario = 0;
    int Minutos = 1;
    bool UmaVez = false;
    bool TodasAsDatas = false;
    bool Ajuda = false;

    // args: without the program name.
    static ArgumentosAutosend Ler(const QStringList &args);
    static QString Uso();
    // The first line of a secret's file, refused when the file is missing or others may read it.
    static QString LerSegredo(const QString &caminho);
};

// The pairs of a libpq connection string ("host=x port='5 4'"); values may be single-quoted with
// backslash escapes. Throws EUsoAutosend on a malformed text.
QList<QPair<QString, QString>> ParesConexao(const QString &texto);
