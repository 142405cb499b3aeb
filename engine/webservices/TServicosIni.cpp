/*
 * Parses an INI-style address table into hashed sections and resolves a service and version to an
 * address, a namespace and an action. The constructor fills the table once and the lookups only
 * read it; names are trimmed and lower-cased on both storing and asking, so the two sides must
 * keep the same normalisation. LerServico walks from section to section and calls LerChaveServico
 * on each, which picks the best versioned key there. Lookups in a single section answer a missing
 * name with an empty string, and only LerServico turns that into an exception.
 */
#include "TServicosIni.h"

#include "FxDFeException.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

// The resource lives in an object library; naming its initialiser keeps a static link from
// dropping it.
static void iniciarRecursoServicos() {
    // The macro declares an external function, so it has to be expanded outside any namespace;
    // that is why this helper is a file-level static.
    Q_INIT_RESOURCE(servicos);
}

namespace {
// Versions compare at the two decimals the table writes them with. Counted in a double: an edited
// table may name a version of any length, which no integer holds.
double centesimos(double versao) {
    return std::round(versao * 100);
}

QString entreAspas(const QString &nome) {
    return QLatin1Char('"') + nome + QLatin1Char('"');
}
} // namespace

TServicosIni::TServicosIni(const QByteArray &texto, const QString &nomeRecurso)
    : m_nomeRecurso(nomeRecurso) {
    QString conteudo = QString::fromUtf8(texto);
    // Left in place, a byte-order mark would keep a heading on the first line from being
    // recognised.
    if (conteudo.startsWith(QChar(0xFEFF)))
        conteudo.remove(0, 1);
    Secao *atual = nullptr;
    const QStringList linhas = conteudo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        // Only whole lines are comments; a semicolon or hash after a value stays part of the
        // value.
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) ||
            linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed().toLower();
            // A repeated heading reopens the same section and adds to it. The pointer is taken
            // afresh at each heading, the only place the outer hash grows, so a rehash cannot
            // leave it dangling.
            atual = &m_secoes[nome];
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Skips entries ahead of the first heading, lines without an equals sign (-1) and lines
        // with an empty key (0). Only the first equals sign splits, so a value may contain more.
        if (!atual || igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed().toLower();
        // The first entry of a key counts, as a reader of the original table would see it.
        if (!atual->contains(chave))
            atual->insert(chave, linha.mid(igual + 1).trimmed());
    }
}

TServicosIni TServicosIni::Carregar(const QString &arquivo, const QString &nomeRecurso) {
    // A file that cannot be opened falls back to the resource, but one that opens empty gives an
    // empty table.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        QFile file(arquivo);
        if (file.open(QIODevice::ReadOnly))
            return TServicosIni(file.readAll(), nomeRecurso);
    }
    iniciarRecursoServicos();
    QFile recurso(QStringLiteral(":/") + nomeRecurso + QStringLiteral(".ini"));
    if (recurso.open(QIODevice::ReadOnly))
        return TServicosIni(recurso.readAll(), nomeRecurso);
    return TServicosIni(QByteArray(), nomeRecurso);
}

const TServicosIni::Secao *TServicosIni::secao(const QString &nome) const {
    const auto it = m_secoes.constFind(nome.trimmed().toLower());
    // Points into m_secoes, so it holds only while the table lives unchanged.
    return it == m_secoes.constEnd() ? nullptr : &it.value();
}

bool TServicosIni::ExisteSecao(const QString &nome) const {
    return secao(nome) != nullptr;
}

QString TServicosIni::Valor(const QString &nomeSecao, const QString &chave) const {
    const Secao *s = secao(nomeSecao);
    return s ? s->value(chave.trimmed().toLower()) : QString();
}

QString TServicosIni::LerChaveServico(const QString &nomeSecao, const QString &servico,
                                      double versao, double *versaoEncontrada) const {
    if (versaoEncontrada)
        *versaoEncontrada = 0;
    const Secao *s = secao(nomeSecao);
    if (!s)
        return {};
    const QString base = servico.trimmed().toLower();
    // Two fixed decimals: version 4 looks for the suffix _4.00. A key written _4.0 is missed here
    // and found by the scan below.
    const QString exata = base + QLatin1Char('_') + QString::number(versao, 'f', 2);
    QString url = s->value(exata);
    if (!url.isEmpty()) {
        if (versaoEncontrada)
            *versaoEncontrada = versao;
        return url;
    }

    static const QRegularExpression numeroVersao(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const QString prefixo = base + QLatin1Char('_');
    double melhor = -1;
    for (auto it = s->constBegin(); it != s->constEnd(); ++it) {
        if (it.value().isEmpty() || !it.key().startsWith(prefixo))
            continue;
        const QString resto = it.key().mid(prefixo.size());
        // The remainder must be a plain number, which keeps out a longer service name that shares
        // this prefix.
        if (!numeroVersao.match(resto).hasMatch())
            continue;
        const double v = resto.toDouble();
        // Asked for 4.00 with keys 2.00, 3.10 and 5.00, this settles on 3.10. The start value of
        // -1 lets even version 0 qualify.
        if (centesimos(v) <= centesimos(versao) && v > melhor) {
            melhor = v;
            url = it.value();
        }
    }
    if (!url.isEmpty()) {
        if (versaoEncontrada)
            *versaoEncontrada = melhor;
        return url;
    }
    // The reported version stays 0 here.
    return s->value(base);
}

TEnderecoServico TServicosIni::LerServico(const QString &secaoInicial, const QString &servico,
                                          double versao) const {
    TEnderecoServico endereco;
    QSet<QString> visitadas;
    QString atual = secaoInicial.trimmed();
    for (;;) {
        if (!ExisteSecao(atual))
            throw EFxDFeException(QStringLiteral("Sessão ") + entreAspas(atual) +
                                  QStringLiteral(", não encontrada no arquivo ") +
                                  entreAspas(m_nomeRecurso));
        // Ends the walk when delegation loops: A to B to A raises on the second A.
        if (visitadas.contains(atual.toLower()))
            throw EFxDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão ") +
                                  entreAspas(atual) + QStringLiteral(" no arquivo ") +
                                  entreAspas(m_nomeRecurso));
        visitadas.insert(atual.toLower());

        double encontrada = 0;
        endereco.URL = LerChaveServico(atual, servico, versao, &encontrada);
        if (!endereco.URL.isEmpty())
            endereco.Versao = encontrada;

        // A delegating state may still name its own namespace or action sections; what the first
        // section gives wins over what the section it delegates to says.
        const QString wsdl = Valor(atual, QStringLiteral("WSDL"));
        // Looked up with the version asked for, not the one the address was found with. A named
        // section that does not exist leaves the field empty without raising.
        if (endereco.Servico.isEmpty() && !wsdl.isEmpty())
            endereco.Servico = LerChaveServico(wsdl, servico, versao);
        const QString acao = Valor(atual, QStringLiteral("SoapAction"));
        if (endereco.SoapAction.isEmpty() && !acao.isEmpty())
            endereco.SoapAction = LerChaveServico(acao, servico, versao);

        // Tested after namespace and action are read, so the section that supplies the address
        // contributes those too; its own Usar is then ignored.
        if (!endereco.URL.isEmpty())
            return endereco;

        const QString usar = Valor(atual, QStringLiteral("Usar"));
        if (usar.isEmpty())
            throw EFxDFeException(QStringLiteral("URL para o serviço ") + entreAspas(servico) +
                                  QStringLiteral(" não encontrada na sessão ") + entreAspas(atual) +
                                  QStringLiteral(" no arquivo ") + entreAspas(m_nomeRecurso));
        atual = usar;
    }
}
