/*
 * Turns the raw error text of a SEFAZ request into the Portuguese messages shown to the clerk.
 * DialogosEnvio and DialogosTratamento each pass their own table to aplicar, which returns the
 * dialog of each matching row in table order. One error may therefore give several dialogs, and an
 * unknown one gives an empty list. SefazInalcancavel is independent of the tables and only tells
 * whether the text reports a timeout or a failed connection.
 */
#include "TextosSefaz.h"

#include <QRegularExpression>

namespace TextosSefaz {
namespace {
// The national portal's page of the authorities' service availability.
const char *const kPortal = "http://www.nfe.fazenda.gov.br/portal/disponibilidade.aspx";
} // namespace

QString SefazInoperante() {
    return QStringLiteral("Servidor da Sefaz inativo ou inoperante, aguarde alguns segundos e "
                          "tente novamente. \r\n"
                          "Acesse site da sefaz para acompanhar status de operação e tente "
                          "novamente. \r\n") +
           QString::fromLatin1(kPortal) + QLatin1Char(')');
}

bool SefazInalcancavel(const QString &erro) {
    // Covers the spelling with a space, in any case; "timeout" as one word does not match here.
    if (erro.contains(QStringLiteral("Time out"), Qt::CaseInsensitive))
        return true;
    // The transport's own failure lines: libcurl could not resolve the host (6) or connect (7).
    static const QRegularExpression semConexao(QStringLiteral("^Erro Interno: (6|7)\\r?$"),
                                               QRegularExpression::MultilineOption);
    // The pattern has to fill a whole line of the error, which may have several: "Erro Interno: 7"
    // matches, "Erro Interno: 70" does not. The optional \r is there for texts with Windows line
    // ends, because $ matches just before the \n.
    return semConexao.match(erro).hasMatch();
}

namespace {
// Used by two rows of DialogosEnvio, CSOSN and pICMSInter. An error that names both gives this
// text twice, since aplicar does not remove repeats.
const char *const kTributacao = "Existem problemas de tributação na NFe.\r\nAcesse a rotina "
                                "Manutenção de notas de saída para realizar a correção.";
// The common ending of the 306 and 234 rows, kept once so that both give the same advice.
const char *const kContatoIE =
    "O código de retorno da sefaz diz respeito a uma irregularidade no CNPJ e/ou IE do "
    "destinatário.\r\nVocê pode conferir se a INSCRIÇÃO ESTADUAL esta correta no cadastro do "
    "cliente e no sintegra e ou orientar o seu cliente a entrar em contato com a Sefaz para "
    "regularizar a situação e após isto emitir uma NF-e.";

// One table row: the dialog applies when at least one entry of either list occurs in the error. An
// empty list matches nothing, so a row may use just one of them.
struct Padrao {
    QStringList textos;  // any of them, ignoring case
    QStringList numeros; // any of them, as written
    QString dialogo;
};

QStringList aplicar(const QList<Padrao> &tabela, const QString &erro) {
    QStringList r;
    // The search does not stop at the first match, and a row adds its dialog once however many of
    // its patterns occur. The order of the rows is the order of the dialogs.
    for (const Padrao &p : tabela) {
        bool casa = false;
        for (const QString &t : p.textos)
            casa = casa || erro.contains(t, Qt::CaseInsensitive);
        // Codes are searched as plain text anywhere in the error, not as separate numbers, so a
        // new entry should be distinctive enough not to occur inside other values.
        for (const QString &n : p.numeros)
            casa = casa || erro.contains(n);
        if (casa)
            r << p.dialogo;
    }
    return r;
}

// The literals hold accented letters in UTF-8. Patterns need the same decoding as the dialogs, or
// "não" would not be found in an error text.
QString u(const char *texto) {
    return QString::fromUtf8(texto);
}
} // namespace

// The table is built on the first call and then reused. Ignoring case does not ignore accents: "IE
// do destinatário não vinculada ao CNPJ" matches the 234 row but not the 306 one, whose pattern
// has no accent.
QStringList DialogosEnvio(const QString &erro) {
    static const QList<Padrao> tabela = {
        {{u("duplicidade")},
         {},
         u("Nota fiscal em duplicidade, selecione a opção PROTOCOLAR ou "
           "verifique a numeração emitida.")},
        {{u("o conjunto de chaves não está definido")}, {}, u("Certificado não encontrado.")},
        {{u("Argument out of range")}, {}, u("Verifique as configurações de certificado.")},
        {{u("Time out")}, {}, SefazInoperante()},
        {{u("CSOSN")}, {}, u(kTributacao)},
        {{u("xNome(Razão Social ou Nome)")}, {}, u("Nome do parceiro maior do que o permitido.")},
        {{u("nro(Número)")}, {}, u("Parceiro sem nro no endereço cadastrado.")},
        {{u("IE do Destinatario")},
         {},
         u("306 - Rejeição IE do Destinatário não está ativa para uf\r\nO emitente de uma NF-e "
           "rejeitada pelo código de retorno 306 da receita , nada pode fazer para corrigir a "
           "situação.\r\n") +
             u(kContatoIE)},
        {{u("placa")},
         {},
         u("Veículo utilizado como transportadora da NFe esta com a placa "
           "inválida.")},
        {{u("nro")}, {}, u("Nenhum NUMERO informado no endereço do cliente.")},
        {{u("805")},
         {},
         u("805-Rejeição: A SEFAZ do destinatário não permite Contribuinte Isento de Inscrição "
           "Estadual.\r\nAcesse Rotina :708 - Cadastro do Cliente verifique a I.E.")},
        {{u("12002")}, {}, u("Erro de comunicação com a SEFAZ, tente novamente mais tarde.")},
        {{u("IE do destinatário não vinculada ao CNPJ")},
         {},
         u("234 - Rejeição: IE do destinatário não vinculada ao CNPJ\r\n") + u(kContatoIE)},
        {{u("pICMSInter")}, {}, u(kTributacao)},
        {{u("cEAN(Código de Barra do Item)")},
         {},
         u("Existem problemas no código de barras dos produtos.\r\nAcesse a rotina Produto e "
           "verifique os códigos de barra para realizar a correção.")},
        {{u("timeout")}, {}, u("Falha na conexão com a SEFAZ, tente novamente mais tarde.")},
    };
    // Rows may overlap: an error with "nro(Número)" also contains "nro" and gives both dialogs.
    // "Time out" and "timeout" are separate rows here, with different texts.
    return aplicar(tabela, erro);
}

// The counterpart for the treatment of an issued invoice, with advice mostly about cancellation.
// Most rows pair a phrase with its rejection code, so an error that carries only one of the two is
// still recognised.
QStringList DialogosTratamento(const QString &erro) {
    static const QList<Padrao> tabela = {
        {{u("duplicidade")},
         {},
         u("Nota fiscal em duplicidade. Verifique se o cancelamento já "
           "foi processado.")},
        {{u("o conjunto de chaves não está definido")},
         {},
         u("Certificado não encontrado. Verifique as configurações de certificado.")},
        {{u("Argument out of range")}, {}, u("Verifique as configurações de certificado.")},
        {{u("time out"), u("timeout")},
         {},
         u("Servidor da SEFAZ inativo ou inoperante. Aguarde alguns instantes e tente "
           "novamente.\r\nAcompanhe o status em: ") +
             u(kPortal)},
        {{}, {u("12002")}, u("Erro de comunicação com a SEFAZ. Tente novamente mais tarde.")},
        {{u("intempestivo")},
         {u("501")},
         u("501 - Rejeição: Cancelamento intempestivo.\r\nO prazo máximo para cancelamento de "
           "NF-e é de 7 dias após a autorização.\r\nPara períodos posteriores, utilize a Carta "
           "de Correção ou entre em contato com a SEFAZ.")},
        {{u("já cancelada")},
         {u("218")},
         u("218 - Rejeição: Esta NF-e já está cancelada na base de dados da SEFAZ.")},
        {{u("duplicidade de evento")},
         {u("573")},
         u("573 - Rejeição: Evento duplicado.\r\nJá existe um pedido de cancelamento registrado "
           "para esta NF-e na SEFAZ.\r\nUtilize a opção PROTOCOLAR para consultar a situação "
           "atual.")},
        {{},
         {u("574")},
         u("574 - Rejeição: O autor do evento diverge do emissor da NF-e.\r\nVerifique se o "
           "certificado digital utilizado pertence ao CNPJ emissor da nota.")},
        {{u("não consta na base")},
         {u("217")},
         u("217 - Rejeição: NF-e não consta na base de dados da SEFAZ.\r\nVerifique a chave de "
           "acesso e tente novamente.")},
        {{u("ct-e"), u("mdf-e")},
         {u("690")},
         u("690 - Rejeição: Esta NF-e não pode ser cancelada pois está vinculada a um CT-e ou "
           "MDF-e.\r\nÉ necessário que o emitente do documento de transporte cancele o CT-e ou "
           "MDF-e antes.\r\nApós o cancelamento do transporte, tente cancelar a NF-e "
           "novamente.")},
        {{},
         {u("304")},
         u("304 - Rejeição: Não é possível cancelar NF-e com evento da SUFRAMA registrado.\r\n"
           "Entre em contato com a SEFAZ para orientações.")},
        {{u("schema xml")},
         {u("215")},
         u("215 - Rejeição: Falha no schema XML.\r\nVerifique a integridade do XML gerado para o "
           "evento de cancelamento.")},
    };
    // A general row does not hide a specific one: "573 duplicidade de evento" matches
    // "duplicidade" first and then the 573 row, so two dialogs come back in that order.
    return aplicar(tabela, erro);
}
} // namespace TextosSefaz
