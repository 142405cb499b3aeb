"""Reads a grid export back as a spreadsheet user's tools do: the text file with the csv module,
the workbook with openpyxl. Prints JSON: {"texto": [[cells]], "planilha": [[[kind, value]]]}."""
import csv
import datetime
import json
import sys

import openpyxl


def celula(valor):
    if valor is None:
        return ["vazio", None]
    if isinstance(valor, bool):
        return ["booleano", valor]
    if isinstance(valor, (int, float)):
        return ["numero", valor]
    # A workbook keeps date-times as fractions of a day; a second is the precision exported.
    if isinstance(valor, datetime.datetime):
        valor = (valor + datetime.timedelta(microseconds=500000)).replace(microsecond=0)
        return ["data", valor.isoformat()]
    if isinstance(valor, datetime.time):
        base = datetime.datetime.combine(datetime.date(2000, 1, 1), valor)
        base = (base + datetime.timedelta(microseconds=500000)).replace(microsecond=0)
        return ["data", base.time().isoformat()]
    return ["texto", valor]


texto, planilha = sys.argv[1], sys.argv[2]
with open(texto, encoding="utf-8", newline="") as f:
    linhas = list(csv.reader(f, delimiter=";"))
livro = openpyxl.load_workbook(planilha)
folha = livro.worksheets[0]
json.dump({
    "folha": folha.title,
    "texto": linhas,
    "planilha": [[celula(c.value) for c in linha] for linha in folha.iter_rows()],
}, sys.stdout)
