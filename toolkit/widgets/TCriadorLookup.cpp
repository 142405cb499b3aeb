/*
 * Reacts to the focus, key, text and click events of a code edit and its search button and turns
 * them into database lookups. Entering the edit stores its text in ConteudoDBEditAntLook, a text
 * change empties that snapshot, and leaving compares the two, so an untouched code that is already
 * described costs no query. selecionar is the common entry: it asks the callback for the SQL, then
 * opens the list or runs one of the code checks. The global Eventos::BotaoAtivo makes those checks
 * step back while a list is open.
 */
#include "TCriadorLookup.h"

#include "Eventos.h"
#include "EventosNumero.h"
#include "Exception.h"
#include "FocusColours.h"
#include "Mensagem.h"
#include "TFormL.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Passed to the owner's callback as the event number, so the owner's TELookUpSQL must answer to
// the same two values.
constexpr quint8 kSqlUnico = 1;
constexpr quint8 kSqlLista = 2;

// The texts a single-code query gives back when the code is not there (its nulls as markers).
bool naoEncontrado(const QString &valor, bool variasColunas) {
    static const QStringList uma = {QString(),
                                    QStringLiteral("0"),
                                    QStringLiteral("0,00"),
                                    QStringLiteral("01/01/1500"),
                                    QStringLiteral("00:00"),
                                    QStringLiteral("01/01/1500 00:00")};
    static const QStringList varias = {QString(), QStringLiteral("0"), QStringLiteral("0,00"),
                                       QStringLiteral("00:00"),
                                       QStringLiteral("01/01/1500 00:00:00")};
    return (variasColunas ? varias : uma).contains(valor);
}

// A focus change caused by another window (a dialog, the list) is not the operator leaving or
// entering the field.
bool mudancaDeJanela(const QFocusEvent &e) {
    return e.reason() == Qt::ActiveWindowFocusReason || e.reason() == Qt::PopupFocusReason;
}
} // namespace

TCriadorLookup::TCriadorLookup(QLineEdit *p_EditCodigo, const QList<QLineEdit *> &p_EditDes,
                               QPushButton *p_botaoBusca, TDataSet *p_dataSet, TELookUpSQL p_SQL)
    : QObject(p_EditCodigo), fEditCodigo(p_EditCodigo), EditDes(p_EditDes),
      fbotaoBusca(p_botaoBusca), fSQL(std::move(p_SQL)) {
    // Only a data-aware code edit would bring a dataset, and it brings its own.
    Q_UNUSED(p_dataSet);
    // QLineEdit has no signal for gaining focus or for a key it has not taken yet, so both come
    // through the filter.
    fEditCodigo->installEventFilter(this);
    connect(fEditCodigo, &QLineEdit::textChanged, this, &TCriadorLookup::EditCodigoChange);
    if (fbotaoBusca)
        connect(fbotaoBusca, &QPushButton::clicked, this, &TCriadorLookup::BotaoBuscaClick);
}

TCriadorLookup::TCriadorLookup(QLineEdit *p_EditCodigo, const QList<QLineEdit *> &p_EditDes,
                               QPushButton *p_botaoBusca, TELookUpSQL p_SQL)
    : TCriadorLookup(p_EditCodigo, p_EditDes, p_botaoBusca, nullptr, std::move(p_SQL)) {}

TCriadorLookup *TCriadorLookup::setEditDesAux(const QList<QLineEdit *> &p_editdesaux) {
    EditDesAux = p_editdesaux;
    return this;
}

// The highlight is used only when a single-text answer means "not found" and the list opens
// outside the advanced route.
TCriadorLookup *TCriadorLookup::setDestaque(const QString &p_Campo, const QString &p_CondicaoCampo,
                                            const QColor &p_corDeDestaque) {
    fDestaque = TLookupDestaque{p_Campo, p_CondicaoCampo, p_corDeDestaque};
    return this;
}

QString TCriadorLookup::EditCodigoTexto() const {
    return fEditCodigo ? fEditCodigo->text() : QString();
}

QString TCriadorLookup::sqlDe(quint8 evento) const {
    return fSQL ? fSQL(fEditCodigo, evento) : QString();
}

