/*
 * Parses the service's command line into an ArgumentosAutosend value and raises EUsoAutosend for
 * input it refuses. Ler runs the option parser, answers a help request before checking the rest,
 * splits the --db text with ParesConexao, then checks the numbers and reads the secret files. A
 * caller gets either a fully checked value or an exception; the help case is different, since only
 * Ajuda is set there and the other fields keep their defaults. No state is kept between calls.
 */
#include "ArgumentosAutosend.h"

#include "EnvioAutomatico.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileDevice>

namespace {
// Spaces around the number are accepted, so " 12 " gives 12. toInt fails on an empty text, on
// trailing letters and on a number beyond the int range, and those end in the same exception as 0
// or -3.
int inteiroPositivo(const QString &valor, const QString &opcao) {
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        throw EUsoAutosend(
            QStringLiteral("%1 precisa de um número inteiro maior que zero (recebido \"%2\").")
                .arg(opcao, valor));
    return n;
}

// An empty file is not an error here: it gives an empty string.
QString lerSegredo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EUsoAutosend(
            QStringLiteral("Não foi possível ler o arquivo de senha \"%1\".").arg(caminho));
    // As libpq does with its own password file: a secret others may read is refused.
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough to refuse: 0600 and 0400 pass, 0640 does not, and neither
    // does 0610, where the group may only execute.
    if (f.permissions() & outros)
        throw EUsoAutosend(QStringLiteral("O arquivo de senha \"%1\" pode ser lido por outros "
                                          "usuários; use chmod 600.")
                               .arg(caminho));
    // readLine keeps the line ending, so for "abc\r\n" the loop below removes the LF and then the
    // CR. Spaces at the end stay part of the secret.
    QString senha = QString::fromUtf8(f.readLine());
    while (senha.endsWith(QLatin1Char('\n')) || senha.endsWith(QLatin1Char('\r')))
        senha.chop(1);
    return senha;
}
} // namespace

// A single index moves forward through the text, shared by reference with the two lambdas. Pairs
// come back in the order written and duplicates are kept; Ler assigns them in turn, so "host=a
// host=b" ends with b. A blank text gives an empty list.
QList<QPair<QString, QString>> ParesConexao(const QString &texto) {
    QList<QPair<QString, QString>> pares;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    const auto pularEspacos = [&] {
        while (i < n && texto.at(i).isSpace())
            ++i;
    };
    // Builds the exception without throwing it. The index counts from 0 and the message from 1:
    // for the text "host" the scan stops at 4 and position 5 is reported.
    const auto malformado = [&] {
        return EUsoAutosend(
            QStringLiteral("--db: texto de conexão inválido perto da posição %1; use pares "
                           "chave=valor, por exemplo \"host=servidor port=5432 dbname=erp "
                           "user=trevix\".")
                .arg(i + 1));
    };
    pularEspacos();
    while (i < n) {
        QString chave;
        while (i < n && !texto.at(i).isSpace() && texto.at(i) != QLatin1Char('='))
            chave += texto.at(i++);
        // Spaces may stand on both sides of the equals sign, so "port = 5432" reads like
        // "port=5432".
        pularEspacos();
        if (chave.isEmpty() || i >= n || texto.at(i) != QLatin1Char('='))
            throw malformado();
        ++i;
        // Because spaces are skipped here, a value left out takes the next word: "host= port=5432"
        // yields host with the value "port=5432". An empty value has to be written as ''.
        pularEspacos();
        QString valor;
        if (i < n && texto.at(i) == QLatin1Char('\'')) {
            ++i;
            bool fechado = false;
            while (i < n) {
                const QChar c = texto.at(i++);
                // The backslash is dropped and the next character taken as it stands, so 'a\'b'
                // gives a'b. A backslash that ends the text finds no character to escape, and the
                // missing closing quote then refuses the text.
                if (c == QLatin1Char('\\') && i < n) {
                    valor += texto.at(i++);
                } else if (c == QLatin1Char('\'')) {
                    fechado = true;
                    break;
                } else {
                    valor += c;
                }
            }
            if (!fechado)
                throw malformado();
        } else {
            // Only a quote at the start of the value opens quoting; a later one is an ordinary
            // character. A backslash can carry a space into the value, and one that ends the text
            // is kept.
            while (i < n && !texto.at(i).isSpace()) {
                const QChar c = texto.at(i++);
                if (c == QLatin1Char('\\') && i < n)
                    valor += texto.at(i++);
                else
                    valor += c;
            }
        }
        pares.append({chave, valor});
        pularEspacos();
    }
    return pares;
}

