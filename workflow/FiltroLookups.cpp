/*
 * Fills the filter edits of the invoice list from database searches. A button click runs Buscar,
 * which loads the SQL of SqlDaBusca into the shared search query, runs the modal dialog and then
 * reads the global CodigoBusca for the picked code. The state edit works differently: its lookup
 * controller calls back into ELookUP for the SQL it needs. All five searches share one query and
 * one dialog, so each search replaces the rows of the one before.
 */
#include "FiltroLookups.h"

#include "Exception.h"
#include "Mensagem.h"
#include "TCriadorLookup.h"
#include "TFDQuery.h"
#include "TFormBusca.h"

#include <QLineEdit>
#include <QPushButton>

FiltroLookups::FiltroLookups(TFDQuery &FDQueryBusca, TDataSource &DsBusca,
                             const ControlesFiltroLookups &c, QWidget *janela)
    : QObject(janela), m_query(FDQueryBusca), m_c(c) {
    setObjectName(QStringLiteral("FiltroLookups"));
    // FormBusca is global, and DsBusca is used only when the dialog has to be created here.
    if (!FormBusca)
        FormBusca = new TFormBusca(&DsBusca, janela);
    const std::pair<QPushButton *, std::pair<Busca, QLineEdit *>> botoes[] = {
        {c.bbCar, {Busca::Car, c.EditCarCod}}, {c.bbNFe, {Busca::NFe, c.EditNFiscal}},
        {c.bbPar, {Busca::Par, c.EditParCod}}, {c.bbRCA, {Busca::RCA, c.EditRcaCod}},
        {c.bbTC, {Busca::TC, c.EditTcCod}},
    };
    for (const auto &botao : botoes) {
        // Copied so that the lambda holds its own pair; botoes is a local array and is gone by the
        // time a button is clicked.
        const std::pair<Busca, QLineEdit *> alvo = botao.second;
        connect(botao.first, &QPushButton::clicked, this,
                [this, alvo] { Buscar(alvo.first, alvo.second); });
    }

    m_lookupUF =
        new TCriadorLookup(c.EditUF, {c.EditUFDes}, c.bbUF, [this](QObject *objeto, quint8 evento) {
            return ELookUP(objeto, evento);
        });
    // A state is typed as its two letters, in upper case as the list filter compares it, and
    // looked up as text.
    m_lookupUF->setPermiteSomenteNumeros(false);
    m_lookupUF->setCodigoTexto(true);
    connect(c.EditUF, &QLineEdit::textEdited, this, [edit = c.EditUF](const QString &texto) {
        if (texto == texto.toUpper())
            return;
        // setText moves the cursor to the end, so its position is put back for someone typing in
        // the middle. It does not emit textEdited, so this handler is not entered again.
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
}

QStringList FiltroLookups::SqlDaBusca(Busca busca) {
    const QString select = QStringLiteral("select ");
    switch (busca) {
    case Busca::Car:
        return {select, QStringLiteral("carcod as cod, cast(carnum as varchar) as des"),
                QStringLiteral("from car "), QStringLiteral("order by carcod desc ")};
    case Busca::NFe:
        // The code offered is nfnum and not nfcod, because the list filter compares EditNFiscal
        // with nfnum.
        return {select,
                QStringLiteral("nfnum as cod, cast(pardes as varchar) as des"),
                QStringLiteral("from nf "),
                QStringLiteral("join par on nfparcod = parcod "),
                QStringLiteral("where nftipoemissao = 'P' "),
                QStringLiteral("order by nfnum desc ")};
    case Busca::Par:
        return {select, QStringLiteral("parcod as cod, cast(pardes as varchar) as des"),
                QStringLiteral("from par "), QStringLiteral("where parsit <> 'I' "),
                QStringLiteral("order by parcod desc ")};
    case Busca::RCA:
        return {select,
                QStringLiteral("parcod as cod, cast(pardes as varchar) as des"),
                QStringLiteral("from par "),
                QStringLiteral("join rca on rcaparcod = parcod "),
                QStringLiteral("where parsit <> 'I' "),
                QStringLiteral("order by parcod desc ")};
    case Busca::TC:
        return {select, QStringLiteral("tccod as cod, cast(tcdes as varchar) as des"),
                QStringLiteral("from tc "), QStringLiteral("order by tccod desc ")};
    }
    return {};
}

void FiltroLookups::Buscar(Busca busca, QLineEdit *alvo) {
    try {
        m_query.Close();
        m_query.SQL.Clear();
        for (const QString &linha : SqlDaBusca(busca))
            m_query.SQL.Add(linha);
        // A filter still active on the shared query would hide rows of the new list.
        m_query.setFiltered(false);
        m_query.Open();
    } catch (const Exception &e) {
        Mensagem(e.Message(), Erro);
        // Leaves before the dialog opens, so a failed load never offers a list to pick from.
        return;
    }
    FormBusca->exec();
    // A CodigoBusca of 0 or less leaves the edit as it was.
    if (CodigoBusca > 0)
        alvo->setText(QString::number(CodigoBusca));
}

QString FiltroLookups::ELookUP(QObject *Objeto, quint8 Evento) const {
    if (Objeto != m_c.EditUF)
        return {};
    switch (Evento) {
    case 1:
        return QStringLiteral("select ufdes from uf where ufsigla =:0 ");
    case 2:
        // The parameter is a LIKE pattern matched against the state's name, while event 1 looks
        // for the exact ufsigla.
        return QStringLiteral("select ufsigla,ufdes as Descrição from uf where cast(ufdes as "
                              "varchar(254)) like :0 order by ufdes");
    default:
        return {};
    }
}
