"""Access keys and tax ids: check digits and the fields a key is made of."""

from dataclasses import dataclass


def mod11_digit(digits):
    """The NF-e modulo-11 check digit of a digit string (weights 2..9 from the right)."""
    total, weight = 0, 2
    for ch in reversed(digits):
        total += int(ch) * weight
        weight = 2 if weight == 9 else weight + 1
    rest = total % 11
    return 0 if rest < 2 else 11 - rest


def valid_cnpj(cnpj):
    if len(cnpj) != 14 or not cnpj.isdigit() or cnpj == cnpj[0] * 14:
        return False

    def digit(body, weights):
        rest = sum(int(c) * w for c, w in zip(body, weights)) % 11
        return 0 if rest < 2 else 11 - rest

    w1 = [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
    d1 = digit(cnpj[:12], w1)
    d2 = digit(cnpj[:12] + str(d1), [6] + w1)
    return cnpj[12:] == "%d%d" % (d1, d2)


def valid_cpf(cpf):
    if len(cpf) != 11 or not cpf.isdigit() or cpf == cpf[0] * 11:
        return False
    for n in (9, 10):
        total = sum(int(cpf[i]) * (n + 1 - i) for i in range(n))
        if int(cpf[n]) != (total * 10 % 11) % 10:
            return False
    return True


@dataclass(frozen=True)
class AccessKey:
    """The 44 digits of an NF-e key and the fields they hold."""

    digits: str

    @property
    def cuf(self):
        return int(self.digits[0:2])

    @property
    def issuer(self):
        """Issuer id in the key: a CNPJ, or '000' + CPF."""
        return self.digits[6:20]

    @property
    def model(self):
        return self.digits[20:22]

    @property
    def serie(self):
        return int(self.digits[22:25])

    @property
    def number(self):
        return int(self.digits[25:34])

    def check_digit_ok(self):
        return mod11_digit(self.digits[:43]) == int(self.digits[43])


def parse_key(text):
    """An AccessKey for a 44-digit text, else None."""
    text = (text or "").strip()
    if len(text) != 44 or not text.isdigit():
        return None
    return AccessKey(text)


def compose_key(cuf, yymm, issuer, model, serie, number, tp_emis, cnf):
    """The 43 digits before the check digit, from the document's fields."""
    return "%02d%s%s%02d%03d%09d%d%08d" % (int(cuf), yymm, issuer.rjust(14, "0"), int(model), int(serie),
                                          int(number), int(tp_emis), int(cnf))
