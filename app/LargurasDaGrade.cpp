/*
 * Keeps one width per column in m_larguras, where zero means not decided yet. The constructor
 * fills the list from QSettings, then aplicar replaces the zeros by measured widths and pushes
 * them all to the grid, at once and again after each model reset. Resizes reported by the header
 * reach guardar, which stores them unless aplicar itself is causing them. ColunasDaGradeNF
 * supplies the minimum widths and sample texts for the invoice list.
 */
#include "LargurasDaGrade.h"

#include "ListaNF.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QStyle>
#include <QTableView>

namespace {
// The user's own settings file on this workstation (~/.config/Trevix/Trevix.conf on Linux).
const QString kOrganizacao = QStringLiteral("Trevix");
const QString kAplicacao = QStringLiteral("Trevix");
} // namespace

// The grid needs its model beforehand: the reset hook goes to the model found here, and one set
// later would not be followed.
LargurasDaGrade::LargurasDaGrade(QTableView *grade, QString chave, QList<Coluna> colunas)
    : QObject(grade), m_grade(grade), m_chave(std::move(chave)), m_colunas(std::move(colunas)),
      m_larguras(m_colunas.size(), 0) {
    QSettings ajustes(kOrganizacao, kAplicacao);
    for (int i = 0; i < m_colunas.size(); ++i)
        m_larguras[i] = ajustes.value(chaveDe(i), 0).toInt();
    connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int coluna, int, int nova) { guardar(coluna, nova); });
    if (QAbstractItemModel *modelo = grade->model()) {
        // Connected after the grid's own: the header has rebuilt its sections by now.
        connect(modelo, &QAbstractItemModel::modelReset, this, &LargurasDaGrade::aplicar);
    }
    aplicar();
}

QString LargurasDaGrade::chaveDe(int coluna) const {
    return QStringLiteral("Grades/%1/coluna%2").arg(m_chave).arg(coluna);
}

int LargurasDaGrade::larguraInicial(int coluna) const {
    const Coluna &c = m_colunas.at(coluna);
    QStyle *estilo = m_grade->style();
    // Room around the text: with a focus margin of 2 pixels this gives 2 * (2 + 1) + 6 = 12.
    const int margemCelula = 2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 6;
    // The header's own measure of its title (margins and sort mark included).
    int largura = qMax(c.Minima, m_grade->horizontalHeader()->sectionSizeHint(coluna));
    if (!c.Amostra.isEmpty())
        largura = qMax(largura, m_grade->fontMetrics().horizontalAdvance(c.Amostra) + margemCelula);
    return largura;
}

void LargurasDaGrade::aplicar() {
    QHeaderView *cabecalho = m_grade->horizontalHeader();
    const int n = qMin(int(m_colunas.size()), cabecalho->count());
    // setColumnWidth emits sectionResized before it returns. Without the flag, a width the header
    // had raised to its minimum section size would be stored as the operator's choice.
    m_aplicando = true;
    for (int i = 0; i < n; ++i) {
        // A measured width stays in memory only, so the next run measures again, with the font of
        // that day.
        if (m_larguras[i] <= 0)
            m_larguras[i] = larguraInicial(i);
        m_grade->setColumnWidth(i, m_larguras[i]);
    }
    m_aplicando = false;
}

void LargurasDaGrade::guardar(int coluna, int nova) {
    // Zero is refused because it is the mark for a width not decided yet.
    if (m_aplicando || coluna < 0 || coluna >= m_larguras.size() || nova <= 0 ||
        m_larguras[coluna] == nova)
        return;
    m_larguras[coluna] = nova;
    QSettings(kOrganizacao, kAplicacao).setValue(chaveDe(coluna), nova);
}

QList<LargurasDaGrade::Coluna> ColunasDaGradeNF() {
    const QLocale local;
    const QString numero = QStringLiteral("0000000");
    const QString data = QStringLiteral("00/00/0000");
    const QHash<QString, QString> amostras = {
        {QStringLiteral("nfcarcod"), numero},
        {QStringLiteral("nfcod"), numero},
        {QStringLiteral("nfdtemi"), data},
        {QStringLiteral("nfnum"), QStringLiteral("000000000")},
        {QStringLiteral("nfserie"), QStringLiteral("000")},
        {QStringLiteral("nfpvcod"), numero},
        {QStringLiteral("nfopnfcod"), numero},
        // Up to a hundred million: an invoice's value is a 13.2 number, rarely that large.
        {QStringLiteral("nfvl"), local.toString(99999999.99, 'f', 2)},
        {QStringLiteral("clicod"), numero},
        {QStringLiteral("nfesituacao"), QStringLiteral("NAO_ENVIADO")},
        // Stored as the document's Id: "NFe" and the 44 digits.
        {QStringLiteral("nfechave"), QStringLiteral("NFe") + QString(44, QLatin1Char('0'))},
        {QStringLiteral("nfecancusuparcod"), numero},
        {QStringLiteral("nfecancdthorario"), data + QStringLiteral(" 00:00:00")},
    };
    QList<LargurasDaGrade::Coluna> colunas;
    // Widths are matched by position, so the order must be that of the model's columns; a field
    // without a sample gets an empty one.
    for (const ColunaListaNF &coluna : ColunasListaNF())
        colunas << LargurasDaGrade::Coluna{coluna.Largura, amostras.value(coluna.Campo)};
    return colunas;
}
