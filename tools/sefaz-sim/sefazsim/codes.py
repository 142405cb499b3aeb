"""Answer codes (cStat) and their texts (xMotivo) as the authorities write them."""

TEXTS = {
    100: "Autorizado o uso da NF-e",
    101: "Cancelamento de NF-e homologado",
    102: "Inutilização de número homologado",
    103: "Lote recebido com sucesso",
    104: "Lote processado",
    105: "Lote em processamento",
    106: "Lote não localizado",
    107: "Serviço em Operação",
    108: "Serviço Paralisado Momentaneamente (curto prazo)",
    109: "Serviço Paralisado sem Previsão",
    110: "Uso Denegado",
    111: "Consulta cadastro com uma ocorrência",
    128: "Lote de Evento Processado",
    135: "Evento registrado e vinculado a NF-e",
    136: "Evento registrado, mas não vinculado a NF-e",
    150: "Autorizado o uso da NF-e, autorização fora de prazo",
    151: "Cancelamento de NF-e homologado fora de prazo",
    155: "Cancelamento homologado fora de prazo",
    204: "Rejeição: Duplicidade de NF-e",
    205: "Rejeição: NF-e está denegada na base de dados da SEFAZ",
    206: "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ",
    213: "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
    214: "Rejeição: Tamanho da mensagem excedeu o limite estabelecido",
    215: "Rejeição: Falha no Schema XML",
    217: "Rejeição: NF-e não consta na base de dados da SEFAZ",
    218: "Rejeição: NF-e já está cancelada na base de dados da SEFAZ",
    221: "Rejeição: Confirmado o recebimento da NF-e pelo destinatário",
    222: "Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
    225: "Rejeição: Falha no Schema XML da NFe",
    226: "Rejeição: Código da UF do Emitente diverge da UF autorizadora",
    236: "Rejeição: Chave de Acesso com dígito verificador inválido",
    241: "Rejeição: Um número da faixa já foi utilizado",
    243: "Rejeição: XML Mal Formado",
    244: "Rejeição: Falha na descompactação da área de dados",
    252: "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
    256: "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ",
    259: "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF",
    290: "Rejeição: Certificado Assinatura inválido",
    291: "Rejeição: Certificado Assinatura Data Validade",
    293: "Rejeição: Certificado Assinatura - erro Cadeia de Certificação",
    297: "Rejeição: Assinatura difere do calculado",
    298: "Rejeição: Assinatura difere do padrão do Sistema",
    301: "Uso Denegado: Irregularidade fiscal do emitente",
    302: "Uso Denegado: Irregularidade fiscal do destinatário",
    452: "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)",
    453: "Rejeição: Ano de inutilização não pode ser superior ao Ano atual",
    454: "Rejeição: Ano de inutilização não pode ser inferior a 2006",
    491: "Rejeição: O tpEvento informado inválido",
    493: "Rejeição: Evento não atende o Schema XML específico",
    494: "Rejeição: Chave de Acesso inexistente",
    501: "Rejeição: Pedido de Cancelamento intempestivo (NF-e autorizada a mais de 7 dias)",
    502: "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
    "correspondentes",
    539: "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso",
    563: "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização",
    573: "Rejeição: Duplicidade de Evento",
    574: "Rejeição: O autor do evento diverge do emissor da NF-e",
    575: "Rejeição: O autor do evento diverge do destinatário da NF-e",
    690: "Rejeição: Pedido de Cancelamento para NF-e com CT-e ou MDF-e",
}

AUTHORISED = (100, 150)
DENIED = (110, 301, 302)
EVENT_REGISTERED = (135, 136, 155)

# xMotivo is a TString of at most 255 characters in the Latin-1 range, without line breaks.
_MOTIVO_MAX = 255


def motivo(code, detail=""):
    """The authority's text for a code, with an optional detail appended the way the real ones do."""
    text = TEXTS.get(code, "Rejeição: Código %d" % code)
    if detail:
        text = "%s %s" % (text, detail)
    return clean_text(text)


def clean_text(text, limit=_MOTIVO_MAX):
    """Fits a free text (a validator message, say) into the answer's text type."""
    chars = []
    for ch in text:
        if ch in "\r\n\t":
            ch = " "
        chars.append(ch if " " <= ch <= "\u00ff" else "?")
    text = " ".join("".join(chars).split())
    return text[:limit].rstrip() or "-"