bool TCriadorLookup::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto != fEditCodigo)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (!mudancaDeJanela(*static_cast<QFocusEvent *>(evento)))
            EditCodigoEnter();
        break;
    case QEvent::FocusOut:
        if (!mudancaDeJanela(*static_cast<QFocusEvent *>(evento)))
            EditCodigoExit();
        break;
    case QEvent::KeyPress: {
        const auto *e = static_cast<QKeyEvent *>(evento);
        // Keys without text, such as the arrows, skip the handlers and reach the edit unchanged.
        if (e->text().isEmpty())
            break;
        QChar tecla = e->key() == Qt::Key_Backspace ? QChar(8) : e->text().front();
        // Other control keys (Tab, Delete, arrows) keep their usual meaning.
        if (tecla.unicode() < 32 && tecla != QChar(8) && tecla != QChar(13))
            break;
        // The handlers get the key by reference and refuse it by setting it to null. Each later
        // step runs only while the key is still there, and a null key at the end returns true, so
        // the edit never sees it.
        if (fOnKeyPressAtual)
            fOnKeyPressAtual(fEditCodigo, tecla);
        if (!tecla.isNull())
            OnKeyPressDoDBEditLook(fEditCodigo, tecla, fbotaoBusca);
        if (!tecla.isNull() && fSomenteNumeros)
            OnKeyPressDosNumeros(tecla);
        if (tecla.isNull())
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void TCriadorLookup::EditCodigoEnter() {
    if (fOnEnterAtual)
        fOnEnterAtual(fEditCodigo);
    OnEnterLookUp(fEditCodigo, EditDes);
    OnEnterDoDBEdit(fEditCodigo);
    // Taken last, so the snapshot holds the text as the enter handlers left it.
    ConteudoDBEditAntLook = fEditCodigo->text();
}

void TCriadorLookup::EditCodigoChange() {
    if (fOnChangeAtual)
        fOnChangeAtual(fEditCodigo);
    OnChangeLookUp(fEditCodigo, EditDes);
    // With the snapshot empty, the next exit counts the code as changed. Entering on "12" and
    // typing "3" compares an empty text with "123", and even retyping the same code brings a new
    // query.
    ConteudoDBEditAntLook.clear();
    if (!EditDesAux.isEmpty())
        OnChangeLookUp(fEditCodigo, EditDesAux);
}

void TCriadorLookup::EditCodigoExit() {
    OnExitDoDBEdit(fEditCodigo);
    if (fEditCodigo->text().isEmpty())
        return;
    // An earlier click handler replaces the lookup instead of running before it. An Exception from
    // either must stop here, because this runs inside Qt's event delivery.
    try {
        if (fOnClickAtual)
            fOnClickAtual(fEditCodigo);
        else
            selecionar(fEditCodigo);
    } catch (const Exception &e) {
        // Emptying the edit fires EditCodigoChange, so the old descriptions go through
        // OnChangeLookUp as well. It is done before the message opens.
        fEditCodigo->clear();
        Mensagem(e.Message(), Erro);
    }
}

void TCriadorLookup::BotaoBuscaClick() {
    try {
        if (fOnClickAtual)
            fOnClickAtual(fbotaoBusca);
        else
            selecionar(fbotaoBusca);
    } catch (const Exception &e) {
        Mensagem(e.Message(), Erro);
    }
}

bool TCriadorLookup::selecionar(QObject *Sender) {
    // The null test matters when there is no button: a null Sender would otherwise equal the null
    // fbotaoBusca and open the list.
    if (Sender && Sender == fbotaoBusca) {
        const QString sql = sqlDe(kSqlLista);
        if (sql.isEmpty())
            return false;
        if (fPermiteMultiSelecao)
            return OnClickDoBotaoLookAvancado(nullptr, {fEditCodigo}, EditDes, sql, true, true,
                                              false);
        return OnClickDoBotaoLook(nullptr, {fEditCodigo}, EditDes, sql, true, true, true);
    }
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    if (!edit)
        return false;
    OnExitDoDBEdit(edit);
    if (edit->text().isEmpty()) {
        Eventos::NaoPassouOnEnter = true;
        return false;
    }
    // An empty first description also counts as a change, so a code that was filled in without its
    // description is looked up even when nobody typed.
    const bool mudou = ConteudoDBEditAntLook != ValorSemZerosAEsq(edit->text()) ||
                       (!EditDes.isEmpty() && EditDes[0] && EditDes[0]->text().isEmpty());
    if (!mudou) {
        TratarConteudodoEditDes(EditDes, QLatin1Char('p'));
        Eventos::NaoPassouOnEnter = true;
        return false;
    }
    const QString sqlLista = sqlDe(kSqlLista);
    // Without the single search only the list SQL is needed. With it both texts are required,
    // since an unknown code falls back to the list.
    if (!fBuscaUnica)
        return sqlLista.isEmpty() ? false : OnClickDoBotaoLookFiltrado(sqlLista);
    const QString sqlUnico = sqlDe(kSqlUnico);
    if (sqlUnico.isEmpty() || sqlLista.isEmpty())
        return false;
    return fPermiteMultiSelecao ? OnExitAntLookAvancado(sqlUnico, sqlLista)
                                : OnExitAntLook2(sqlUnico, sqlLista);
}

// Common end of both code checks: writes the query's answer into the description edits, or opens
// the list when the answer is one of the "not found" markers. The result is true after a
// description, otherwise what the list call returned.
bool TCriadorLookup::descreverOuListar(const QVariant &valores, const QString &sqlLista,
                                       bool limitar, bool avancado) {
    // Proximo: the focus was on its way to the search button.
    const bool proximo = fbotaoBusca && QApplication::focusWidget() == fbotaoBusca;
    const QVariant textos = ConverterValoresString(valores);
    if (textos.typeId() == QMetaType::QVariantList) {
        const QVariantList lista = textos.toList();
        // Only the first column decides whether the row exists; a marker in a later column is
        // shown as it is.
        if (lista.isEmpty() || naoEncontrado(lista[0].toString(), true))
            return OnClickDoBotaoLook(nullptr, {fEditCodigo}, EditDes, sqlLista, proximo, true,
                                      limitar);
        // Stops at the shorter of the two: three values for two edits fill both and drop the
        // third. Null entries are skipped but still use up their column.
        for (int i = 0; i < EditDes.size() && i < lista.size(); ++i)
            if (EditDes[i])
                EditDes[i]->setText(lista[i].toString());
    } else {
        const QString texto = textos.toString();
        if (naoEncontrado(texto, false))
            return OnClickDoBotaoLook(nullptr, {fEditCodigo}, EditDes, sqlLista, proximo, true,
                                      limitar, avancado || !fDestaque ? nullptr : &*fDestaque);
        if (!EditDes.isEmpty() && EditDes[0])
            EditDes[0]->setText(texto);
    }
    Eventos::NaoPassouOnEnter = true;
    return true;
}

// True means the caller has nothing to look up. The open list is tested first, so the descriptions
// stay untouched while the operator is choosing.
bool TCriadorLookup::nadaAVerificar() {
    if (Eventos::BotaoAtivo)
        return true;
    if (!fEditCodigo->text().isEmpty())
        return false;
    for (QLineEdit *d : EditDes)
        if (d)
            d->clear();
    Eventos::NaoPassouOnEnter = true;
    return true;
}

bool TCriadorLookup::OnExitAntLook2(const QString &sqlUnico, const QString &sqlLista) {
    if (nadaAVerificar())
        return false;
    const QString codigo = fEditCodigo->text();
    QVariant parametro;
    if (fCodigoTexto) {
        parametro = codigo.trimmed().toUpper();
    } else {
        // toInt refuses "12a" and also 3000000000, which does not fit an int. The exception leaves
        // selecionar, so a caller other than the exit and click hooks has to catch it.
        bool ok = false;
        const int numero = codigo.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(codigo));
        parametro = numero;
    }
    return descreverOuListar(EncontraValor(sqlUnico, parametro), sqlLista, true, false);
}

