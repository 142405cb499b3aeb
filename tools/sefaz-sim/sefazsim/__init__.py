"""SEFAZ stand-in: the NF-e 4.00 web services of the tax authorities, for tests and the demo."""
