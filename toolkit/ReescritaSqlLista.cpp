/*
 * Rewrites a list query by cutting its text at LIKE and ORDER BY and joining the pieces around a
 * new column expression. The Direcao functions read the present ORDER BY clause to choose the
 * direction that ReescreverSqlLista inserts. For typed searches, FiltrarTeclaBusca vets a key,
 * BufferAposTecla applies it and ValorDeBusca turns the buffer into the LIKE pattern. Positions
 * from retornaPosUltimo count from 1, with 0 for not found, while QString indexes count from 0;
 * the offsets below bridge that difference.
 */
#include "ReescritaSqlLista.h"

#include "EventosString.h"

namespace {
constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);
constexpr QChar kEsc(27);

// The ORDER BY clause from its keyword to the end, less the text's last character (the line feed).
QString caudaOrderBy(const QString &T) {
    const int ob = retornaPosUltimo(QStringLiteral("ORDER BY"), T);
    if (ob == 0)
        return {};
    return T.mid(ob - 1, T.size() - ob);
}

// The expression behind an alias: read backwards from before " AS <coluna>" up to a space or a
// comma that is outside parentheses.
QString expressaoDaColuna(const QString &T, const QString &coluna) {
    // For SELECT TRIM(A, B) AS NOME the result is TRIM(A, B): going backwards, the closing
    // parenthesis raises nivel to 1, so the comma and blank inside are kept. A column without an
    // alias is its own expression.
    const qsizetype as = T.indexOf(QStringLiteral(" AS ") + coluna);
    if (as < 0)
        return coluna;
    qsizetype i = as - 1;
    while (i >= 0 && T[i] == QLatin1Char(' '))
        --i;
    int nivel = 0;
    QString E;
    for (; i >= 0; --i) {
        const QChar c = T[i];
        if ((c == QLatin1Char(' ') || c == QLatin1Char(',')) && nivel == 0)
            break;
        if (c == QLatin1Char(')'))
            ++nivel;
        else if (c == QLatin1Char('('))
            --nivel;
        E.prepend(c);
    }
    return E;
}
} // namespace

QString ReescreverSqlLista(const QString &sqlTexto, const QString &coluna, const QString &direcao,
                           VarianteReescrita variante) {
    // Upper case makes the keyword searches ignore how the query was typed; coluna must be in
    // upper case to match.
    const QString T = sqlTexto.toUpper();
    const QString E = expressaoDaColuna(T, coluna);
    const QString like = QStringLiteral("LIKE");

    const int L =
        variante == VarianteReescrita::Tecla ? int(T.indexOf(like)) + 1 : retornaPosUltimo(like, T);
    QString S1 = ApagaPalavra(T.left(qMax(0, L - 2)), QLatin1Char('u'));
    const qsizetype upper = S1.indexOf(QStringLiteral("UPPER("));
    if (upper >= 0)
        S1.remove(upper, 6);

    const int LL = retornaPosUltimo(like, T);
    const int OB = retornaPosUltimo(QStringLiteral("ORDER BY"), T);
    // Runs from the last LIKE through the 8 characters of ORDER BY: with LL 20 and OB 30 it takes
    // 18 characters from index 19, ending at index 36.
    const QString S2 = T.mid(LL - 1, qMax(0, OB - LL + 8));

    // OB + 8 also skips the blank after ORDER BY, which the return expression puts back.
    QString S3 = ApagaPalavra(T.mid(OB + 8), QLatin1Char('p'));
    if (variante != VarianteReescrita::Tecla && S3.contains(QStringLiteral("DESC")))
        S3 = ApagaPalavra(S3, QLatin1Char('p'));

    const QString O = variante == VarianteReescrita::TituloL2 ? coluna : E;
    // S2 ends with ORDER BY, so O becomes the first sort key. The cast lets LIKE work on columns
    // that are not text.
    return S1 + QStringLiteral("UPPER(cast(") + E + QStringLiteral(" as varchar(254))) ") + S2 +
           QLatin1Char(' ') + O + direcao + S3;
}

QString DirecaoTecla(const QString &sqlTexto, bool Decrescente) {
    if (caudaOrderBy(sqlTexto.toUpper()).contains(kDesc))
        return {};
    return Decrescente ? kDesc : QString();
}

QString DirecaoTitulo(const QString &sqlTexto, bool colunaAtual) {
    if (caudaOrderBy(sqlTexto.toUpper()).count(kDesc) >= 2)
        return {};
    return colunaAtual ? kDesc : QString();
}

QString DirecaoTituloL2(const QString &sqlTexto, bool colunaAtual) {
    if (caudaOrderBy(sqlTexto.toUpper()).contains(kDesc))
        return {};
    return colunaAtual ? kDesc : QString();
}

// The buffer ANA MARIA gives %ANA%MARIA% in a text column and ANA%MARIA% for mundes; 12 in a
// number column gives 12%.
QString ValorDeBusca(const QString &buffer, bool colunaTexto, const QString &campo) {
    // The server reads a backslash in a LIKE pattern as an escape; a typed one is searched as
    // itself.
    QString valor = buffer;
    valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    valor += QLatin1Char('%');
    valor.replace(QLatin1Char(' '), QLatin1Char('%'));
    if (colunaTexto && campo.compare(QLatin1String("mundes"), Qt::CaseInsensitive) != 0)
        valor.prepend(QLatin1Char('%'));
    return valor;
}

bool FiltrarTeclaBusca(QChar &Key, bool colunaTexto, bool aceitaLetras) {
    const char16_t k = Key.unicode();
    const bool controle = Key == kBackspace || Key == kEnter || Key == kEsc;
    const bool digito = k >= u'0' && k <= u'9';
    // Only unaccented letters count, so a typed Ç is refused.
    const bool letra = (k >= u'A' && k <= u'Z') || (k >= u'a' && k <= u'z');
    bool aceita;
    if (colunaTexto) {
        aceita = controle || digito || letra || QStringView(u" \"&,-./\\_").contains(Key);
    } else {
        aceita = controle || digito || k == u',' || k == u'.' || (aceitaLetras && letra);
        if (k == u',')
            Key = QLatin1Char('.');
    }
    if (!aceita)
        Key = QChar(0);
    return aceita;
}

QString BufferAposTecla(const QString &buffer, QChar Key) {
    if (Key == kBackspace)
        return buffer.left(buffer.size() - 1);
    if (Key == kEnter || Key == kEsc)
        return buffer;
    if (Key == QLatin1Char(' ') && buffer.isEmpty())
        return buffer;
    // Upper case matches the UPPER( that ReescreverSqlLista puts around the searched expression.
    return buffer + Key.toUpper();
}