bool TCriadorLookup::OnExitAntLookAvancado(const QString &sqlUnico, const QString &sqlLista) {
    if (nadaAVerificar())
        return false;
    const QString codigo = fEditCodigo->text();
    const QString digitos = SomenteNumeros(codigo);
    if (digitos.isEmpty()) {
        // This text stands for several chosen codes and is accepted without a query;
        // obtemValorVarios then reads the codes from the first description edit. Other text that
        // leaves nothing after SomenteNumeros opens the list.
        if (codigo == QStringLiteral("VÁRIOS"))
            return true;
        return OnClickDoBotaoLookAvancado(nullptr, {fEditCodigo}, EditDes, sqlLista,
                                          fbotaoBusca && QApplication::focusWidget() == fbotaoBusca,
                                          true, false);
    }
    // Fires EditCodigoChange when the text differs, so it has to come before the descriptions are
    // written.
    fEditCodigo->setText(digitos);
    return descreverOuListar(EncontraValor(sqlUnico, digitos), sqlLista, false, true);
}

bool TCriadorLookup::OnClickDoBotaoLookFiltrado(const QString &sqlLista) {
    const QString codigo = fEditCodigo->text();
    if (codigo.isEmpty() || Eventos::BotaoAtivo)
        return false;
    // Runs on each way out, early returns and exceptions included. If BotaoAtivo stayed set,
    // nadaAVerificar would turn away every later code check.
    struct Limpeza {
        ~Limpeza() {
            Eventos::BotaoAtivo = false;
            UnL::FormL = nullptr;
        }
    } limpeza;
    // Set before the dialog can take the focus, so code checks that start meanwhile return at
    // once.
    Eventos::BotaoAtivo = true;
    TFormL form;
    UnL::FormL = &form;
    TFDQuery &q = form.QueryLoc;
    const QString sql = TextoDaLista(sqlLista, true);
    q.SQL.setText(sql);
    // The first column of the select list is the searched one.
    QString primeira = sql.mid(sql.indexOf(QStringLiteral("select")) + 6).trimmed();
    // "select a.cod as cod, a.des from t" is cut to "a.cod as cod" at the comma and to "a.cod" at
    // " as ". A select list without a comma gives an empty name.
    const qsizetype virgula = primeira.indexOf(QLatin1Char(','));
    primeira = virgula < 0 ? QString() : primeira.left(virgula).trimmed();
    if (const qsizetype as = primeira.indexOf(QStringLiteral(" as ")); as >= 0)
        primeira = primeira.left(as).trimmed();
    // Rewrites the text already in QueryLoc.SQL, so it must follow setText and come before the
    // parameter gets its value.
    form.TrocaTextoDaSQL(primeira);
    q.Params(0).setValue(codigo);
    sql_OpenQuery(q);
    // When the typed code finds no row, the search runs again with "%", which matches any text
    // under LIKE, so the operator gets a list to choose from.
    if (q.IsEmpty()) {
        q.Close();
        q.Params(0).setValue(QStringLiteral("%"));
        sql_OpenQuery(q);
    }
    if (q.IsEmpty()) {
        ListagemVazia({fEditCodigo}, EditDes);
        return false;
    }
    // A single row is taken without showing the dialog. For more rows the flag keeps
    // TFormL::showEvent from searching again over the rows just opened.
    if (q.RecordCount() > 1) {
        form.buscaNovamenteOnShow = false;
        form.exec();
    }
    // TFormL::done closes the query when nothing was chosen, so a closed query here means the
    // operator cancelled.
    if (!q.Active()) {
        if (fEditCodigo->isVisible())
            fEditCodigo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The code goes first because its change signal hands the description edits to OnChangeLookUp.
    // Column 0 is the code and edit j takes column j + 1; edits beyond the last column keep their
    // text.
    fEditCodigo->setText(FormataValorEmString(q.Fields(0)->Value()));
    for (int j = 0; j < EditDes.size(); ++j)
        if (EditDes[j] && 1 + j < q.FieldCount())
            EditDes[j]->setText(FormataValorEmString(q.Fields(1 + j)->Value()));
    Eventos::NaoPassouOnEnter = true;
    return true;
}

bool TCriadorLookup::houveAlteracao() const {
    return ConteudoDBEditAntLook != ValorSemZerosAEsq(EditCodigoTexto());
}

QString TCriadorLookup::obtemValorVarios() const {
    QString texto = EditCodigoTexto();
    if (texto == QStringLiteral("VÁRIOS") && !EditDes.isEmpty() && EditDes[0])
        texto = EditDes[0]->text();
    if (texto.isEmpty())
        return texto;
    // Quotes are doubled before the commas are replaced, otherwise the quotes added around each
    // comma would be doubled too. O'X,2 becomes O''X,2, then O''X','2, and finally 'O''X','2'. An
    // empty text has already returned without quotes.
    texto.replace(QLatin1Char('\''), QStringLiteral("''"));
    texto.replace(QLatin1Char(','), QStringLiteral("','"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}