// This text is written by hand, not derived from the parser: a new option or a changed default
// must be edited here as well as in Ler.
QString ArgumentosAutosend::Uso() {
    return QStringLiteral(
        "Uso: trevix-autosend --db \"<chave=valor ...>\" --company N --employee N [--minutes M]\n"
        "                     [--once] [--all-dates] [--password-file ARQUIVO] [--pin-file "
        "ARQUIVO]\n"
        "\n"
        "Envia à SEFAZ as notas ainda não enviadas do dia (ou de todas as datas com --all-dates),\n"
        "como o envio automático da janela do Trevix, e envia o e-mail de cada nota autorizada.\n"
        "\n"
        "  --db TEXTO             conexão libpq: host, port, user, dbname\n"
        "                         (a senha nunca vai aqui: use PGPASSFILE ou --password-file)\n"
        "  --company N            código (parcod) da empresa emitente\n"
        "  --employee N           código (parcod) do funcionário registrado nas operações\n"
        "  --minutes M            intervalo entre os ciclos, em minutos (padrão 1)\n"
        "  --once                 um ciclo e termina (cron, testes)\n"
        "  --all-dates            notas não enviadas de qualquer data, não só as de hoje\n"
        "  --password-file ARQ    arquivo com a senha do banco (legível só pelo dono)\n"
        "  --pin-file ARQ         arquivo com o PIN do token do certificado A3 (legível só pelo "
        "dono)\n"
        "  --help                 esta ajuda\n"
        "\n"
        "Configuração da instalação: $TREVIX_CONF (como a janela). SIGTERM termina a nota em\n"
        "andamento e sai com 0. Código de saída: 0 ok, 1 falha, 2 uso incorreto.\n");
}

// Gives PinDoArquivo the same file rules that Ler applies.
QString ArgumentosAutosend::LerSegredo(const QString &caminho) {
    return lerSegredo(caminho);
}

ArgumentosAutosend ArgumentosAutosend::Ler(const QStringList &args) {
    QCommandLineParser p;
    // With this mode "-once" means --once instead of the separate letters o, n, c and e.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption db(QStringLiteral("db"), QString(), QStringLiteral("conexão"));
    const QCommandLineOption company(QStringLiteral("company"), QString(), QStringLiteral("N"));
    const QCommandLineOption employee(QStringLiteral("employee"), QString(), QStringLiteral("N"));
    const QCommandLineOption minutes(QStringLiteral("minutes"), QString(), QStringLiteral("M"));
    const QCommandLineOption once(QStringLiteral("once"));
    const QCommandLineOption allDates(QStringLiteral("all-dates"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), QString(),
                                          QStringLiteral("arquivo"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption pinFile(QStringLiteral("pin-file"), QString(),
                                     QStringLiteral("arquivo"));
    p.addOptions({db, company, employee, minutes, once, allDates, passwordFile, pinFile, help});
    // The parser skips the first entry as the program name, which args does not hold. Unlike
    // process, parse does not end the program on an error, so the text can travel in the
    // exception.
    if (!p.parse(QStringList{QStringLiteral("trevix-autosend")} + args))
        throw EUsoAutosend(p.errorText());
    ArgumentosAutosend a;
    // Help is answered before the required options are checked, so --help works alone; an unknown
    // option beside it has already been refused above.
    if (p.isSet(help)) {
        a.Ajuda = true;
        return a;
    }
    if (!p.positionalArguments().isEmpty())
        throw EUsoAutosend(
            QStringLiteral("Argumento inesperado: \"%1\".").arg(p.positionalArguments().first()));
    // Only presence is tested, in this order, so the first missing option is the one named.
    for (const auto &opcao : {db, company, employee})
        if (!p.isSet(opcao))
            throw EUsoAutosend(
                QStringLiteral("Falta --%1 (veja --help).").arg(opcao.names().first()));
    for (const auto &[chave, valor] : ParesConexao(p.value(db))) {
        if (chave == QLatin1String("host"))
            a.Servidor = valor;
        else if (chave == QLatin1String("port"))
            a.Porta = valor;
        else if (chave == QLatin1String("user"))
            a.Usuario = valor;
        else if (chave == QLatin1String("dbname"))
            a.Banco = valor;
        else if (chave == QLatin1String("password"))
            // Command lines are visible to every user of the machine (ps, /proc).
            throw EUsoAutosend(QStringLiteral("A senha do banco não vai na linha de comando: use "
                                              "PGPASSFILE ou --password-file."));
        else
            throw EUsoAutosend(
                QStringLiteral("--db: parâmetro de conexão não suportado: \"%1\".").arg(chave));
    }
    a.Empresa = inteiroPositivo(p.value(company), QStringLiteral("--company"));
    a.Funcionario = inteiroPositivo(p.value(employee), QStringLiteral("--employee"));
    if (p.isSet(minutes)) {
        // A result of 0 marks a text that cannot be used as an interval; without the option
        // Minutos keeps its default of 1.
        a.Minutos = EnvioAutomatico::Minutos(p.value(minutes));
        if (a.Minutos == 0)
            throw EUsoAutosend(QStringLiteral("--minutes precisa de um número inteiro de minutos "
                                              "maior que zero (recebido \"%1\").")
                                   .arg(p.value(minutes)));
    }
    a.UmaVez = p.isSet(once);
    a.TodasAsDatas = p.isSet(allDates);
    if (p.isSet(passwordFile))
        a.Senha = lerSegredo(p.value(passwordFile));
    if (p.isSet(pinFile)) {
        // Checked now, so that a bad file is a usage error; read again only when the token asks.
        QString pin = lerSegredo(p.value(pinFile));
        // Overwrites this copy's characters; only the path goes into the result.
        pin.fill(QLatin1Char('\0'));
        a.ArquivoPIN = p.value(pinFile);
    }
    return a;
}
