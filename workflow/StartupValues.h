#pragma once
// The nine values the ERP hands over on the command line, kept for the whole run.
// They are read once when the main window is created; every company-scoped routine reads them from
// here. Senha is the database password: it is handed to the connection and never printed or logged.
#include <QString>
#include <QStringList>

class StartupValues {
public:
    QString Servidor;
    QString Porta;
    QString Usuario;
    QString Senha;
    QString Banco;
    int CodigoEmpresaLogada = 0;
    int CodigoFuncionarioLogado = 0;
    QString UsuarioLogado;
    QString Outros;

    // Reads the positional values (without the program name). Values 6 and 7 must be whole numbers;
    // anything else throws EConvertError naming the value, before anything is connected.
    static StartupValues fromParameters(const QStringList &parameters);

    // The process-wide values; empty (company 0) until set.
    static const StartupValues &current();
    static void setCurrent(const StartupValues &values);
};
