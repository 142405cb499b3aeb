/*
 * Works out the folders the engine writes to. GetPath is the centre: it starts from a base folder,
 * appends one level for each entry of OrdenacaoPath and creates the result, while the NFe, Evento
 * and Inu forms only choose the base, the literal and the model. The level order is derived from
 * the flags on first use and then kept in OrdenacaoPath. The owner configuration supplies the
 * default model and the service table's name, and the security object the CNPJ of last resort.
 */
#include "TArquivosConfNFe.h"

#include "FxDFeException.h"
#include "FxValidador.h"
#include "PastaAplicacao.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"

#include <QDate>
#include <QDir>

namespace {
// Leaves forward slashes and no final one, so that levels can be appended with "/": "/dados/nfe//"
// becomes "/dados/nfe". A lone "/" is kept, since removing it would turn the root into an empty
// path.
QString semSeparadorFinal(QString path) {
    path = QDir::fromNativeSeparators(path.trimmed());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// mkpath also creates missing parents and succeeds when the folder already exists, so repeated
// calls for one path are harmless.
void criarPasta(const QString &dir) {
    if (!QDir().mkpath(dir))
        throw EFxDFeException(QStringLiteral("Não foi possível criar a pasta: ") +
                              QDir::toNativeSeparators(dir));
}
} // namespace

TArquivosConfNFe::TArquivosConfNFe(TConfiguracoesNFe &owner, TDFeSSL &ssl)
    : m_owner(owner), m_ssl(ssl) {}

QString TArquivosConfNFe::PathSalvar() const {
    return m_pathSalvar.trimmed().isEmpty() ? PastaAplicacao::Com(QStringLiteral("Docs"))
                                            : semSeparadorFinal(m_pathSalvar);
}

QString TArquivosConfNFe::PathSchemas() const {
    return m_pathSchemas.trimmed().isEmpty() ? PastaAplicacao::Com(QStringLiteral("Schemas"))
                                             : semSeparadorFinal(m_pathSchemas);
}

QString TArquivosConfNFe::IniServicos() const {
    if (!m_iniServicos.trimmed().isEmpty())
        return QDir::fromNativeSeparators(m_iniServicos.trimmed());
    return PastaAplicacao::Com(m_owner.WebServices.ResourceName + QStringLiteral(".ini"));
}

// The two setters keep one rule: the day level is never on without the month level. A day folder
// such as "07" would otherwise mix the files of different months.
void TArquivosConfNFe::setSepararPorMes(bool value) {
    m_separarPorMes = value;
    if (!value)
        m_separarPorDia = false;
}

void TArquivosConfNFe::setSepararPorDia(bool value) {
    m_separarPorDia = value;
    if (value)
        m_separarPorMes = true;
}

// A list filled by the caller is left alone, whatever the flags say. With every flag off the list
// stays empty, so the next call looks at the flags again.
void TArquivosConfNFe::preencherOrdenacaoPath() {
    if (!OrdenacaoPath.isEmpty())
        return;
    if (SepararPorCNPJ)
        OrdenacaoPath << opCNPJ;
    if (SepararPorIE)
        OrdenacaoPath << opIE;
    if (SepararPorModelo)
        OrdenacaoPath << opModelo;
    if (SepararPorAno || m_separarPorMes || m_separarPorDia)
        OrdenacaoPath << opData;
    if (AdicionarLiteral)
        OrdenacaoPath << opLiteral;
}

// Only a configured certificate is read: a folder is never worth a certificate error when none
// was asked for.
QString TArquivosConfNFe::cnpjDoCertificado() {
    if (!m_ssl.CertificadoLido()) {
        if (m_ssl.NumeroSerie().isEmpty() && m_ssl.ArquivoPFX().isEmpty() &&
            m_ssl.DadosPFX().isEmpty() && m_ssl.URLPFX().isEmpty())
            return {};
        m_ssl.CarregarCertificadoSeNecessario();
    }
    // Empty when the certificate carries no CNPJ; GetPath then leaves that level out.
    return FxValidador::ApenasAlfanumericos(m_ssl.DadosCertificado().CNPJ);
}

QString TArquivosConfNFe::GetPath(const QString &base, const QString &literal, const QString &cnpj,
                                  const QString &ie, TDateTime data, const QString &modelo) {
    QString dir = base.trimmed().isEmpty() ? PathSalvar() : semSeparadorFinal(base);
    preencherOrdenacaoPath();
    // The date is settled once, before the loop, so the year, month and day levels cannot come
    // from different days around midnight.
    const QDate dia = data == 0 ? QDate::currentDate() : DateTimeUtil::toQDate(data);

    // A level without a value is skipped rather than added as an empty name, so the depth of the
    // result can vary with the data passed in.
    for (const TTagOrdenacaoPath nivel : std::as_const(OrdenacaoPath)) {
        switch (nivel) {
        case opCNPJ: {
            QString valor = FxValidador::ApenasAlfanumericos(cnpj);
            if (valor.isEmpty())
                valor = cnpjDoCertificado();
            if (!valor.isEmpty())
                dir += QLatin1Char('/') + valor;
            break;
        }
        case opIE: {
            const QString valor = FxValidador::ApenasNumeros(ie);
            if (!valor.isEmpty())
                dir += QLatin1Char('/') + valor;
            break;
        }
        case opModelo:
            dir += QLatin1Char('/') +
                   (modelo.isEmpty() ? ConfiguracoesTypes::ModeloDFToPrefixo(m_owner.Geral.ModeloDF)
                                     : modelo);
            break;
        case opData:
            // For 7 May 2024, year, month and day give "2024/05/07"; month and day without the
            // year give "202405/07", which keeps the year in the month's name; the year alone
            // gives "2024".
            if (SepararPorAno) {
                dir += QLatin1Char('/') + dia.toString(QStringLiteral("yyyy"));
                if (m_separarPorMes)
                    dir += QLatin1Char('/') + dia.toString(QStringLiteral("MM"));
            } else if (m_separarPorMes) {
                dir += QLatin1Char('/') + dia.toString(QStringLiteral("yyyyMM"));
            }
            if (m_separarPorDia)
                dir += QLatin1Char('/') + dia.toString(QStringLiteral("dd"));
            break;
        case opLiteral:
            // A base that already ends in the literal does not get it twice: "/dados/nfe" with
            // "NFe" stays as it is. Only the end of the path built so far is compared, so a level
            // added in between brings the literal back.
            if (!literal.isEmpty() &&
                !dir.endsWith(QLatin1Char('/') + literal, Qt::CaseInsensitive))
                dir += QLatin1Char('/') + literal;
            break;
        case opNenhum:
            break;
        }
    }

    criarPasta(dir);
    return dir;
}

QString TArquivosConfNFe::GetPathNFe(TDateTime data, const QString &cnpj, const QString &ie,
                                     int modelo) {
    // An empty prefix makes GetPath use the configured model instead.
    const QString prefixo =
        modelo == 0
            ? QString()
            : ConfiguracoesTypes::ModeloDFToPrefixo(ConfiguracoesTypes::ModeloDFFromCodigo(modelo));
    return GetPath(PathNFe, QStringLiteral("NFe"), cnpj, ie, data, prefixo);
}

QString TArquivosConfNFe::GetPathEvento(const QString &nomeEvento, const QString &cnpj,
                                        const QString &ie, TDateTime data) {
    QString dir = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data);
    if (AdicionarLiteral && !nomeEvento.isEmpty()) {
        // This level lies below the folder GetPath has already created, so it needs its own
        // creation step.
        dir += QLatin1Char('/') + nomeEvento;
        criarPasta(dir);
    }
    return dir;
}

QString TArquivosConfNFe::GetPathInu(const QString &cnpj, const QString &ie, TDateTime data,
                                     int modelo) {
    const QString prefixo =
        modelo == 0
            ? QString()
            : ConfiguracoesTypes::ModeloDFToPrefixo(ConfiguracoesTypes::ModeloDFFromCodigo(modelo));
    return GetPath(PathInu, QStringLiteral("Inu"), cnpj, ie, data, prefixo);
}
