"""Checks every data message goes through before its service looks at it."""

from .. import codes
from ..authorities import UF_CODES, serves
from ..context import text


def message_code(ctx, request, schema_name, amb_path="tpAmb"):
    """(cStat, xMotivo) of a message refused as a whole (unusable, schema, environment), else None."""
    if request.data is None:
        code = request.data_code or 243
        return code, codes.motivo(code)
    failure = ctx.schema_failure(request.data, schema_name)
    if failure:
        return 215, codes.motivo(215, failure)
    amb = text(request.data, amb_path) if amb_path else ""
    if amb and int(amb) != ctx.tp_amb:
        return 252, codes.motivo(252)
    return None


def state_code(value):
    try:
        code = int(value)
    except (TypeError, ValueError):
        return 0
    return code if code in UF_CODES.values() else 0


def served(ctx, cuf):
    return serves(ctx.endpoint.model, ctx.endpoint.authority, cuf)
